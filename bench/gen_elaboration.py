#!/usr/bin/env python3
"""Generates inputs for timing the elaboration pass.

Usage: gen_elaboration.py CASE N > input.mlir

Every case emits about N operations after elaboration:
  loops     nested scf.for loops whose body keeps one instruction
  constants N distinct constants, each used by a kept instruction
  symbolic  a chain of N symbolic computations materialized by one use
  random    N/4 iterations of random selection, each randomizing and
            embedding a sequence (a new sequence of a few operations)
"""

import sys

TARGET = "zel.target @board : !zel.dict<> {}\n"


def loops(n):
    inner = 1000 if n >= 1000 else n
    outer = max(1, n // inner)
    return TARGET + f"""zel.test @loops() {{
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c2048 = arith.constant 2048 : index
  %outer = arith.constant {outer} : index
  %inner = arith.constant {inner} : index
  %r = zel.constant #riscv.reg<t0>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %s = index.add %i, %j
      %m = index.remu %s, %c2048
      %imm = zel.int_to_immediate %m : !zel.imm<12>
      riscv.addi %r, %r, %imm
    }}
  }}
}}
"""


def constants(n):
    lines = [TARGET, "zel.test @constants() {\n",
             "  %r = zel.constant #riscv.reg<t0>\n"]
    for k in range(n // 2):
        lines.append(f"  %c{k} = arith.constant {k} : index\n")
        lines.append(f"  %i{k} = zel.int_to_immediate %c{k} : !zel.imm<20>\n")
        lines.append(f"  riscv.lui %r, %i{k}\n")
    lines.append("}\n")
    return "".join(lines)


def symbolic(n):
    lines = [TARGET, "zel.test @symbolic() {\n",
             "  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg\n",
             "  %def = arith.constant 0 : i64\n",
             "  %one = arith.constant 1 : i64\n",
             "  %x0 = zel.validate %reg, %def : !riscv.reg -> i64\n"]
    for k in range(1, n):
        lines.append(f"  %x{k} = arith.addi %x{k - 1}, %one : i64\n")
    lines.append(f'  "test.use"(%x{n - 1}) : (i64) -> ()\n')
    lines.append("}\n")
    return "".join(lines)


def random(n):
    iterations = max(1, n // 4)
    return f"""zel.sequence @body(%reg: !riscv.reg, %n: index) {{
  %imm = zel.int_to_immediate %n : !zel.imm<12>
  riscv.addi %reg, %reg, %imm
}}
{TARGET}zel.test @random() {{
  %c0 = arith.constant 0 : index
  %c1 = arith.constant 1 : index
  %c2 = arith.constant 2 : index
  %c4 = arith.constant 4 : index
  %c2047 = arith.constant 2047 : index
  %count = arith.constant {iterations} : index
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %regs = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %weights = zel.bag_create (%c1 x %c1, %c2 x %c4, %c4 x %c2) : !zel.bag<index>
  %s = zel.get_sequence @body : !zel.sequence<!riscv.reg, index>
  scf.for %i = %c0 to %count step %c1 {{
    %reg = zel.set_select_random %regs : !zel.set<!riscv.reg>
    %w = zel.bag_select_random %weights : !zel.bag<index>
    %k = zel.random_number_in_range [%w, %c2047]
    %b = zel.substitute_sequence %s(%reg, %k) : !zel.sequence<!riscv.reg, index>
    %r = zel.randomize_sequence %b
    zel.embed_sequence %r
  }}
}}
"""


CASES = {"loops": loops, "constants": constants, "symbolic": symbolic,
         "random": random}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    sys.stdout.write(CASES[sys.argv[1]](int(float(sys.argv[2]))))
