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
