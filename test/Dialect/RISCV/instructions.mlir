// RUN: zel-opt %s --allow-unregistered-dialect | FileCheck %s
// RUN: zel-opt %s --allow-unregistered-dialect --mlir-print-op-generic | zel-opt --allow-unregistered-dialect | FileCheck %s

// One instruction of each operand layout round-trips through the custom
// syntax and the generic form.

// CHECK-LABEL: "test.instructions"
// CHECK: riscv.add %[[R:.*]], %[[R]], %[[R]]
// CHECK: riscv.addi %[[R]], %[[R]], %[[I12:[^ ]*]]
// CHECK: riscv.srai %[[R]], %[[R]], %{{.*}}
// CHECK: riscv.ld %[[R]], %[[I12]](%[[R]])
// CHECK: riscv.sd %[[R]], %[[I12]](%[[R]])
// CHECK: riscv.bgeu %[[R]], %[[R]], %{{.*}} : !zel.label
// CHECK: riscv.bgeu %[[R]], %[[R]], %{{.*}} : !zel.imm<13>
// CHECK: riscv.jal %[[R]], %{{.*}} : !zel.label
// CHECK: riscv.jal %[[R]], %{{.*}} : !zel.imm<21>
// CHECK: riscv.jalr %[[R]], %[[I12]](%[[R]])
// CHECK: riscv.lui %[[R]], %[[I20:[^ ]*]]{{$}}
// CHECK: riscv.auipc %[[R]], %[[I20]] constrained
// CHECK: riscv.fence %[[I4:.*]], %[[I4]]
// CHECK: riscv.fence.tso
// CHECK: riscv.fence.i
// CHECK: riscv.ecall
// CHECK: riscv.ebreak
// CHECK: riscv.mulhsu %[[R]], %[[R]], %[[R]]
// CHECK: riscv.csrrc %[[R]], %[[I12]], %[[R]]
// CHECK: riscv.csrrci %[[R]], %[[I12]], %{{.*}}
// CHECK: riscv.sh1add.uw %[[R]], %[[R]], %[[R]]
// CHECK: riscv.rev8 %[[R]], %[[R]]
// CHECK: riscv.bseti %[[R]], %[[R]], %{{.*}}
"test.instructions"() ({
^bb0(%r: !riscv.reg, %i4: !zel.imm<4>, %i5: !zel.imm<5>, %i6: !zel.imm<6>,
     %i12: !zel.imm<12>, %i13: !zel.imm<13>, %i20: !zel.imm<20>,
     %i21: !zel.imm<21>, %l: !zel.label):
  riscv.add %r, %r, %r
  riscv.addi %r, %r, %i12
  riscv.srai %r, %r, %i6
  riscv.ld %r, %i12(%r)
  riscv.sd %r, %i12(%r)
  riscv.bgeu %r, %r, %l : !zel.label
  riscv.bgeu %r, %r, %i13 : !zel.imm<13>
  riscv.jal %r, %l : !zel.label
  riscv.jal %r, %i21 : !zel.imm<21>
  riscv.jalr %r, %i12(%r)
  riscv.lui %r, %i20
  riscv.auipc %r, %i20 constrained
  riscv.fence %i4, %i4
  riscv.fence.tso
  riscv.fence.i
  riscv.ecall
  riscv.ebreak
  riscv.mulhsu %r, %r, %r
  riscv.csrrc %r, %i12, %r
  riscv.csrrci %r, %i12, %i5
  riscv.sh1add.uw %r, %r, %r
  riscv.rev8 %r, %r
  riscv.bseti %r, %r, %i6
}) : () -> ()

// Atomics with and without the aq and rl bits, and floating-point
// instructions with and without a rounding mode.

// CHECK-LABEL: "test.modifiers"
// CHECK: riscv.lr.d %[[R:.*]], (%[[R]]){{$}}
// CHECK: riscv.lr.w %[[R]], (%[[R]]) aq{{$}}
// CHECK: riscv.sc.w %[[R]], %[[R]], (%[[R]]) rl{{$}}
// CHECK: riscv.amoadd.d %[[R]], %[[R]], (%[[R]]) aq rl{{$}}
// CHECK: riscv.fadd.s %[[F:.*]], %[[F]], %[[F]]{{$}}
// CHECK: riscv.fmul.d %[[F]], %[[F]], %[[F]], rtz{{$}}
// CHECK: riscv.fnmadd.s %[[F]], %[[F]], %[[F]], %[[F]], dyn{{$}}
// CHECK: riscv.fcvt.w.d %[[R]], %[[F]], rmm{{$}}
// CHECK: riscv.fcvt.d.w %[[F]], %[[R]]{{$}}
// CHECK: riscv.fle.s %[[R]], %[[F]], %[[F]]{{$}}
// CHECK: riscv.fmv.w.x %[[F]], %[[R]]{{$}}
// CHECK: riscv.flw %[[F]], %[[I12:.*]](%[[R]])
// CHECK: riscv.fsd %[[F]], %[[I12]](%[[R]])
"test.modifiers"() ({
^bb0(%r: !riscv.reg, %f: !riscv.freg, %i12: !zel.imm<12>):
  riscv.lr.d %r, (%r)
  riscv.lr.w %r, (%r) aq
  riscv.sc.w %r, %r, (%r) rl
  riscv.amoadd.d %r, %r, (%r) aq rl
  riscv.fadd.s %f, %f, %f
  riscv.fmul.d %f, %f, %f, rtz
  riscv.fnmadd.s %f, %f, %f, %f, dyn
  riscv.fcvt.w.d %r, %f, rmm
  riscv.fcvt.d.w %f, %r
  riscv.fle.s %r, %f, %f
  riscv.fmv.w.x %f, %r
  riscv.flw %f, %i12(%r)
  riscv.fsd %f, %i12(%r)
}) : () -> ()
