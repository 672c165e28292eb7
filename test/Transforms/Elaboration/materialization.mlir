// RUN: zel-opt %s --split-input-file --allow-unregistered-dialect --zel-elaborate --verify-diagnostics | FileCheck %s

// Constants are emitted once, before their first use. A set of constants is
// one constant; a set holding a virtual register is built with set_create
// after the register's declaration. A bag is built pair by pair.

// CHECK-LABEL: zel.test @values_T
// CHECK-NEXT: %[[SET:.*]] = zel.constant #zel.set<index, [1 : index, 2 : index]>
// CHECK-NEXT: "test.use"(%[[SET]])
// CHECK-NEXT: "test.use"(%[[SET]])
// CHECK-NEXT: %[[REG:.*]] = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
// CHECK-NEXT: %[[A0:.*]] = zel.constant #riscv.reg<a0>
// CHECK-NEXT: %[[RSET:.*]] = zel.set_create %[[REG]], %[[A0]] : !zel.set<!riscv.reg>
// CHECK-NEXT: "test.use"(%[[RSET]])
// CHECK-NEXT: %[[A:.*]] = zel.constant 10 : i32
// CHECK-NEXT: %[[TWO:.*]] = zel.constant 2 : index
// CHECK-NEXT: %[[B:.*]] = zel.constant 20 : i32
// CHECK-NEXT: %[[ONE:.*]] = zel.constant 1 : index
// CHECK-NEXT: %[[BAG:.*]] = zel.bag_create (%[[A]] x %[[TWO]], %[[B]] x %[[ONE]]) : !zel.bag<i32>
// CHECK-NEXT: "test.use"(%[[BAG]])
// CHECK-NEXT: %[[ARR:.*]] = zel.array_create %[[A]], %[[B]] : !zel.array<i32>
// CHECK-NEXT: %[[TUP:.*]] = zel.constant #zel.tuple<10 : i32, 20 : i32>
// CHECK-NEXT: "test.use"(%[[ARR]], %[[TUP]])
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @values() {
  %c1 = zel.constant 1 : index
  %c2 = zel.constant 2 : index
  %set = zel.set_create %c1, %c2 : !zel.set<index>
  "test.use"(%set) : (!zel.set<index>) -> ()
  "test.use"(%set) : (!zel.set<index>) -> ()
  %reg = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>] : !riscv.reg
  %a0 = zel.constant #riscv.reg<a0>
  %rset = zel.set_create %reg, %a0 : !zel.set<!riscv.reg>
  "test.use"(%rset) : (!zel.set<!riscv.reg>) -> ()
  %a = zel.constant 10 : i32
  %b = zel.constant 20 : i32
  %bag = zel.bag_create (%a x %c2, %b x %c1) : !zel.bag<i32>
  "test.use"(%bag) : (!zel.bag<i32>) -> ()
  %arr = zel.array_create %a, %b : !zel.array<i32>
  %tup = zel.tuple_create (%a, %b) : i32, i32
  "test.use"(%arr, %tup) : (!zel.array<i32>, tuple<i32, i32>) -> ()
}

// -----

// An operation that cannot be folded because an operand is only known later
// becomes a symbolic value, re-created where it is used; two equal
// memory-effect-free computations are one value. A select on a symbolic
// condition is itself symbolic; a select whose chosen operand is symbolic
// forwards it.

// CHECK-LABEL: zel.test @symbolic_T
// CHECK-NEXT: %[[REG:.*]] = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
// CHECK-NEXT: %[[FMT:.*]] = zel.register_format %[[REG]] : !riscv.reg
// CHECK-NEXT: zel.comment %[[FMT]]
// CHECK-NEXT: zel.comment %[[FMT]]
// CHECK-NEXT: %[[DEF:.*]] = zel.constant 0 : i64
// CHECK-NEXT: %[[V:.*]] = zel.validate %[[REG]], %[[DEF]] : !riscv.reg -> i64
// CHECK-NEXT: %[[NZ:.*]] = arith.cmpi ne, %[[V]], %[[DEF]] : i64
// CHECK-NEXT: %[[SEL:.*]] = arith.select %[[NZ]], %[[V]], %[[DEF]] : i64
// CHECK-NEXT: "test.use"(%[[SEL]], %[[V]])
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @symbolic() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %f1 = zel.register_format %reg : !riscv.reg
  %f2 = zel.register_format %reg : !riscv.reg
  zel.comment %f1
  zel.comment %f2
  %def = zel.constant 0 : i64
  %v = zel.validate %reg, %def : !riscv.reg -> i64
  %zero = arith.constant 0 : i64
  %nz = arith.cmpi ne, %v, %zero : i64
  %sel = arith.select %nz, %v, %zero : i64
  %true = arith.constant true
  %fwd = arith.select %true, %v, %zero : i64
  "test.use"(%sel, %fwd) : (i64, i64) -> ()
}

