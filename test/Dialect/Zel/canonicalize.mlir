// RUN: zel-opt %s --canonicalize --split-input-file | FileCheck %s

// CHECK-LABEL: zel.test @strings
// CHECK-DAG:     %[[AB:.+]] = zel.constant "ab" : !zel.string
// CHECK-DAG:     %[[N:.+]] = zel.constant "18446744073709551615" : !zel.string
// CHECK-DAG:     %[[H:.+]] = zel.constant "0xa05" : !zel.string
// CHECK-DAG:     %[[Z:.+]] = zel.constant "0x0" : !zel.string
// CHECK-DAG:     %[[L:.+]] = zel.constant #zel.label<"ab">
// CHECK:         zel.comment %[[AB]]
// CHECK-NEXT:    zel.comment %[[N]]
// CHECK-NEXT:    zel.comment %[[H]]
// CHECK-NEXT:    zel.comment %[[Z]]
// CHECK-NEXT:    zel.label local %[[L]]
// A string built from an unknown value stays.
// CHECK-NEXT:    %[[F:.+]] = zel.int_format %arg
// CHECK-NEXT:    zel.string_concat %[[AB]], %[[F]]
zel.test @strings(%arg: index) {
  %a = zel.constant "a" : !zel.string
  %b = zel.constant "b" : !zel.string
  %ab = zel.string_concat %a, %b
  zel.comment %ab
  %max = zel.constant -1 : index
  %n = zel.int_format %max
  zel.comment %n
  %imm = zel.constant #zel.imm<12, 0xa05>
  %h = zel.immediate_format %imm : !zel.imm<12>
  zel.comment %h
  %zero = zel.constant #zel.imm<0, 0>
  %z = zel.immediate_format %zero : !zel.imm<0>
  zel.comment %z
  %l = zel.string_to_label %ab
  zel.label local %l
  %f = zel.int_format %arg
  %s = zel.string_concat %ab, %f
  zel.comment %s
}

// -----

// The first operand of a concatenation is the most significant.
// CHECK-LABEL: zel.test @immediates
// CHECK-DAG:     %[[C:.+]] = zel.constant #zel.imm<12, 2565>
// CHECK-DAG:     %[[W:.+]] = zel.constant #zel.imm<72, 0xf0ffffffffffffffff>
// CHECK-DAG:     %[[S:.+]] = zel.constant #zel.imm<4, 10>
// CHECK-DAG:     %[[M:.+]] = zel.constant #zel.imm<6, 3>
// CHECK-DAG:     %[[E:.+]] = zel.constant #zel.imm<0, 0>
// CHECK:         zel.yield %[[C]], %[[W]], %[[S]], %[[M]], %[[E]] :
zel.test @immediates() {
  %hi = zel.constant #zel.imm<4, 0xa>
  %lo = zel.constant #zel.imm<8, 0x05>
  %none = zel.constant #zel.imm<0, 0>
  %c = zel.concat_immediate %hi, %none, %lo : !zel.imm<4>, !zel.imm<0>, !zel.imm<8>
  // Wider than 64 bits: 0xf0 followed by 64 one bits; the slice takes the
  // top two ones and the low four zeros of 0xf0.
  %ff = zel.constant #zel.imm<8, 0xf0>
  %ones = zel.constant #zel.imm<64, -1>
  %w = zel.concat_immediate %ff, %ones : !zel.imm<8>, !zel.imm<64>
  %s = zel.slice_immediate %c from 8 : !zel.imm<12> -> !zel.imm<4>
  %m = zel.slice_immediate %w from 62 : !zel.imm<72> -> !zel.imm<6>
  %e = zel.slice_immediate %c from 12 : !zel.imm<12> -> !zel.imm<0>
  zel.yield %c, %w, %s, %m, %e : !zel.imm<12>, !zel.imm<72>, !zel.imm<4>, !zel.imm<6>, !zel.imm<0>
}

// -----

// Once a memory is placed, its base address is the address immediate.
// CHECK-LABEL: zel.test @placed_memory
// CHECK-NEXT:    %[[A:.+]] = zel.constant #zel.imm<32, 4096>
// CHECK-NEXT:    zel.yield %[[A]]
// CHECK-NEXT:  }
zel.test @placed_memory() {
  %addr = zel.constant #zel.imm<32, 0x1000>
  %base = zel.memory_base_address %addr : !zel.imm<32>
  zel.yield %base : !zel.imm<32>
}

// -----

// A memory that is not placed yet has no known base address.
// CHECK-LABEL: zel.test @unplaced_memory
// CHECK:         %[[M:.+]] = zel.memory_alloc
// CHECK-NEXT:    zel.memory_base_address %[[M]]
zel.test @unplaced_memory(%block: !zel.memory_block<32>) {
  %c4 = zel.constant 4 : index
  %m = zel.memory_alloc %block, %c4, %c4 : !zel.memory_block<32>
  %base = zel.memory_base_address %m : !zel.memory<32>
  zel.yield %base : !zel.imm<32>
}

// -----

// An index becomes an immediate when it fits; one that does not is left for
// elaboration to report.
// CHECK-LABEL: zel.test @int_to_immediate
// CHECK-DAG:     %[[A:.+]] = zel.constant #zel.imm<8, 255>
// CHECK-DAG:     %[[B:.+]] = zel.constant #zel.imm<0, 0>
// CHECK-DAG:     %[[C:.+]] = zel.constant #zel.imm<128, 0xffffffffffffffff>
// CHECK-DAG:     %[[D:.+]] = zel.int_to_immediate %{{.+}} : !zel.imm<8>
// CHECK:         zel.yield %[[A]], %[[B]], %[[C]], %[[D]] :
zel.test @int_to_immediate() {
  %c255 = zel.constant 255 : index
  %c256 = zel.constant 256 : index
  %c0 = zel.constant 0 : index
  %max = zel.constant -1 : index
  %a = zel.int_to_immediate %c255 : !zel.imm<8>
  %b = zel.int_to_immediate %c0 : !zel.imm<0>
  %c = zel.int_to_immediate %max : !zel.imm<128>
  %d = zel.int_to_immediate %c256 : !zel.imm<8>
  zel.yield %a, %b, %c, %d : !zel.imm<8>, !zel.imm<0>, !zel.imm<128>, !zel.imm<8>
}

// -----

// A constraint that holds is dropped; one that fails or is still open stays.
// CHECK-LABEL: zel.test @constraints
// CHECK-NEXT:    %[[FALSE:.+]] = zel.constant false
// CHECK-NEXT:    zel.constraint %[[FALSE]]
// CHECK-NEXT:    zel.constraint %arg
// CHECK-NEXT:  }
zel.test @constraints(%arg: i1) {
  %true = zel.constant true
  %false = zel.constant false
  zel.constraint %true
  zel.constraint %false
  zel.constraint %arg
}
