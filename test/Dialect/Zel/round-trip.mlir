// RUN: zel-opt %s | FileCheck %s
// Printing, parsing and printing again gives the same text, and so does going
// through the generic form.
// RUN: zel-opt %s -o %t && zel-opt %t | diff %t -
// RUN: zel-opt %s --mlir-print-op-generic | zel-opt | diff %t -

// CHECK-LABEL: zel.target @board : !zel.dict<"code mem": !zel.memory_block<32>, data: !zel.memory_block<64>> {
// CHECK-NEXT:    %[[C:.+]] = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
// CHECK-NEXT:    %[[D:.+]] = zel.memory_block_declare [0x0, 0xffffffffffffffff] : !zel.memory_block<64>
// CHECK-NEXT:    zel.yield %[[C]], %[[D]] : !zel.memory_block<32>, !zel.memory_block<64>
// CHECK-NEXT:  }
zel.target @board : !zel.dict<"code mem": !zel.memory_block<32>, data: !zel.memory_block<64>> {
  %code = zel.memory_block_declare [4096, 0x1fff] : !zel.memory_block<32>
  %data = zel.memory_block_declare [0, 0xffffffffffffffff] : !zel.memory_block<64>
  zel.yield %code, %data : !zel.memory_block<32>, !zel.memory_block<64>
}

// An empty target needs no yield.
// CHECK-LABEL: zel.target @bare : !zel.dict<> {
// CHECK-NEXT:  }
zel.target @bare : !zel.dict<> {
}

// CHECK-LABEL: zel.sequence @seq(%arg0: !zel.imm<12>, %arg1: index) {
// CHECK-NEXT:    zel.immediate_format %arg0 : !zel.imm<12>
zel.sequence @seq(%imm: !zel.imm<12>, %n: index) {
  %s = zel.immediate_format %imm : !zel.imm<12>
  zel.comment %s
}

// Entry names come from the argument names; one that cannot be an argument
// name is spelled out. The template name is only printed when it differs.
// CHECK-LABEL: zel.test @t_board("code mem" %code_mem: !zel.memory_block<32>, %data: !zel.memory_block<64>) template "t" target @board {
// CHECK-NEXT:  }
zel.test @t_board("code mem" %c: !zel.memory_block<32>, %data: !zel.memory_block<64>) template "t" target @board {
}

// Names that the printer cannot give to an argument as they are.
// CHECK-LABEL: zel.test @odd_names("" %0: index, %-a: index, "0" %_0: index) {
zel.test @odd_names("" %e: index, "-a" %m: index, "0" %z: index) {
}

// CHECK-LABEL: zel.test @plain() {
// CHECK-NEXT:    zel.yield
// CHECK-NEXT:  }
zel.test @plain() {
  zel.yield
}

// CHECK-LABEL: zel.test @constants()
// CHECK-NEXT:    zel.constant 3 : index
// CHECK-NEXT:    zel.constant true
// CHECK-NEXT:    zel.constant #zel.imm<12, 4095>
// CHECK-NEXT:    zel.constant #zel.imm<8, 128>
// CHECK-NEXT:    zel.constant #zel.imm<0, 0>
// CHECK-NEXT:    zel.constant "text" : !zel.string
// CHECK-NEXT:    zel.constant #zel.label<"loop">
// CHECK-NEXT:    zel.constant #zel.set<i32, [1 : i32, 2 : i32, 3 : i32]>
// CHECK-NEXT:    zel.constant #zel.set<index, []>
// CHECK-NEXT:    zel.constant #zel.tuple<1 : i32, "a" : !zel.string>
// CHECK-NEXT:    zel.constant #zel.tuple<>
// Nested attributes of the dialect are printed with their type, which the
// parser accepts as it is the type they imply.
// CHECK-NEXT:    zel.constant #zel.set<!zel.set<i32>, [#zel.set<i32, []> : !zel.set<i32>]>
// CHECK-NEXT:    zel.constant #zel.tuple<#zel.imm<4, 1> : !zel.imm<4>>
zel.test @constants() {
  %0 = zel.constant 3 : index
  %1 = zel.constant true
  %2 = zel.constant #zel.imm<12, 0xfff>
  %3 = zel.constant #zel.imm<8, -128>
  %4 = zel.constant #zel.imm<0, 0>
  %5 = zel.constant "text" : !zel.string
  %6 = zel.constant #zel.label<"loop">
  // Elements are kept in one order, whatever the input order; duplicates go.
  %7 = zel.constant #zel.set<i32, [3 : i32, 1 : i32, 2 : i32, 1 : i32]>
  %8 = zel.constant #zel.set<index, []>
  %9 = zel.constant #zel.tuple<1 : i32, "a" : !zel.string>
  %10 = zel.constant #zel.tuple<>
  %11 = zel.constant #zel.set<!zel.set<i32>, [#zel.set<i32, []>]>
  %12 = zel.constant #zel.tuple<#zel.imm<4, 1>>
}

