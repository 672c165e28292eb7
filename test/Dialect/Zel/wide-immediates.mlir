// Immediates up to 64 bits print in decimal, wider ones in hexadecimal, which
// reads back in time linear in the width.
// RUN: zel-opt %s | FileCheck %s
// RUN: zel-opt %s -o %t && zel-opt %t | diff %t -
// The widest immediate, all ones, prints as 16384 hexadecimal digits and
// reads back to the same value.
// RUN: python3 -c "print('zel.test @w() { %%0 = zel.constant #zel.imm<65536, 0x' + 'f' * 16384 + '> }')" > %t.wide.mlir
// RUN: zel-opt %t.wide.mlir -o %t.wide.out && FileCheck %s --check-prefix=WIDE < %t.wide.out
// RUN: zel-opt %t.wide.out | diff %t.wide.out -
// WIDE: zel.constant #zel.imm<65536, 0x{{f+}}>
// WIDE-NOT: 0x{{f*}}[0-9a-e]

// CHECK-LABEL: zel.test @widths()
// CHECK-NEXT:    zel.constant #zel.imm<64, 18446744073709551615>
// CHECK-NEXT:    zel.constant #zel.imm<64, 0>
// CHECK-NEXT:    zel.constant #zel.imm<65, 0x10000000000000000>
// CHECK-NEXT:    zel.constant #zel.imm<65, 0x0>
// CHECK-NEXT:    zel.constant #zel.imm<100, 0xfffffffffffffffffffffffff>
zel.test @widths() {
  %0 = zel.constant #zel.imm<64, -1>
  %1 = zel.constant #zel.imm<64, 0>
  %2 = zel.constant #zel.imm<65, 18446744073709551616>
  %3 = zel.constant #zel.imm<65, 0>
  %4 = zel.constant #zel.imm<100, -1>
}