// -----

// Symbolic operations of one name with different properties keep their own
// properties, and a discardable attribute stays where it was, however often
// each is re-created: here once in the test and once in each of two
// randomized sequences that receive the symbolic value as an argument.

// CHECK-LABEL: zel.sequence @s_0(%arg0: i64) {
// CHECK-NEXT:    %[[C:.*]] = zel.constant 0 : i64
// CHECK-NEXT:    %[[NE:.*]] = arith.cmpi ne, %arg0, %[[C]] : i64
// CHECK-NEXT:    %[[ULT:.*]] = arith.cmpi ult, %arg0, %[[C]] {tag} : i64
// CHECK-NEXT:    "test.use"(%[[NE]], %[[ULT]])
// CHECK-NEXT:  }
// CHECK-LABEL: zel.sequence @s_1(%arg0: i64) {
// CHECK-NEXT:    %[[C:.*]] = zel.constant 0 : i64
// CHECK-NEXT:    %[[NE:.*]] = arith.cmpi ne, %arg0, %[[C]] : i64
// CHECK-NEXT:    %[[ULT:.*]] = arith.cmpi ult, %arg0, %[[C]] {tag} : i64
// CHECK-NEXT:    "test.use"(%[[NE]], %[[ULT]])
// CHECK-NEXT:  }
// CHECK-LABEL: zel.test @properties_T
// CHECK:         %[[C:.*]] = zel.constant 0 : i64
// CHECK-NEXT:    %[[V:.*]] = zel.validate %{{.*}}, %[[C]]
// CHECK-NEXT:    %[[ULT:.*]] = arith.cmpi ult, %[[V]], %[[C]] {tag} : i64
// CHECK-NEXT:    %[[NE:.*]] = arith.cmpi ne, %[[V]], %[[C]] : i64
// CHECK-NEXT:    "test.use"(%[[ULT]], %[[NE]])
zel.sequence @s(%v: i64) {
  %zero = arith.constant 0 : i64
  %ne = arith.cmpi ne, %v, %zero : i64
  %ult = arith.cmpi ult, %v, %zero {tag} : i64
  "test.use"(%ne, %ult) : (i1, i1) -> ()
}
zel.target @T : !zel.dict<> {}
zel.test @properties() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %def = zel.constant 0 : i64
  %v = zel.validate %reg, %def : !riscv.reg -> i64
  %zero = arith.constant 0 : i64
  %ult = arith.cmpi ult, %v, %zero {tag} : i64
  %ne = arith.cmpi ne, %v, %zero : i64
  "test.use"(%ult, %ne) : (i1, i1) -> ()
  %seq = zel.get_sequence @s : !zel.sequence<i64>
  %sub = zel.substitute_sequence %seq(%v) : !zel.sequence<i64>
  %r0 = zel.randomize_sequence %sub
  %r1 = zel.randomize_sequence %sub
  zel.embed_sequence %r0
  zel.embed_sequence %r1
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @multi() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %def = zel.constant 0 : i64
  %v = zel.validate %reg, %def : !riscv.reg -> i64
  // expected-error @below {{'arith.addui_extended' op symbolic elaboration of memory-effect-free operations with multiple results not supported}}
  %sum, %carry = arith.addui_extended %v, %v : i64, i1
}

// -----

// An operation with effects that stays in the output may not have results
// that are used: the user would see the kept operation's result.

zel.target @T : !zel.dict<> {}
zel.test @used() {
  // expected-error @below {{'test.effect' op ops with results that have uses are not supported}}
  %x = "test.effect"() : () -> index
  "test.use"(%x) : (index) -> ()
}

// -----

// The same operation without uses is kept, and its operands are
// materialized in front of it.

// CHECK-LABEL: zel.test @unused_T
// CHECK-NEXT: %[[C:.*]] = zel.constant 3 : index
// CHECK-NEXT: %{{.*}} = "test.effect"(%[[C]]) : (index) -> index
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @unused() {
  %c1 = arith.constant 1 : index
  %c2 = arith.constant 2 : index
  %c = index.add %c1, %c2
  %x = "test.effect"(%c) : (index) -> index
}

// -----