// CHECK-LABEL: zel.test @collections()
// CHECK:         %[[BAG:.+]] = zel.bag_create (%{{.+}} x %{{.+}}, %{{.+}} x %{{.+}}) : !zel.bag<index>
// CHECK-NEXT:    %[[EMPTY:.+]] = zel.bag_create () : !zel.bag<index>
// CHECK-NEXT:    zel.bag_select_random %[[BAG]] : !zel.bag<index>
// CHECK-NEXT:    zel.bag_difference %[[BAG]], %[[EMPTY]] inf : !zel.bag<index>
// CHECK-NEXT:    zel.bag_difference %[[BAG]], %[[EMPTY]] : !zel.bag<index>
// CHECK-NEXT:    zel.bag_union %[[BAG]], %[[EMPTY]] : !zel.bag<index>
// CHECK-NEXT:    zel.bag_unique_size %[[BAG]] : !zel.bag<index>
// CHECK-NEXT:    %[[SET:.+]] = zel.bag_convert_to_set %[[BAG]] : !zel.bag<index>
// CHECK-NEXT:    %[[S:.+]] = zel.set_create %{{.+}}, %{{.+}} : !zel.set<index>
// CHECK-NEXT:    %[[S0:.+]] = zel.set_create : !zel.set<index>
// CHECK-NEXT:    zel.set_select_random %[[S]] : !zel.set<index>
// CHECK-NEXT:    zel.set_difference %[[S]], %[[S0]] : !zel.set<index>
// CHECK-NEXT:    zel.set_union %[[S]], %[[S0]], %[[SET]] : !zel.set<index>
// CHECK-NEXT:    zel.set_size %[[S]] : !zel.set<index>
// CHECK-NEXT:    zel.set_cartesian_product (%[[S]], %[[SET]]) : !zel.set<index>, !zel.set<index>
// CHECK-NEXT:    zel.set_cartesian_product ()
// CHECK-NEXT:    zel.set_convert_to_bag %[[S]] : !zel.set<index>
// CHECK-NEXT:    %[[A:.+]] = zel.array_create %{{.+}}, %{{.+}} : !zel.array<index>
// CHECK-NEXT:    zel.array_create : !zel.array<i1>
// CHECK-NEXT:    zel.array_extract %[[A]][%{{.+}}] : !zel.array<index>
// CHECK-NEXT:    zel.array_inject %[[A]][%{{.+}}], %{{.+}} : !zel.array<index>
// CHECK-NEXT:    zel.array_size %[[A]] : !zel.array<index>
// CHECK-NEXT:    zel.array_append %[[A]], %{{.+}} : !zel.array<index>
// CHECK-NEXT:    %[[T:.+]] = zel.tuple_create (%{{.+}}, %{{.+}}) : index, !zel.set<index>
// CHECK-NEXT:    zel.tuple_create ()
// CHECK-NEXT:    zel.tuple_extract %[[T]][1] : tuple<index, !zel.set<index>>
zel.test @collections() {
  %c1 = zel.constant 1 : index
  %c2 = zel.constant 2 : index
  %bag = zel.bag_create (%c1 x %c2, %c2 x %c1) : !zel.bag<index>
  %empty = zel.bag_create () : !zel.bag<index>
  %0 = zel.bag_select_random %bag : !zel.bag<index>
  %1 = zel.bag_difference %bag, %empty inf : !zel.bag<index>
  %2 = zel.bag_difference %bag, %empty : !zel.bag<index>
  %3 = zel.bag_union %bag, %empty : !zel.bag<index>
  %4 = zel.bag_unique_size %bag : !zel.bag<index>
  %set = zel.bag_convert_to_set %bag : !zel.bag<index>
  %s = zel.set_create %c1, %c2 : !zel.set<index>
  %s0 = zel.set_create : !zel.set<index>
  %5 = zel.set_select_random %s : !zel.set<index>
  %6 = zel.set_difference %s, %s0 : !zel.set<index>
  %7 = zel.set_union %s, %s0, %set : !zel.set<index>
  %8 = zel.set_size %s : !zel.set<index>
  %9 = zel.set_cartesian_product (%s, %set) : !zel.set<index>, !zel.set<index>
  %10 = zel.set_cartesian_product ()
  %11 = zel.set_convert_to_bag %s : !zel.set<index>
  %a = zel.array_create %c1, %c2 : !zel.array<index>
  %a0 = zel.array_create : !zel.array<i1>
  %12 = zel.array_extract %a[%c1] : !zel.array<index>
  %13 = zel.array_inject %a[%c1], %c2 : !zel.array<index>
  %14 = zel.array_size %a : !zel.array<index>
  %15 = zel.array_append %a, %c2 : !zel.array<index>
  %t = zel.tuple_create (%c1, %s) : index, !zel.set<index>
  %t0 = zel.tuple_create ()
  %16 = zel.tuple_extract %t[1] : tuple<index, !zel.set<index>>
}

