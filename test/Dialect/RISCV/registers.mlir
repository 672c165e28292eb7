// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect | FileCheck %s

// Every register written as x<n> comes back with its ABI name, in order.
// CHECK-LABEL: "test.registers"
// CHECK-NEXT: zel.constant #riscv.reg<zero>
// CHECK-NEXT: zel.constant #riscv.reg<ra>
// CHECK-NEXT: zel.constant #riscv.reg<sp>
// CHECK-NEXT: zel.constant #riscv.reg<gp>
// CHECK-NEXT: zel.constant #riscv.reg<tp>
// CHECK-NEXT: zel.constant #riscv.reg<t0>
// CHECK-NEXT: zel.constant #riscv.reg<t1>
// CHECK-NEXT: zel.constant #riscv.reg<t2>
// CHECK-NEXT: zel.constant #riscv.reg<s0>
// CHECK-NEXT: zel.constant #riscv.reg<s1>
// CHECK-NEXT: zel.constant #riscv.reg<a0>
// CHECK-NEXT: zel.constant #riscv.reg<a1>
// CHECK-NEXT: zel.constant #riscv.reg<a2>
// CHECK-NEXT: zel.constant #riscv.reg<a3>
// CHECK-NEXT: zel.constant #riscv.reg<a4>
// CHECK-NEXT: zel.constant #riscv.reg<a5>
// CHECK-NEXT: zel.constant #riscv.reg<a6>
// CHECK-NEXT: zel.constant #riscv.reg<a7>
// CHECK-NEXT: zel.constant #riscv.reg<s2>
// CHECK-NEXT: zel.constant #riscv.reg<s3>
// CHECK-NEXT: zel.constant #riscv.reg<s4>
// CHECK-NEXT: zel.constant #riscv.reg<s5>
// CHECK-NEXT: zel.constant #riscv.reg<s6>
// CHECK-NEXT: zel.constant #riscv.reg<s7>
// CHECK-NEXT: zel.constant #riscv.reg<s8>
// CHECK-NEXT: zel.constant #riscv.reg<s9>
// CHECK-NEXT: zel.constant #riscv.reg<s10>
// CHECK-NEXT: zel.constant #riscv.reg<s11>
// CHECK-NEXT: zel.constant #riscv.reg<t3>
// CHECK-NEXT: zel.constant #riscv.reg<t4>
// CHECK-NEXT: zel.constant #riscv.reg<t5>
// CHECK-NEXT: zel.constant #riscv.reg<t6>
"test.registers"() ({
  %x0 = zel.constant #riscv.reg<x0>
  %x1 = zel.constant #riscv.reg<x1>
  %x2 = zel.constant #riscv.reg<x2>
  %x3 = zel.constant #riscv.reg<x3>
  %x4 = zel.constant #riscv.reg<x4>
  %x5 = zel.constant #riscv.reg<x5>
  %x6 = zel.constant #riscv.reg<x6>
  %x7 = zel.constant #riscv.reg<x7>
  %x8 = zel.constant #riscv.reg<x8>
  %x9 = zel.constant #riscv.reg<x9>
  %x10 = zel.constant #riscv.reg<x10>
  %x11 = zel.constant #riscv.reg<x11>
  %x12 = zel.constant #riscv.reg<x12>
  %x13 = zel.constant #riscv.reg<x13>
  %x14 = zel.constant #riscv.reg<x14>
  %x15 = zel.constant #riscv.reg<x15>
  %x16 = zel.constant #riscv.reg<x16>
  %x17 = zel.constant #riscv.reg<x17>
  %x18 = zel.constant #riscv.reg<x18>
  %x19 = zel.constant #riscv.reg<x19>
  %x20 = zel.constant #riscv.reg<x20>
  %x21 = zel.constant #riscv.reg<x21>
  %x22 = zel.constant #riscv.reg<x22>
  %x23 = zel.constant #riscv.reg<x23>
  %x24 = zel.constant #riscv.reg<x24>
  %x25 = zel.constant #riscv.reg<x25>
  %x26 = zel.constant #riscv.reg<x26>
  %x27 = zel.constant #riscv.reg<x27>
  %x28 = zel.constant #riscv.reg<x28>
  %x29 = zel.constant #riscv.reg<x29>
  %x30 = zel.constant #riscv.reg<x30>
  %x31 = zel.constant #riscv.reg<x31>
}) : () -> ()

// -----

