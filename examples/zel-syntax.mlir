// A tour of the zel syntax. Run it through the elaboration to see what a seed
// makes of it:
//
//   zel-opt examples/zel-syntax.mlir --zel-elaborate=seed=1
//
// A target describes a machine: its body builds the resources the machine
// offers and yields them in the order of the dictionary entries (sorted by
// name).
zel.target @board : !zel.dict<data: !zel.memory_block<32>> {
  %data = zel.memory_block_declare [0x80000000, 0x8000ffff] : !zel.memory_block<32>
  zel.yield %data : !zel.memory_block<32>
}

// A sequence is a snippet with arguments. This one adds an immediate to a
// register chosen later among three, and writes a comment that names the
// number it was given.
zel.sequence @announce(%n: index) {
  %reg = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>] : !riscv.reg
  %step = zel.int_to_immediate %n : !zel.imm<12>
  riscv.addi %reg, %reg, %step
  %prefix = zel.constant "picked " : !zel.string
  %text = zel.int_format %n
  %line = zel.string_concat %prefix, %text
  zel.comment %line
}

// A test names the target entries it needs by its arguments; it is bound to
// every target that offers them.
zel.test @tour(%data: !zel.memory_block<32>) {
  // Constants: integers, strings, immediates, labels.
  %c1 = zel.constant 1 : index
  %c3 = zel.constant 3 : index
  %c16 = zel.constant 16 : index
  %imm = zel.constant #zel.imm<12, 0x7ff>

  // A bag draws elements weighted by their multiplicity.
  %bag = zel.bag_create (%c1 x %c3, %c16 x %c1) : !zel.bag<index>
  %weighted = zel.bag_select_random %bag : !zel.bag<index>

  // A set draws each of its elements with the same chance.
  %set = zel.set_create %c1, %c3, %c16 : !zel.set<index>
  %fewer = zel.set_difference %set, %set : !zel.set<index>
  %n = zel.set_size %fewer : !zel.set<index>

  // Arrays and tuples.
  %array = zel.array_create %c1, %c3 : !zel.array<index>
  %second = zel.array_extract %array[%c1] : !zel.array<index>
  %pair = zel.tuple_create (%second, %imm) : index, !zel.imm<12>
  %part = zel.tuple_extract %pair[1] : tuple<index, !zel.imm<12>>
  %low = zel.slice_immediate %part from 0 : !zel.imm<12> -> !zel.imm<4>

  // A random number between two bounds, both included, drawn in a scope
  // with its own seed: it is the same whatever is drawn around it.
  %fixed = zel.random_scope seed 42 -> index {
    %r = zel.random_number_in_range [%c1, %c16]
    zel.yield %r : index
  }

  // Sequences are named, given their arguments, randomized and embedded.
  %seq = zel.get_sequence @announce : !zel.sequence<index>
  %bound = zel.substitute_sequence %seq(%weighted) : !zel.sequence<index>
  %r0 = zel.randomize_sequence %bound
  %again = zel.substitute_sequence %seq(%fixed) : !zel.sequence<index>
  %r1 = zel.randomize_sequence %again
  %both = zel.interleave_sequences %r0, %r1
  zel.embed_sequence %both

  // Labels: a label whose name is made unique later, placed here.
  %prefix = zel.constant "loop" : !zel.string
  %loop = zel.label_unique_decl %prefix
  zel.label local %loop

  // Memory carved from the target's block; its address is fixed later.
  %buffer = zel.memory_alloc %data, %c16, %c16 : !zel.memory_block<32>
  %address = zel.memory_base_address %buffer : !zel.memory<32>
  %hex = zel.immediate_format %address : !zel.imm<32>
  zel.comment %hex

  // A fixed register, its number and its name.
  %a0 = zel.constant #riscv.reg<a0>
  %number = zel.register_to_index %a0 : !riscv.reg
  %name = zel.register_format %a0 : !riscv.reg
  zel.comment %name
  zel.test_success
}
