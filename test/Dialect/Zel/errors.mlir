// RUN: zel-opt %s --split-input-file --verify-diagnostics

// Dictionary entries are sorted by name in byte order ("Z" < "a").
// expected-error @below {{dictionary entries must be sorted by name: 'Z' comes after 'a'}}
zel.target @t : !zel.dict<a: index, Z: index> {
}

// -----

// expected-error @below {{duplicate dictionary entry 'a'}}
zel.target @t : !zel.dict<a: index, a: i32> {
}

// -----

// A test takes its entries from its arguments, so their order counts.
// expected-error @below {{dictionary entries must be sorted by name: 'cpu' comes after 'mem'}}
zel.test @t(%mem: index, %cpu: index) {
}

// -----

// expected-error @below {{'zel.target' op body yields 1 values, but the target has 2 entries}}
zel.target @t : !zel.dict<a: index, b: index> {
  %0 = zel.constant 0 : index
  zel.yield %0 : index
}

// -----

// expected-error @below {{'zel.target' op entry 'a' has type 'index', but the body yields a value of type 'i32'}}
zel.target @t : !zel.dict<a: index> {
  %0 = zel.constant 0 : i32
  zel.yield %0 : i32
}

// -----

// A target body and a random scope are entered without arguments: there is
// nothing to bind them to.
// expected-error @below {{'zel.target' op region should have no arguments}}
zel.target @t : !zel.dict<a: index> {
^bb0(%x: index):
  zel.yield %x : index
}

// -----

zel.test @t() {
  // expected-error @below {{'zel.random_scope' op region should have no arguments}}
  %0 = zel.random_scope -> index {
  ^bb0(%x: index):
    zel.yield %x : index
  }
}

// -----

zel.sequence @s() {
}
// expected-error @below {{'zel.test' op target 's' does not name a target}}
zel.test @t() target @s {
}

// -----

// expected-error @below {{'zel.test' op body has 0 arguments, but the target type has 1 entries}}
"zel.test"() <{sym_name = "t", templateName = "t", targetType = !zel.dict<a: index>}> ({
^bb0:
}) : () -> ()

// -----

// expected-error @below {{'zel.test' op argument for entry 'a' has type 'i32', but the entry has type 'index'}}
"zel.test"() <{sym_name = "t", templateName = "t", targetType = !zel.dict<a: index>}> ({
^bb0(%arg0: i32):
}) : () -> ()

// -----

// expected-error @below {{'zel.sequence' op argument #0 has type 'i32', but the sequence type says 'index'}}
"zel.sequence"() <{sym_name = "s", sequenceType = !zel.sequence<index>}> ({
^bb0(%arg0: i32):
}) : () -> ()

// -----

// expected-error @below {{'zel.sequence' op body has 0 arguments, but the sequence type has 1}}
"zel.sequence"() <{sym_name = "s", sequenceType = !zel.sequence<index>}> ({
^bb0:
}) : () -> ()

// -----

zel.sequence @s(%a: index) {
}
zel.test @t() {
  // expected-error @below {{'zel.get_sequence' op result type '!zel.sequence' does not match the type '!zel.sequence<index>' of sequence @s}}
  %0 = zel.get_sequence @s : !zel.sequence
}

// -----

zel.test @t() {
  %0 = zel.constant 1 : i32
  // expected-error @below {{'zel.constant' op failed to verify that result type is the type of the value}}
  %1 = "zel.constant"() <{value = 1 : i32}> : () -> i64
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{'zel.bag_create' op needs one multiplicity per element, but has 2 elements and 1 multiplicities}}
  %0 = "zel.bag_create"(%i, %i, %i) <{operandSegmentSizes = array<i32: 2, 1>}> : (index, index, index) -> !zel.bag<index>
}

// -----

