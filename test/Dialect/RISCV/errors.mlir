// RUN: zel-opt %s --split-input-file --verify-diagnostics

// expected-error @below {{unknown integer register 'x32'}}
%r = zel.constant #riscv.reg<x32>

// -----

// expected-error @below {{unknown integer register 'x05'}}
%r = zel.constant #riscv.reg<x05>

// -----

// expected-error @below {{unknown integer register 'A0'}}
%r = zel.constant #riscv.reg<A0>

// -----

%r = zel.constant #riscv.reg<a0>
%o = zel.constant #zel.imm<13, 4095>
// expected-error @below {{'riscv.bne' op target offset must be a multiple of 2}}
riscv.bne %r, %r, %o : !zel.imm<13>

// -----

%r = zel.constant #riscv.reg<a0>
%o = zel.constant #zel.imm<21, -1>
// expected-error @below {{'riscv.jal' op target offset must be a multiple of 2}}
riscv.jal %r, %o : !zel.imm<21>

// -----

%p = zel.constant #zel.imm<4, 15>
%s = zel.constant #zel.imm<4, 0>
// expected-error @below {{'riscv.fence' op fence predecessor and successor sets must not be empty}}
riscv.fence %p, %s

// -----

// Both sets are checked, the predecessor set as well.
%p = zel.constant #zel.imm<4, 0>
%s = zel.constant #zel.imm<4, 15>
// expected-error @below {{'riscv.fence' op fence predecessor and successor sets must not be empty}}
riscv.fence %p, %s

// -----

// A shift amount is 6 bits wide, and 5 bits for the W forms; the type
// carries the range.
%r = zel.constant #riscv.reg<a0>
%sh = zel.constant #zel.imm<6, 32>
// expected-error @below {{'riscv.slliw' op operand #2 must be a 5-bit immediate, but got '!zel.imm<6>'}}
"riscv.slliw"(%r, %r, %sh) : (!riscv.reg, !riscv.reg, !zel.imm<6>) -> ()

// -----

%r = zel.constant #riscv.reg<a0>
%l = zel.constant #zel.label<"here">
// expected-error @below {{'riscv.jalr' op operand #2 must be a 12-bit immediate, but got '!zel.label'}}
"riscv.jalr"(%r, %r, %l) : (!riscv.reg, !riscv.reg, !zel.label) -> ()

// -----

%r = zel.constant #riscv.reg<a0>
%o = zel.constant #zel.imm<12, 8>
// expected-error @below {{'riscv.beq' op operand #2 must be a label or a 13-bit offset, but got '!zel.imm<12>'}}
"riscv.beq"(%r, %r, %o) : (!riscv.reg, !riscv.reg, !zel.imm<12>) -> ()

// -----

// expected-error @below {{unknown floating-point register 'f32'}}
%f = zel.constant #riscv.freg<f32>

// -----

// An integer register name is no floating-point register.
// expected-error @below {{unknown floating-point register 'a0'}}
%f = zel.constant #riscv.freg<a0>

// -----

// expected-error @below {{unknown integer register 'fa0'}}
%r = zel.constant #riscv.reg<fa0>

// -----

// The register classes of the slots are checked: fadd.d takes only
// floating-point registers, feq.d writes an integer register.
%r = zel.constant #riscv.reg<a0>
%f = zel.constant #riscv.freg<fa0>
// expected-error @below {{'riscv.fadd.d' op operand #1 must be a floating-point register (f0..f31), but got '!riscv.reg'}}
"riscv.fadd.d"(%f, %r, %f) : (!riscv.freg, !riscv.reg, !riscv.freg) -> ()

// -----

%f = zel.constant #riscv.freg<fa0>
// expected-error @below {{'riscv.feq.d' op operand #0 must be an integer register (x0..x31), but got '!riscv.freg'}}
"riscv.feq.d"(%f, %f, %f) : (!riscv.freg, !riscv.freg, !riscv.freg) -> ()

// -----

%f = zel.constant #riscv.freg<fa0>
// expected-error @+1 {{custom op 'riscv.fadd.d' expected string or keyword containing one of the following enum values for attribute 'rm' [rne, rtz, rdn, rup, rmm, dyn]}}
riscv.fadd.d %f, %f, %f, up

// -----

// Integer and floating-point registers are different classes.
// expected-error @below {{allowed registers must all have the same type, but #riscv.freg<fa1> : !riscv.freg is not of type '!riscv.reg'}}
%v = zel.virtual_reg [#riscv.reg<t0>, #riscv.freg<fa1>] : !riscv.freg