// ABI names and the alias fp parse; the cpu context and both types print back.
// CHECK-LABEL: "test.names"
// CHECK-NEXT: zel.constant #riscv.reg<zero>
// CHECK-NEXT: zel.constant #riscv.reg<ra>
// CHECK-NEXT: zel.constant #riscv.reg<sp>
// CHECK-NEXT: zel.constant #riscv.reg<gp>
// CHECK-NEXT: zel.constant #riscv.reg<tp>
// CHECK-NEXT: zel.constant #riscv.reg<t0>
// CHECK-NEXT: zel.constant #riscv.reg<t1>
// CHECK-NEXT: zel.constant #riscv.reg<t2>
// CHECK-NEXT: zel.constant #riscv.reg<s0>
// CHECK-NEXT: zel.constant #riscv.reg<s1>
// CHECK-NEXT: zel.constant #riscv.reg<a0>
// CHECK-NEXT: zel.constant #riscv.reg<a1>
// CHECK-NEXT: zel.constant #riscv.reg<a2>
// CHECK-NEXT: zel.constant #riscv.reg<a3>
// CHECK-NEXT: zel.constant #riscv.reg<a4>
// CHECK-NEXT: zel.constant #riscv.reg<a5>
// CHECK-NEXT: zel.constant #riscv.reg<a6>
// CHECK-NEXT: zel.constant #riscv.reg<a7>
// CHECK-NEXT: zel.constant #riscv.reg<s2>
// CHECK-NEXT: zel.constant #riscv.reg<s3>
// CHECK-NEXT: zel.constant #riscv.reg<s4>
// CHECK-NEXT: zel.constant #riscv.reg<s5>
// CHECK-NEXT: zel.constant #riscv.reg<s6>
// CHECK-NEXT: zel.constant #riscv.reg<s7>
// CHECK-NEXT: zel.constant #riscv.reg<s8>
// CHECK-NEXT: zel.constant #riscv.reg<s9>
// CHECK-NEXT: zel.constant #riscv.reg<s10>
// CHECK-NEXT: zel.constant #riscv.reg<s11>
// CHECK-NEXT: zel.constant #riscv.reg<t3>
// CHECK-NEXT: zel.constant #riscv.reg<t4>
// CHECK-NEXT: zel.constant #riscv.reg<t5>
// CHECK-NEXT: zel.constant #riscv.reg<t6>
// CHECK-NEXT: zel.constant #riscv.reg<s0>
// CHECK-NEXT: zel.constant #riscv.cpu<3>
// CHECK-NEXT: "test.types"() : () -> (!riscv.reg, !riscv.cpu)
"test.names"() ({
  %zero = zel.constant #riscv.reg<zero>
  %ra = zel.constant #riscv.reg<ra>
  %sp = zel.constant #riscv.reg<sp>
  %gp = zel.constant #riscv.reg<gp>
  %tp = zel.constant #riscv.reg<tp>
  %t0 = zel.constant #riscv.reg<t0>
  %t1 = zel.constant #riscv.reg<t1>
  %t2 = zel.constant #riscv.reg<t2>
  %s0 = zel.constant #riscv.reg<s0>
  %s1 = zel.constant #riscv.reg<s1>
  %a0 = zel.constant #riscv.reg<a0>
  %a1 = zel.constant #riscv.reg<a1>
  %a2 = zel.constant #riscv.reg<a2>
  %a3 = zel.constant #riscv.reg<a3>
  %a4 = zel.constant #riscv.reg<a4>
  %a5 = zel.constant #riscv.reg<a5>
  %a6 = zel.constant #riscv.reg<a6>
  %a7 = zel.constant #riscv.reg<a7>
  %s2 = zel.constant #riscv.reg<s2>
  %s3 = zel.constant #riscv.reg<s3>
  %s4 = zel.constant #riscv.reg<s4>
  %s5 = zel.constant #riscv.reg<s5>
  %s6 = zel.constant #riscv.reg<s6>
  %s7 = zel.constant #riscv.reg<s7>
  %s8 = zel.constant #riscv.reg<s8>
  %s9 = zel.constant #riscv.reg<s9>
  %s10 = zel.constant #riscv.reg<s10>
  %s11 = zel.constant #riscv.reg<s11>
  %t3 = zel.constant #riscv.reg<t3>
  %t4 = zel.constant #riscv.reg<t4>
  %t5 = zel.constant #riscv.reg<t5>
  %t6 = zel.constant #riscv.reg<t6>
  %fp = zel.constant #riscv.reg<fp>
  %cpu = zel.constant #riscv.cpu<3>
  %r, %c = "test.types"() : () -> (!riscv.reg, !riscv.cpu)
}) : () -> ()

// -----