// Collections hold elements of their element type only.
zel.test @t(%i: index) {
  // expected-error @below {{'zel.bag_create' op element #0 has type 'index', but the element type is 'i32'}}
  %0 = "zel.bag_create"(%i, %i) <{operandSegmentSizes = array<i32: 1, 1>}> : (index, index) -> !zel.bag<i32>
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{'zel.set_create' op element #0 has type 'index', but the element type is 'i1'}}
  %0 = "zel.set_create"(%i, %i) : (index, index) -> !zel.set<i1>
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{'zel.array_create' op element #0 has type 'index', but the element type is 'i1'}}
  %0 = "zel.array_create"(%i) : (index) -> !zel.array<i1>
}

// -----

zel.test @t(%i: index) {
  %t = zel.tuple_create (%i, %i) : index, index
  // expected-error @below {{index 2 is out of range for a tuple of 2 elements}}
  %0 = zel.tuple_extract %t[2] : tuple<index, index>
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{'zel.random_scope' op body must yield one value per result, of the result's type}}
  %0 = zel.random_scope -> i32 {
    zel.yield %i : index
  }
}

// -----

zel.sequence @s(%a: index) {
}
zel.test @t(%i: index) {
  %s = zel.get_sequence @s : !zel.sequence<index>
  // expected-error @below {{has 2 replacements, but the sequence has 1 unbound arguments}}
  %0 = zel.substitute_sequence %s(%i, %i) : !zel.sequence<index>
}

// -----

zel.sequence @s(%a: index) {
}
zel.test @t(%i: index) {
  %s = zel.get_sequence @s : !zel.sequence<index>
  %c = zel.constant 1 : i32
  // expected-error @below {{'zel.substitute_sequence' op replacement #0 has type 'i32', but the sequence argument has type 'index'}}
  %0 = "zel.substitute_sequence"(%s, %c) : (!zel.sequence<index>, i32) -> !zel.sequence
}

// -----

zel.sequence @s(%a: index) {
}
zel.test @t() {
  %s = zel.get_sequence @s : !zel.sequence<index>
  // expected-error @below {{'zel.randomize_sequence' op operand #0 must be sequence without unbound arguments, but got '!zel.sequence<index>'}}
  %0 = "zel.randomize_sequence"(%s) : (!zel.sequence<index>) -> !zel.randomized_sequence
}

// -----

zel.test @t() {
  %i = zel.constant #zel.imm<8, 1>
  // expected-error @below {{'zel.slice_immediate' op slice of 4 bits from bit 5 does not fit in an immediate of 8 bits}}
  %0 = zel.slice_immediate %i from 5 : !zel.imm<8> -> !zel.imm<4>
}

// -----

zel.test @t() {
  %i = zel.constant #zel.imm<8, 1>
  // The result width of a concatenation is the sum of the operand widths.
  // expected-error @below {{'zel.concat_immediate' op inferred type(s) '!zel.imm<16>' are incompatible with return type(s) of operation '!zel.imm<12>'}}
  // expected-error @below {{failed to infer returned types}}
  %0 = "zel.concat_immediate"(%i, %i) : (!zel.imm<8>, !zel.imm<8>) -> !zel.imm<12>
}

// -----

zel.test @t() {
  // expected-error @below {{'zel.concat_immediate' op needs at least one operand}}
  %0 = "zel.concat_immediate"() : () -> !zel.imm<0>
}

// -----

zel.test @t() {
  // expected-error @below {{'zel.string_concat' op needs at least one string}}
  %0 = "zel.string_concat"() : () -> !zel.string
}

// -----

zel.target @t : !zel.dict<> {
  // expected-error @below {{'zel.memory_block_declare' op base address 0x2000 is above the end address 0x1fff}}
  %0 = zel.memory_block_declare [0x2000, 0x1fff] : !zel.memory_block<32>
}

// -----

zel.target @t : !zel.dict<> {
  // expected-error @below {{'zel.memory_block_declare' op base and end address must have the address width 32 of the memory block}}
  %0 = "zel.memory_block_declare"() <{baseAddress = 0 : i64, endAddress = 16 : i64}> : () -> !zel.memory_block<32>
}

// -----

zel.target @t : !zel.dict<> {
  // expected-error @below {{address does not fit in 8 bits}}
  %0 = zel.memory_block_declare [0, 0x100] : !zel.memory_block<8>
}

// -----

zel.test @t(%b: !zel.memory_block<32>) {
  %c = zel.constant 4 : index
  %m = zel.memory_alloc %b, %c, %c : !zel.memory_block<32>
  // expected-error @below {{'zel.memory_base_address' op inferred type(s) '!zel.imm<32>' are incompatible with return type(s) of operation '!zel.imm<16>'}}
  // expected-error @below {{failed to infer returned types}}
  %0 = "zel.memory_base_address"(%m) : (!zel.memory<32>) -> !zel.imm<16>
}

// -----

// Widths are limited, so that printing a wide constant stays quick.
zel.test @t() {
  // expected-error @below {{immediate of 65537 bits is wider than the supported 65536 bits}}
  %0 = zel.constant #zel.imm<65537, 0>
}

// -----

zel.test @t() {
  // expected-error @below {{immediate of 4294967295 bits is wider than the supported 65536 bits}}
  %0 = zel.constant #zel.imm<4294967295, 0>
}

// -----

// expected-error @below {{address of 65537 bits is wider than the supported 65536 bits}}
zel.test @t(%m: !zel.memory_block<65537>) {
}

// -----

zel.test @t() {
  %0 = zel.constant #zel.imm<65536, -1>
  %1 = zel.constant #zel.imm<1, 1>
  // expected-error @below {{concatenation of 65537 bits is wider than the supported 65536 bits}}
  %2 = zel.concat_immediate %0, %1 : !zel.imm<65536>, !zel.imm<1>
}

// -----

zel.test @t() {
  // expected-error @below {{integer value does not fit in 8 bits}}
  %0 = zel.constant #zel.imm<8, 256>
}

// -----

zel.test @t() {
  // expected-error @below {{integer value does not fit in 8 bits}}
  %0 = zel.constant #zel.imm<8, -129>
}

// -----

zel.test @t() {
  // expected-error @below {{set element 1 : i64 does not have the element type 'i32'}}
  %0 = zel.constant #zel.set<i32, [1 : i32, 1]>
}

// -----

zel.test @t() {
  // expected-error @below {{expected a register attribute, got 1 : i32}}
  %0 = zel.virtual_reg [1 : i32] : i32
}

// -----

zel.test @t() {
  // expected-error @below {{context attribute needs a context resource type, got 'i32'}}
  %0 = zel.constant #zel.any_context<i32>
}

// -----

zel.test @t() {
  %i = zel.constant 1 : index
  zel.segment text {
    // expected-error @below {{'zel.yield' op expects parent op to be one of 'zel.target, zel.test, zel.sequence, zel.random_scope'}}
    zel.yield %i : index
  }
}

// -----

// Operations whose result type follows from their operands say why when an
// operand does not have a type they take.
zel.test @t(%i: index) {
  // expected-error @below {{operand must be a tuple, but has type 'index'}}
  %0 = zel.tuple_extract %i[0] : index
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{operand #0 must be a set, but has type 'index'}}
  %0 = zel.set_cartesian_product (%i) : index
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{operand #0 must be an immediate, but has type 'index'}}
  %0 = zel.concat_immediate %i : index
}

// -----

zel.test @t(%i: index) {
  // expected-error @below {{operand must be a memory or an immediate, but has type 'index'}}
  %0 = zel.memory_base_address %i : index
}

// -----

// A constant whose attribute implies its type may repeat the type, but not
// contradict it.
zel.test @t() {
  // expected-error @below {{attribute of type '!zel.imm<8>' is written with type '!zel.imm<16>'}}
  %0 = zel.constant #zel.imm<8, 1> : !zel.imm<16>
}

// -----

zel.test @t() {
  // expected-error @below {{attribute of type '!zel.set<i32>' is written with type '!zel.set<i64>'}}
  %0 = zel.constant #zel.set<i32, [1 : i32]> : !zel.set<i64>
}

// -----

zel.test @t() {
  // expected-error @below {{attribute of type 'tuple<i32>' is written with type 'tuple<i64>'}}
  %0 = zel.constant #zel.tuple<1 : i32> : tuple<i64>
}

// -----

zel.test @untyped_set_element() {
  // expected-error @below {{set elements must be typed}}
  %0 = zel.constant #zel.set<i32, [unit]>
}

// -----

zel.test @untyped_tuple_element() {
  // expected-error @below {{tuple elements must be typed}}
  %0 = zel.constant #zel.tuple<1 : i32, unit>
}
