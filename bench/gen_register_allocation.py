#!/usr/bin/env python3
"""Generates inputs for timing register allocation.

Usage: gen_register_allocation.py N > input.mlir

One file with one text segment of N instructions, as the emission pipeline
hands it to register allocation (before CSE):
  - N/10 virtual registers, each defined before its first use and live over
    about 25 instructions, so that a few are live at any point;
  - every 10th of them has a register computed from it (its number plus one),
    used once;
  - every 50th is the destination of a lui with its constraint (not x0)
    spelled out;
  - C = 2000 + N/100 fixed register constants, defined at the top, each used
    by every C-th instruction: their live ranges span nearly the whole segment
    and stay active throughout.
Fixed registers are a0, a7, ra, gp and tp; virtual registers choose among the
other temporaries, saved and argument registers but t6.
"""

import sys

FIXED = ["a0", "a7", "ra", "gp", "tp"]
# Without t6 (x31): the register after each of these exists.
ALLOWED = (["t0", "t1", "t2", "t3", "t4", "t5"] +
           [f"s{i}" for i in range(1, 12)] +
           [f"a{i}" for i in range(1, 7)])


def reg(name):
    return f"#riscv.reg<{name}>"


def generate(n):
    num_virtual = max(1, n // 10)
    num_fixed = 2000 + n // 100
    out = ['emit.file "bench.s" {\n', "  zel.segment text {\n"]
    w = out.append
    for k in range(num_fixed):
        w(f"    %c{k} = zel.constant {reg(FIXED[k % len(FIXED)])}\n")
    w("    %one = index.constant 1\n")
    w("    %zero = index.constant 0\n")
    w("    %imm = zel.constant #zel.imm<20, 1>\n")

    allowed_lists = []
    for rot in range(8):
        regs = ALLOWED[rot * 3:] + ALLOWED[:rot * 3]
        allowed_lists.append("[" + ", ".join(reg(r) for r in regs) + "]")

    defined = set()

    def use(v):
        if v not in defined:
            defined.add(v)
            w(f"    %v{v} = zel.virtual_reg {allowed_lists[v % 8]} : !riscv.reg\n")
            if v % 10 == 0:
                w(f"    %i{v} = zel.register_to_index %v{v} : !riscv.reg\n")
                w(f"    %j{v} = index.add %i{v}, %one\n")
                w(f"    %d{v} = zel.index_to_register %j{v} : !riscv.reg\n")
        return f"%v{v}"

    for j in range(n):
        v = min(j // 10, num_virtual - 1)
        rd = use(v)
        older = (j - 15) // 10
        rs1 = use(older) if older >= 0 else rd
        fixed = f"%c{j % num_fixed}"
        if j % 10 == 5 and v % 10 == 0:
            w(f"    riscv.add %d{v}, {rs1}, {fixed}\n")
        elif j % 10 == 0 and v % 50 == 0:
            w(f"    riscv.lui {rd}, %imm constrained\n")
            w(f"    %x{v} = zel.register_to_index {rd} : !riscv.reg\n")
            w(f"    %ok{v} = index.cmp ne(%x{v}, %zero)\n")
            w(f"    zel.constraint %ok{v}\n")
        else:
            w(f"    riscv.add {rd}, {rs1}, {fixed}\n")
    w("  }\n}\n")
    return "".join(out)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.stdout.write(generate(int(float(sys.argv[1]))))
