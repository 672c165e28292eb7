// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// int_to_immediate accepts what fits in the width: 255 in 8 bits, 0 in 0
// bits, any integer in 128 bits.

// CHECK-LABEL: zel.test @imm_T
// CHECK-DAG: %[[A:.*]] = zel.constant #zel.imm<8, 255>
// CHECK-DAG: %[[B:.*]] = zel.constant #zel.imm<0, 0>
// CHECK-DAG: %[[C:.*]] = zel.constant #zel.imm<128, 0xffffffffffffffff>
// CHECK-DAG: %[[D:.*]] = zel.constant #zel.imm<64, 18446744073709551615>
// CHECK: "test.use"(%[[A]], %[[B]], %[[C]], %[[D]])
zel.target @T : !zel.dict<> {}
zel.test @imm() {
  %c0 = zel.constant 0 : index
  %c255 = zel.constant 255 : index
  %max = zel.constant -1 : index
  %a = zel.int_to_immediate %c255 : !zel.imm<8>
  %b = zel.int_to_immediate %c0 : !zel.imm<0>
  %c = zel.int_to_immediate %max : !zel.imm<128>
  %d = zel.int_to_immediate %max : !zel.imm<64>
  "test.use"(%a, %b, %c, %d) : (!zel.imm<8>, !zel.imm<0>, !zel.imm<128>, !zel.imm<64>) -> ()
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @imm8() {
  %c256 = zel.constant 256 : index
  // expected-error @below {{cannot represent 256 with 8 bits}}
  %a = zel.int_to_immediate %c256 : !zel.imm<8>
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @imm0() {
  %c1 = zel.constant 1 : index
  // expected-error @below {{cannot represent 1 with 0 bits}}
  %a = zel.int_to_immediate %c1 : !zel.imm<0>
}

// -----

// Every visit of a declaration is a new resource: three iterations give
// three unique labels and three virtual registers, each declared once
// before its first use. A memory carved from a 32-bit block has a 32-bit
// address, and its size is known.

// CHECK-LABEL: zel.test @decls_T
// CHECK-NEXT: %[[P:.*]] = zel.constant "l" : !zel.string
// CHECK-NEXT: %[[L0:.*]] = zel.label_unique_decl %[[P]]
// CHECK-NEXT: zel.label local %[[L0]]
// CHECK-NEXT: %[[R0:.*]] = zel.virtual_reg
// CHECK-NEXT: riscv.add %[[R0]], %[[R0]], %[[R0]]
// CHECK-NEXT: %[[L1:.*]] = zel.label_unique_decl %[[P]]
// CHECK-NEXT: zel.label local %[[L1]]
// CHECK-NEXT: %[[R1:.*]] = zel.virtual_reg
// CHECK-NEXT: riscv.add %[[R1]], %[[R1]], %[[R1]]
// CHECK-NEXT: %[[L2:.*]] = zel.label_unique_decl %[[P]]
// CHECK-NEXT: zel.label local %[[L2]]
// CHECK-NEXT: %[[R2:.*]] = zel.virtual_reg
// CHECK-NEXT: riscv.add %[[R2]], %[[R2]], %[[R2]]
// CHECK-NEXT: %[[BLOCK:.*]] = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
// CHECK-NEXT: %[[SIZE:.*]] = zel.constant 16 : index
// CHECK-NEXT: %[[ALIGN:.*]] = zel.constant 4 : index
// CHECK-NEXT: %[[MEM:.*]] = zel.memory_alloc %[[BLOCK]], %[[SIZE]], %[[ALIGN]] : !zel.memory_block<32>
// CHECK-NEXT: "test.use"(%[[MEM]], %[[SIZE]]) : (!zel.memory<32>, index) -> ()
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @decls() {
  %c0 = zel.constant 0 : index
  %c1 = zel.constant 1 : index
  %c3 = zel.constant 3 : index
  %p = zel.constant "l" : !zel.string
  scf.for %i = %c0 to %c3 step %c1 {
    %l = zel.label_unique_decl %p
    zel.label local %l
    %r = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
    riscv.add %r, %r, %r
  }
  %block = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  %c4 = zel.constant 4 : index
  %c16 = zel.constant 16 : index
  %mem = zel.memory_alloc %block, %c16, %c4 : !zel.memory_block<32>
  %size = zel.memory_size %mem : !zel.memory<32>
  "test.use"(%mem, %size) : (!zel.memory<32>, index) -> ()
}
