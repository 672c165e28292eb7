#!/usr/bin/env python3
"""Generates compact inputs for timing the whole generation job.

Usage: gen_pipeline.py CASE N > input.mlir

Each input is a few KB whatever N is, and emits about N instructions:
  loops      nested scf.for loops, random registers and immediates
  sequences  a weighted bag of sequences, substituted, randomized,
             interleaved in pairs and embedded
  labels     a new unique label per iteration and a backward branch to it
  bags       set and bag draws (9 per 2 instructions) under nested scf.if
  memories   a memory carved from a memory block per round, its address
             loaded and stored through
  vregs      two new virtual registers per round, each live over two
             instructions, for register allocation
  validation a random value and a validation of the register holding it per
             round, lowered to intrinsic labels
"""

import sys

TARGET = """zel.target @board : !zel.dict<cpu: !riscv.cpu> {
  %cpu = zel.constant #riscv.cpu<0>
  zel.yield %cpu : !riscv.cpu
}
"""


def split(n, inner=1000):
    inner = min(inner, max(1, n))
    return max(1, n // inner), inner


def loops(n):
    outer, inner = split(n)
    return TARGET + f"""zel.test @loops(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c2047 = index.constant 2047
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %t3 = zel.constant #riscv.reg<t3>
  %regs = zel.set_create %t0, %t1, %t2, %t3 : !zel.set<!riscv.reg>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %rd = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %rs = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %k = zel.random_number_in_range [%c0, %c2047]
      %imm = zel.int_to_immediate %k : !zel.imm<12>
      riscv.addi %rd, %rs, %imm
    }}
  }}
}}
"""


def sequences(n):
    # Each round embeds an interleaving of two sequences of two
    # instructions each: four instructions per round.
    outer, inner = split(max(1, n // 4))
    return TARGET + f"""zel.sequence @inc(%r: !riscv.reg, %k: index) {{
  %imm = zel.int_to_immediate %k : !zel.imm<12>
  riscv.addi %r, %r, %imm
  riscv.xori %r, %r, %imm
}}
zel.sequence @shift(%r: !riscv.reg, %k: index) {{
  %imm = zel.int_to_immediate %k : !zel.imm<6>
  riscv.slli %r, %r, %imm
  riscv.srli %r, %r, %imm
}}
zel.test @sequences(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c2 = index.constant 2
  %c31 = index.constant 31
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %regs = zel.set_create %t0, %t1, %t2 : !zel.set<!riscv.reg>
  %inc = zel.get_sequence @inc : !zel.sequence<!riscv.reg, index>
  %shift = zel.get_sequence @shift : !zel.sequence<!riscv.reg, index>
  %ways = zel.bag_create (%inc x %c2, %shift x %c1) : !zel.bag<!zel.sequence<!riscv.reg, index>>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %w1 = zel.bag_select_random %ways : !zel.bag<!zel.sequence<!riscv.reg, index>>
      %w2 = zel.bag_select_random %ways : !zel.bag<!zel.sequence<!riscv.reg, index>>
      %r1 = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %r2 = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %k1 = zel.random_number_in_range [%c0, %c31]
      %k2 = zel.random_number_in_range [%c0, %c31]
      %s1 = zel.substitute_sequence %w1(%r1, %k1) : !zel.sequence<!riscv.reg, index>
      %s2 = zel.substitute_sequence %w2(%r2, %k2) : !zel.sequence<!riscv.reg, index>
      %q1 = zel.randomize_sequence %s1
      %q2 = zel.randomize_sequence %s2
      %both = zel.interleave_sequences %q1, %q2
      zel.embed_sequence %both
    }}
  }}
}}
"""


def labels(n):
    # Three instructions per round: a label, an add and a backward branch.
    outer, inner = split(max(1, n // 2))
    return TARGET + f"""zel.test @labels(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %zero = zel.constant #riscv.reg<zero>
  %one = zel.constant #zel.imm<12, 1>
  %prefix = zel.constant "l" : !zel.string
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %l = zel.label_unique_decl %prefix
      zel.label local %l
      riscv.addi %t0, %t0, %one
      riscv.bne %t0, %zero, %l : !zel.label
    }}
  }}
}}
"""


def bags(n):
    # Two instructions per round, nine set or bag draws.
    outer, inner = split(max(1, n // 2))
    return TARGET + f"""zel.test @bags(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c2 = index.constant 2
  %c3 = index.constant 3
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %t3 = zel.constant #riscv.reg<t3>
  %regs = zel.set_create %t0, %t1, %t2, %t3 : !zel.set<!riscv.reg>
  %nums = zel.bag_create (%c1 x %c3, %c2 x %c2, %c3 x %c1) : !zel.bag<index>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %a = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %b = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %c = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %d = zel.set_select_random %regs : !zel.set<!riscv.reg>
      %x = zel.bag_select_random %nums : !zel.bag<index>
      %y = zel.bag_select_random %nums : !zel.bag<index>
      %z = zel.bag_select_random %nums : !zel.bag<index>
      %u = zel.bag_select_random %nums : !zel.bag<index>
      %v = zel.bag_select_random %nums : !zel.bag<index>
      %xy = index.add %x, %y
      %zu = index.add %z, %u
      %big = index.cmp ugt(%xy, %zu)
      scf.if %big {{
        %imm = zel.int_to_immediate %v : !zel.imm<12>
        riscv.addi %a, %b, %imm
        riscv.add %c, %d, %a
      }} else {{
        %imm = zel.int_to_immediate %xy : !zel.imm<12>
        riscv.xori %a, %c, %imm
        riscv.sub %b, %d, %a
      }}
    }}
  }}
}}
"""


def memories(n):
    # Two instructions per round: the upper part of a fresh memory's address
    # into a register, then a store at its lower part. Every memory takes 8
    # bytes of a block large enough for all of them.
    outer, inner = split(max(1, n // 2))
    end = 0x10000000 + 8 * outer * inner
    return f"""zel.target @board : !zel.dict<cpu: !riscv.cpu, data: !zel.memory_block<32>> {{
  %cpu = zel.constant #riscv.cpu<0>
  %data = zel.memory_block_declare [0x10000000, {end:#x}] : !zel.memory_block<32>
  zel.yield %cpu, %data : !riscv.cpu, !zel.memory_block<32>
}}
zel.test @memories(%cpu: !riscv.cpu, %data: !zel.memory_block<32>) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c8 = index.constant 8
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %m = zel.memory_alloc %data, %c8, %c8 : !zel.memory_block<32>
      %a = zel.memory_base_address %m : !zel.memory<32>
      %hi = zel.slice_immediate %a from 12 : !zel.imm<32> -> !zel.imm<20>
      %lo = zel.slice_immediate %a from 0 : !zel.imm<32> -> !zel.imm<12>
      riscv.lui %t0, %hi
      riscv.sd %t1, %lo(%t0)
    }}
  }}
}}
"""


def vregs(n):
    # Four instructions per round over two fresh virtual registers, so that
    # a few are live at any point.
    outer, inner = split(max(1, n // 4))
    return TARGET + f"""zel.test @vregs(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c2047 = index.constant 2047
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %a0 = zel.constant #riscv.reg<a0>
  %zero = zel.constant #riscv.reg<zero>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %x = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<s1>] : !riscv.reg
      %y = zel.virtual_reg [#riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<s1>, #riscv.reg<s2>] : !riscv.reg
      %k = zel.random_number_in_range [%c0, %c2047]
      %imm = zel.int_to_immediate %k : !zel.imm<12>
      riscv.addi %x, %zero, %imm
      riscv.addi %y, %x, %imm
      riscv.add %a0, %a0, %x
      riscv.add %a0, %a0, %y
    }}
  }}
}}
"""


def validation(n):
    # Two instructions per round: a random value into t0, and the validated
    # value of t0 into t1.
    outer, inner = split(max(1, n // 2))
    return TARGET + f"""zel.test @validation(%cpu: !riscv.cpu) {{
  %c0 = index.constant 0
  %c1 = index.constant 1
  %c2047 = index.constant 2047
  %outer = index.constant {outer}
  %inner = index.constant {inner}
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %zero = zel.constant #riscv.reg<zero>
  %none = zel.constant #zel.imm<12, 0>
  scf.for %i = %c0 to %outer step %c1 {{
    scf.for %j = %c0 to %inner step %c1 {{
      %k = zel.random_number_in_range [%c0, %c2047]
      %imm = zel.int_to_immediate %k : !zel.imm<12>
      riscv.addi %t0, %zero, %imm
      %v = zel.validate %t0, %none : !riscv.reg -> !zel.imm<12>
      riscv.addi %t1, %zero, %v
    }}
  }}
}}
"""


CASES = {"loops": loops, "sequences": sequences, "labels": labels,
         "bags": bags, "memories": memories, "vregs": vregs,
         "validation": validation}

if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] not in CASES:
        sys.exit(__doc__)
    sys.stdout.write(CASES[sys.argv[1]](int(float(sys.argv[2]))))