zel.target @T : !zel.dict<> {}
zel.test @regions() {
  // expected-error @below {{'test.op' op ops with nested regions must be elaborated away}}
  "test.op"() ({
    "test.inner"() : () -> ()
  }) : () -> ()
}

// -----

zel.sequence @seq() {}
zel.target @T : !zel.dict<> {}
zel.test @unrandomized() {
  %c = zel.constant 0 : index
  %s = zel.get_sequence @seq : !zel.sequence
  // expected-error @below {{materializing a non-randomized sequence not supported yet}}
  // expected-note @below {{while materializing value for operand#1}}
  "test.use"(%c, %s) : (index, !zel.sequence) -> ()
}

// -----

// Memory blocks of the target stay arguments of the test: memories carved
// from them refer to the argument instead of a new declaration. The
// target's own body keeps its yield and its materialized operands.

// CHECK-LABEL: zel.target @board
// CHECK-NEXT: %[[BLOCK:.*]] = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
// CHECK-NEXT: %[[SIZE:.*]] = zel.constant 8 : index
// CHECK-NEXT: zel.yield %[[BLOCK]], %[[SIZE]] : !zel.memory_block<32>, index
// CHECK: zel.test @mem_board(%mem: !zel.memory_block<32>, %size: index)
// CHECK-NEXT: %[[S:.*]] = zel.constant 8 : index
// CHECK-NEXT: %[[A:.*]] = zel.constant 4 : index
// CHECK-NEXT: %[[M:.*]] = zel.memory_alloc %mem, %[[S]], %[[A]] : !zel.memory_block<32>
// CHECK-NEXT: "test.use"(%[[M]], %mem)
// CHECK-NEXT: }
zel.target @board : !zel.dict<mem: !zel.memory_block<32>, size: index> {
  %m = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  %c4 = arith.constant 4 : index
  %c8 = index.add %c4, %c4
  zel.yield %m, %c8 : !zel.memory_block<32>, index
}
zel.test @mem(%mem: !zel.memory_block<32>, %size: index) {
  %c4 = arith.constant 4 : index
  %m = zel.memory_alloc %mem, %size, %c4 : !zel.memory_block<32>
  "test.use"(%m, %mem) : (!zel.memory<32>, !zel.memory_block<32>) -> ()
}

// -----

// A failing target stops the run: no test is elaborated.

// CHECK-NOT: zel.test
zel.target @bad : !zel.dict<> {
  %c0 = arith.constant 0 : index
  // expected-error @below {{'index.divu' op attempted division by zero}}
  %d = index.divu %c0, %c0
}
zel.test @t() {
  %c = arith.constant 0 : index
  "test.use"(%c) : (index) -> ()
}

// -----

// The yield that ends a test body is dropped.

// CHECK-LABEL: zel.test @yield_T
// CHECK-NEXT: %[[C:.*]] = zel.constant 1 : index
// CHECK-NEXT: "test.use"(%[[C]])
// CHECK-NEXT: }
zel.target @T : !zel.dict<> {}
zel.test @yield() {
  %c = zel.constant 1 : index
  "test.use"(%c) : (index) -> ()
  zel.yield %c : index
}

// -----

// An operation with regions whose operands are only known later cannot
// become a symbolic value: re-creating it would drop its regions.

zel.target @T : !zel.dict<> {}
zel.test @symbolic_if() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %def = zel.constant 0 : i64
  %v = zel.validate %reg, %def : !riscv.reg -> i64
  %nz = arith.cmpi ne, %v, %def : i64
  // expected-error @below {{'scf.if' op ops with nested regions must be elaborated away}}
  %r = scf.if %nz -> i64 {
    scf.yield %v : i64
  } else {
    scf.yield %def : i64
  }
  "test.use"(%r) : (i64) -> ()
}

// -----

// A value built in the test and again in a sequence body is built once in
// each block, whichever block needs it first: the sequence body never uses
// the test's SSA value, and the test never uses the sequence's.

