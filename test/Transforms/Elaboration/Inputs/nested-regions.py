"""Prints a test whose random draw sits inside DEPTH nested regions.

usage: nested-regions.py DEPTH KIND[,KIND...]

The regions cycle through the given kinds (random_scope, scf.if, scf.for),
outermost first, and each passes the draw out as its result. The innermost
region is a `zel.random_scope seed 1`, so the draw is the first one of seed 1,
the same as in the flat test @flat printed after it. Both tests draw once more
after their regions, from the test's own generator.
"""
import sys

depth = int(sys.argv[1])
kinds = sys.argv[2].split(",")
levels = [kinds[k % len(kinds)] for k in range(depth)]
levels[-1] = "random_scope"

out = []
emit = out.append
emit("zel.target @T : !zel.dict<> {}")
emit("zel.test @deep() {")
emit("  %c0 = zel.constant 0 : index")
emit("  %c1 = zel.constant 1 : index")
emit("  %c1000 = zel.constant 1000 : index")
emit("  %true = zel.constant true")
for k, kind in enumerate(levels):
    if kind == "random_scope":
        emit(f"  %v{k} = zel.random_scope seed 1 -> index {{")
    elif kind == "scf.if":
        emit(f"  %v{k} = scf.if %true -> (index) {{")
    elif kind == "scf.for":
        emit(f"  %v{k} = scf.for %i{k} = %c0 to %c1 step %c1"
             f" iter_args(%a{k} = %c0) -> (index) {{")
    else:
        sys.exit(f"unknown region kind {kind}")
emit("  %v = zel.random_number_in_range [%c0, %c1000]")
inner = "%v"
for k in reversed(range(depth)):
    kind = levels[k]
    if kind == "random_scope":
        emit(f"  zel.yield {inner} : index")
        emit("  }")
    elif kind == "scf.if":
        emit(f"  scf.yield {inner} : index")
        emit("  } else {")
        emit("  scf.yield %c0 : index")
        emit("  }")
    else:
        emit(f"  scf.yield {inner} : index")
        emit("  }")
    inner = f"%v{k}"
emit("  %after = zel.random_number_in_range [%c0, %c1000]")
emit(f'  "test.use"({inner}, %after) : (index, index) -> ()')
emit("}")
emit("zel.test @flat() {")
emit("  %c0 = zel.constant 0 : index")
emit("  %c1000 = zel.constant 1000 : index")
emit("  %v0 = zel.random_scope seed 1 -> index {")
emit("  %v = zel.random_number_in_range [%c0, %c1000]")
emit("  zel.yield %v : index")
emit("  }")
emit("  %after = zel.random_number_in_range [%c0, %c1000]")
emit('  "test.use"(%v0, %after) : (index, index) -> ()')
emit("}")
print("\n".join(out))