// CHECK-LABEL: zel.test @random()
// CHECK:         zel.random_number_in_range [%{{.+}}, %{{.+}}]
// CHECK-NEXT:    zel.random_scope seed 7 -> index, index {
// CHECK-NEXT:      %[[N:.+]] = zel.random_number_in_range
// CHECK-NEXT:      zel.yield %[[N]], %[[N]] : index, index
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.random_scope {
// CHECK-NEXT:      zel.constant "inside"
// CHECK-NEXT:      zel.comment
// CHECK-NEXT:    }
zel.test @random() {
  %lo = zel.constant 1 : index
  %hi = zel.constant 9 : index
  %0 = zel.random_number_in_range [%lo, %hi]
  %1:2 = zel.random_scope seed 7 -> index, index {
    %n = zel.random_number_in_range [%lo, %hi]
    zel.yield %n, %n : index, index
  }
  zel.random_scope {
    %s = zel.constant "inside" : !zel.string
    zel.comment %s
  }
}

// CHECK-LABEL: zel.test @sequences()
// CHECK:         %[[G:.+]] = zel.get_sequence @seq : !zel.sequence<!zel.imm<12>, index>
// CHECK-NEXT:    %[[S1:.+]] = zel.substitute_sequence %[[G]](%{{.+}}) : !zel.sequence<!zel.imm<12>, index>
// CHECK-NEXT:    %[[S2:.+]] = zel.substitute_sequence %[[S1]](%{{.+}}) : !zel.sequence<index>
// CHECK-NEXT:    %[[S3:.+]] = zel.substitute_sequence %[[S2]]() : !zel.sequence
// CHECK-NEXT:    %[[R1:.+]] = zel.randomize_sequence %[[S3]]
// CHECK-NEXT:    %[[R2:.+]] = zel.randomize_sequence %[[S3]]
// CHECK-NEXT:    %[[I:.+]] = zel.interleave_sequences %[[R1]], %[[R2]] batch 2
// CHECK-NEXT:    zel.interleave_sequences %[[R1]], %[[R2]]{{$}}
// CHECK-NEXT:    zel.embed_sequence %[[I]]
zel.test @sequences() {
  %imm = zel.constant #zel.imm<12, 1>
  %n = zel.constant 1 : index
  %g = zel.get_sequence @seq : !zel.sequence<!zel.imm<12>, index>
  %s1 = zel.substitute_sequence %g(%imm) : !zel.sequence<!zel.imm<12>, index>
  %s2 = zel.substitute_sequence %s1(%n) : !zel.sequence<index>
  %s3 = zel.substitute_sequence %s2() : !zel.sequence
  %r1 = zel.randomize_sequence %s3
  %r2 = zel.randomize_sequence %s3
  %i = zel.interleave_sequences %r1, %r2 batch 2
  %j = zel.interleave_sequences %r1, %r2 batch 1
  zel.embed_sequence %i
}

// CHECK-LABEL: zel.test @labels_and_strings()
// CHECK:         %[[U:.+]] = zel.label_unique_decl %[[P:.+]]
// CHECK-NEXT:    zel.label global %[[U]]
// CHECK-NEXT:    %[[L:.+]] = zel.string_to_label %[[P]]
// CHECK-NEXT:    zel.label local %[[L]]
// CHECK-NEXT:    zel.label external %[[L]]
// CHECK-NEXT:    zel.string_concat %[[P]], %[[P]]
// CHECK-NEXT:    zel.int_format %{{.+}}
// CHECK-NEXT:    zel.int_to_immediate %{{.+}} : !zel.imm<8>
// CHECK-NEXT:    zel.concat_immediate %{{.+}}, %{{.+}} : !zel.imm<8>, !zel.imm<12>
// CHECK-NEXT:    zel.slice_immediate %{{.+}} from 4 : !zel.imm<20> -> !zel.imm<4>
zel.test @labels_and_strings() {
  %prefix = zel.constant "L" : !zel.string
  %n = zel.constant 5 : index
  %imm = zel.constant #zel.imm<12, 1>
  %u = zel.label_unique_decl %prefix
  zel.label global %u
  %l = zel.string_to_label %prefix
  zel.label local %l
  zel.label external %l
  %0 = zel.string_concat %prefix, %prefix
  %1 = zel.int_format %n
  %2 = zel.int_to_immediate %n : !zel.imm<8>
  %3 = zel.concat_immediate %2, %imm : !zel.imm<8>, !zel.imm<12>
  %4 = zel.slice_immediate %3 from 4 : !zel.imm<20> -> !zel.imm<4>
}

// After memory allocation the base address is taken of the address itself.
// CHECK-LABEL: zel.test @memories(%block: !zel.memory_block<32>)
// CHECK:         %[[M:.+]] = zel.memory_alloc %block, %{{.+}}, %{{.+}} : !zel.memory_block<32>
// CHECK-NEXT:    zel.memory_base_address %[[M]] : !zel.memory<32>
// CHECK-NEXT:    zel.memory_size %[[M]] : !zel.memory<32>
// CHECK-NEXT:    %[[P:.+]] = zel.constant #zel.imm<32, 4096>
// CHECK-NEXT:    zel.memory_base_address %[[P]] : !zel.imm<32>
zel.test @memories(%block: !zel.memory_block<32>) {
  %size = zel.constant 16 : index
  %align = zel.constant 4 : index
  %m = zel.memory_alloc %block, %size, %align : !zel.memory_block<32>
  %0 = zel.memory_base_address %m : !zel.memory<32>
  %1 = zel.memory_size %m : !zel.memory<32>
  %placed = zel.constant #zel.imm<32, 0x1000>
  %2 = zel.memory_base_address %placed : !zel.imm<32>
}

// CHECK-LABEL: zel.test @output()
// CHECK:         zel.constraint %{{.+}}
// CHECK-NEXT:    zel.comment %[[S:.+]]
// CHECK-NEXT:    zel.segment data {
// CHECK-NEXT:      zel.string_data %[[S]]
// CHECK-NEXT:      zel.space %{{.+}}
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:    }
// CHECK-NEXT:    zel.test_success
// CHECK-NEXT:    zel.test_failure
zel.test @output() {
  %true = zel.constant true
  %s = zel.constant "hello" : !zel.string
  %n = zel.constant 8 : index
  zel.constraint %true
  zel.comment %s
  zel.segment data {
    zel.string_data %s
    zel.space %n
  }
  zel.segment text {
  }
  zel.test_success
  zel.test_failure
}