// Floating-point registers written as f<n> come back with their ABI names, in
// order; ABI names parse as well. The two register classes have types of
// their own.
// CHECK-LABEL: "test.fregisters"
// CHECK-NEXT: zel.constant #riscv.freg<ft0>
// CHECK-NEXT: zel.constant #riscv.freg<ft1>
// CHECK-NEXT: zel.constant #riscv.freg<ft2>
// CHECK-NEXT: zel.constant #riscv.freg<ft3>
// CHECK-NEXT: zel.constant #riscv.freg<ft4>
// CHECK-NEXT: zel.constant #riscv.freg<ft5>
// CHECK-NEXT: zel.constant #riscv.freg<ft6>
// CHECK-NEXT: zel.constant #riscv.freg<ft7>
// CHECK-NEXT: zel.constant #riscv.freg<fs0>
// CHECK-NEXT: zel.constant #riscv.freg<fs1>
// CHECK-NEXT: zel.constant #riscv.freg<fa0>
// CHECK-NEXT: zel.constant #riscv.freg<fa1>
// CHECK-NEXT: zel.constant #riscv.freg<fa2>
// CHECK-NEXT: zel.constant #riscv.freg<fa3>
// CHECK-NEXT: zel.constant #riscv.freg<fa4>
// CHECK-NEXT: zel.constant #riscv.freg<fa5>
// CHECK-NEXT: zel.constant #riscv.freg<fa6>
// CHECK-NEXT: zel.constant #riscv.freg<fa7>
// CHECK-NEXT: zel.constant #riscv.freg<fs2>
// CHECK-NEXT: zel.constant #riscv.freg<fs3>
// CHECK-NEXT: zel.constant #riscv.freg<fs4>
// CHECK-NEXT: zel.constant #riscv.freg<fs5>
// CHECK-NEXT: zel.constant #riscv.freg<fs6>
// CHECK-NEXT: zel.constant #riscv.freg<fs7>
// CHECK-NEXT: zel.constant #riscv.freg<fs8>
// CHECK-NEXT: zel.constant #riscv.freg<fs9>
// CHECK-NEXT: zel.constant #riscv.freg<fs10>
// CHECK-NEXT: zel.constant #riscv.freg<fs11>
// CHECK-NEXT: zel.constant #riscv.freg<ft8>
// CHECK-NEXT: zel.constant #riscv.freg<ft9>
// CHECK-NEXT: zel.constant #riscv.freg<ft10>
// CHECK-NEXT: zel.constant #riscv.freg<ft11>
// CHECK-NEXT: zel.constant #riscv.freg<fs11>
// CHECK-NEXT: "test.types"() : () -> (!riscv.freg, !riscv.reg)
"test.fregisters"() ({
  %f0 = zel.constant #riscv.freg<f0>
  %f1 = zel.constant #riscv.freg<f1>
  %f2 = zel.constant #riscv.freg<f2>
  %f3 = zel.constant #riscv.freg<f3>
  %f4 = zel.constant #riscv.freg<f4>
  %f5 = zel.constant #riscv.freg<f5>
  %f6 = zel.constant #riscv.freg<f6>
  %f7 = zel.constant #riscv.freg<f7>
  %f8 = zel.constant #riscv.freg<f8>
  %f9 = zel.constant #riscv.freg<f9>
  %f10 = zel.constant #riscv.freg<f10>
  %f11 = zel.constant #riscv.freg<f11>
  %f12 = zel.constant #riscv.freg<f12>
  %f13 = zel.constant #riscv.freg<f13>
  %f14 = zel.constant #riscv.freg<f14>
  %f15 = zel.constant #riscv.freg<f15>
  %f16 = zel.constant #riscv.freg<f16>
  %f17 = zel.constant #riscv.freg<f17>
  %f18 = zel.constant #riscv.freg<f18>
  %f19 = zel.constant #riscv.freg<f19>
  %f20 = zel.constant #riscv.freg<f20>
  %f21 = zel.constant #riscv.freg<f21>
  %f22 = zel.constant #riscv.freg<f22>
  %f23 = zel.constant #riscv.freg<f23>
  %f24 = zel.constant #riscv.freg<f24>
  %f25 = zel.constant #riscv.freg<f25>
  %f26 = zel.constant #riscv.freg<f26>
  %f27 = zel.constant #riscv.freg<f27>
  %f28 = zel.constant #riscv.freg<f28>
  %f29 = zel.constant #riscv.freg<f29>
  %f30 = zel.constant #riscv.freg<f30>
  %f31 = zel.constant #riscv.freg<f31>
  %fs11 = zel.constant #riscv.freg<fs11>
  %a, %b = "test.types"() : () -> (!riscv.freg, !riscv.reg)
}) : () -> ()