// CHECK-LABEL: zel.sequence @s_0(%arg0: !zel.memory<32>) {
// CHECK-NEXT:    %[[B:.*]] = zel.memory_base_address %arg0 : !zel.memory<32>
// CHECK-NEXT:    "test.use"(%arg0, %[[B]], %[[B]])
// CHECK-LABEL: zel.sequence @s_1(%arg0: !zel.memory<32>) {
// CHECK-NEXT:    %[[B:.*]] = zel.memory_base_address %arg0 : !zel.memory<32>
// CHECK-NEXT:    "test.use"(%arg0, %[[B]], %[[B]])
// CHECK-LABEL: zel.test @t_T
// CHECK-NEXT:    %[[C4:.*]] = zel.constant 4 : index
// CHECK-NEXT:    %[[MEM:.*]] = zel.memory_alloc %m, %[[C4]], %[[C4]]
// CHECK-NEXT:    %[[A:.*]] = zel.memory_base_address %[[MEM]]
// CHECK-NEXT:    "test.use"(%[[A]])
// CHECK-NEXT:    %[[S0:.*]] = zel.get_sequence @s_0
// CHECK-NEXT:    %[[B0:.*]] = zel.substitute_sequence %[[S0]](%[[MEM]])
// CHECK-NEXT:    %[[R0:.*]] = zel.randomize_sequence %[[B0]]
// CHECK-NEXT:    zel.embed_sequence %[[R0]]
// CHECK-NEXT:    %[[LATE:.*]] = zel.memory_alloc %m, %[[C4]], %[[C4]]
// CHECK-NEXT:    %[[S1:.*]] = zel.get_sequence @s_1
// CHECK-NEXT:    %[[B1:.*]] = zel.substitute_sequence %[[S1]](%[[LATE]])
// CHECK-NEXT:    %[[R1:.*]] = zel.randomize_sequence %[[B1]]
// CHECK-NEXT:    zel.embed_sequence %[[R1]]
// CHECK-NEXT:    %[[L:.*]] = zel.memory_base_address %[[LATE]]
// CHECK-NEXT:    "test.use"(%[[A]], %[[L]])
// CHECK-NEXT:  }

zel.sequence @s(%m: !zel.memory<32>, %a: !zel.imm<32>) {
  %b = zel.memory_base_address %m : !zel.memory<32>
  "test.use"(%m, %a, %b) : (!zel.memory<32>, !zel.imm<32>, !zel.imm<32>) -> ()
}
zel.target @T : !zel.dict<m: !zel.memory_block<32>> {
  %m = zel.memory_block_declare [0x1000, 0x1fff] : !zel.memory_block<32>
  zel.yield %m : !zel.memory_block<32>
}
zel.test @t(%m: !zel.memory_block<32>) {
  %c4 = zel.constant 4 : index
  %mem = zel.memory_alloc %m, %c4, %c4 : !zel.memory_block<32>
  %late = zel.memory_alloc %m, %c4, %c4 : !zel.memory_block<32>
  %a = zel.memory_base_address %mem : !zel.memory<32>
  %l = zel.memory_base_address %late : !zel.memory<32>
  "test.use"(%a) : (!zel.imm<32>) -> ()
  %s = zel.get_sequence @s : !zel.sequence<!zel.memory<32>, !zel.imm<32>>
  %b = zel.substitute_sequence %s(%mem, %a) : !zel.sequence<!zel.memory<32>, !zel.imm<32>>
  %r = zel.randomize_sequence %b
  zel.embed_sequence %r
  %b2 = zel.substitute_sequence %s(%late, %l) : !zel.sequence<!zel.memory<32>, !zel.imm<32>>
  %r2 = zel.randomize_sequence %b2
  zel.embed_sequence %r2
  "test.use"(%a, %l) : (!zel.imm<32>, !zel.imm<32>) -> ()
}

// -----

// Index arithmetic in a randomized sequence on an argument known only later
// is re-created in the new sequence rather than evaluated, even though
// nothing in the sequence body itself is symbolic.

// CHECK-LABEL: zel.sequence @s_0(%arg0: !riscv.reg) {
// CHECK-NEXT:    %[[IDX:.*]] = zel.register_to_index %arg0 : !riscv.reg
// CHECK-NEXT:    %[[ONE:.*]] = zel.constant 1 : index
// CHECK-NEXT:    %[[ADD:.*]] = index.add %[[IDX]], %[[ONE]]
// CHECK-NEXT:    %[[CMP:.*]] = index.cmp ult(%[[ADD]], %[[ONE]])
// CHECK-NEXT:    "test.use"(%[[ADD]], %[[CMP]])
// CHECK-NEXT:  }
zel.sequence @s(%x: index) {
  %c1 = index.constant 1
  %y = index.add %x, %c1
  %z = index.cmp ult(%y, %c1)
  "test.use"(%y, %z) : (index, i1) -> ()
}
zel.target @T : !zel.dict<> {}
zel.test @arg() {
  %reg = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
  %idx = zel.register_to_index %reg : !riscv.reg
  %s = zel.get_sequence @s : !zel.sequence<index>
  %b = zel.substitute_sequence %s(%idx) : !zel.sequence<index>
  %r = zel.randomize_sequence %b
  zel.embed_sequence %r
}
