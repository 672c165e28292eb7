// RUN: zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" --split-input-file --verify-diagnostics
// RUN: not zel-opt %s --pass-pipeline="builtin.module(emit.file(zel-linear-scan-register-allocation))" --split-input-file -mlir-print-ir-after-failure 2>&1 >/dev/null | FileCheck %s

// No candidate fits: the error names the range, then one note per candidate
// in list order, at what blocks it: a fixed register, an earlier virtual
// register, a value computed from one, a violated constraint. A virtual
// register that allows nothing gets only the range notes. Nothing of the
// failing segment is rewritten and later segments are not looked at;
// segments allocated before stay allocated.

// CHECK:       error: no register available for allocation within constraints
// CHECK:       note: live range starts here
// CHECK:       note: live range ends here
// CHECK:       note: cannot choose 't0'
// CHECK:       note: cannot choose 't1'
// CHECK:       note: cannot choose 't2'
// CHECK:       note: constraint would be violated when choosing 'zero'
// CHECK-LABEL: emit.file "notes"
// CHECK-NEXT:    zel.segment text {
// CHECK-NEXT:      zel.constant #riscv.reg<t0>
// CHECK:         zel.segment text {
// CHECK-NOT:     zel.segment
// CHECK:           zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<zero>]
// CHECK:         zel.segment text {
// CHECK-NEXT:      zel.virtual_reg [#riscv.reg<t0>]
emit.file "notes" {
  zel.segment text {
    %a = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    riscv.add %a, %a, %a
  }
  zel.segment text {
    // expected-note @below {{cannot choose 't0' because of overlapping live-range with this register}}
    %t0 = zel.constant #riscv.reg<t0>
    // expected-note @below {{cannot choose 't1' because of overlapping live-range with this register}}
    %v = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    %vi = zel.register_to_index %v : !riscv.reg
    %one = index.constant 1
    %vj = index.add %vi, %one
    // expected-note @below {{cannot choose 't2' because of overlapping live-range with this register}}
    %next = zel.index_to_register %vj : !riscv.reg
    // expected-error @below {{no register available for allocation within constraints}}
    %w = zel.virtual_reg [#riscv.reg<t0>, #riscv.reg<t1>, #riscv.reg<t2>, #riscv.reg<zero>] : !riscv.reg
    %imm = zel.constant #zel.imm<20, 1>
    riscv.add %v, %v, %v
    // expected-note @below {{live range starts here}}
    riscv.lui %w, %imm constrained
    %wi = zel.register_to_index %w : !riscv.reg
    %zero = index.constant 0
    %ok = index.cmp ne(%wi, %zero)
    // expected-note @below {{constraint would be violated when choosing 'zero'}}
    zel.constraint %ok
    // expected-note @below {{live range ends here}}
    riscv.add %w, %next, %t0
  }
  zel.segment text {
    %b = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    riscv.add %b, %b, %b
  }
}

// -----

// CHECK:       error: no register available for allocation within constraints
// CHECK:       note: live range starts here
// CHECK:       note: live range ends here
// CHECK-LABEL: emit.file "empty"
emit.file "empty" {
  zel.segment text {
    // expected-error @below {{no register available for allocation within constraints}}
    %v = zel.virtual_reg [] : !riscv.reg
    // expected-note @below {{live range starts here}}
    riscv.add %v, %v, %v
    // expected-note @below {{live range ends here}}
    riscv.add %v, %v, %v
  }
}

// -----

// Evaluating what is computed from a candidate register: a user must fold,
// to attributes, and its other operands must be constants.

emit.file "unfoldable" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    // expected-error @below {{operation could not be folded}}
    %set = zel.set_create %v : !zel.set<!riscv.reg>
    %r = zel.set_select_random %set : !zel.set<!riscv.reg>
    riscv.add %r, %r, %r
  }
}

// -----

emit.file "value" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    %true = arith.constant true
    // expected-error @below {{fold result is not an attribute}}
    %r = arith.select %true, %v, %v : !riscv.reg
    riscv.add %r, %r, %r
  }
}

// -----

emit.file "operand" {
  zel.segment text {
    %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
    %w = zel.virtual_reg [#riscv.reg<t1>] : !riscv.reg
    %vi = zel.register_to_index %v : !riscv.reg
    %wi = zel.register_to_index %w : !riscv.reg
    // expected-error @below {{'index.add' op operand #1 is neither the value reached from the virtual register nor a constant}}
    %sum = index.add %vi, %wi
    %r = zel.index_to_register %sum : !riscv.reg
    riscv.add %r, %r, %r
  }
}
