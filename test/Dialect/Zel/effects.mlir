// RUN: zel-opt %s --cse --canonicalize | FileCheck %s

// Every declaration stands for a resource of its own and every random draw
// is a draw of its own: common-subexpression elimination merges none of
// them. Operations that only compute a value are merged.
// CHECK-LABEL: zel.target @blocks
// CHECK-COUNT-2: zel.memory_block_declare
zel.target @blocks : !zel.dict<a: !zel.memory_block<32>, b: !zel.memory_block<32>> {
  %a = zel.memory_block_declare [0x0, 0xff] : !zel.memory_block<32>
  %b = zel.memory_block_declare [0x0, 0xff] : !zel.memory_block<32>
  zel.yield %a, %b : !zel.memory_block<32>, !zel.memory_block<32>
}

// CHECK-LABEL: zel.test @fresh_resources
// CHECK-COUNT-2: zel.label_unique_decl
// CHECK-COUNT-2: zel.memory_alloc
// CHECK-COUNT-2: zel.randomize_sequence
// CHECK-COUNT-2: zel.set_select_random
// CHECK-COUNT-2: zel.bag_select_random
// CHECK-COUNT-2: zel.random_number_in_range
// CHECK-COUNT-1: zel.int_format
// CHECK-NOT:     zel.int_format
zel.sequence @s() {
}
zel.test @fresh_resources(%block: !zel.memory_block<32>, %i: index) {
  %p = zel.constant "L" : !zel.string
  %l0 = zel.label_unique_decl %p
  %l1 = zel.label_unique_decl %p
  %c = zel.constant 4 : index
  %m0 = zel.memory_alloc %block, %c, %c : !zel.memory_block<32>
  %m1 = zel.memory_alloc %block, %c, %c : !zel.memory_block<32>
  %seq = zel.get_sequence @s : !zel.sequence
  %r0 = zel.randomize_sequence %seq
  %r1 = zel.randomize_sequence %seq
  %set = zel.set_create %c : !zel.set<index>
  %x0 = zel.set_select_random %set : !zel.set<index>
  %x1 = zel.set_select_random %set : !zel.set<index>
  %bag = zel.bag_create (%c x %c) : !zel.bag<index>
  %y0 = zel.bag_select_random %bag : !zel.bag<index>
  %y1 = zel.bag_select_random %bag : !zel.bag<index>
  %z0 = zel.random_number_in_range [%c, %c]
  %z1 = zel.random_number_in_range [%c, %c]
  %s0 = zel.int_format %i
  %s1 = zel.int_format %i
  zel.yield %l0, %l1, %m0, %m1, %r0, %r1, %x0, %x1, %y0, %y1, %z0, %z1, %s0, %s1 : !zel.label, !zel.label, !zel.memory<32>, !zel.memory<32>, !zel.randomized_sequence, !zel.randomized_sequence, index, index, index, index, index, index, !zel.string, !zel.string
}

// What goes into the output stays, even though nothing uses a result of it;
// an unused computation goes.
// CHECK-LABEL: zel.test @output_is_kept
// CHECK-NOT:     zel.int_format
// CHECK:         zel.label local
// CHECK-NEXT:    zel.comment
// CHECK-NEXT:    zel.constraint
// CHECK-NEXT:    zel.space
// CHECK-NEXT:    zel.string_data
// CHECK-NEXT:    zel.embed_sequence
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.test_success
// CHECK-NEXT:    zel.test_failure
zel.test @output_is_kept() {
  %n = zel.constant 8 : index
  %unused = zel.int_format %n
  %s = zel.constant "x" : !zel.string
  %l = zel.string_to_label %s
  %true = zel.constant true
  %seq = zel.get_sequence @s : !zel.sequence
  %r = zel.randomize_sequence %seq
  zel.label local %l
  zel.comment %s
  zel.constraint %true
  zel.space %n
  zel.string_data %s
  zel.embed_sequence %r
  zel.segment text {
  }
  zel.test_success
  zel.test_failure
}
