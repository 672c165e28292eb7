// RUN: timeout 60 zel-opt %s --split-input-file --zel-elaborate --verify-diagnostics | FileCheck %s

// Interleavings may share parts: an interleaving of an interleaving with
// itself, 64 times over, is checked for its context in linear time.

// CHECK-LABEL: zel.test @dag_T
// CHECK-COUNT-64: zel.interleave_sequences
// CHECK-NOT: zel.interleave_sequences
// CHECK: zel.embed_sequence
zel.sequence @a() {}
zel.target @T : !zel.dict<> {}
zel.test @dag() {
  %s = zel.get_sequence @a : !zel.sequence
  %r = zel.randomize_sequence %s
  %i0 = zel.interleave_sequences %r, %r
  %i1 = zel.interleave_sequences %i0, %i0
  %i2 = zel.interleave_sequences %i1, %i1
  %i3 = zel.interleave_sequences %i2, %i2
  %i4 = zel.interleave_sequences %i3, %i3
  %i5 = zel.interleave_sequences %i4, %i4
  %i6 = zel.interleave_sequences %i5, %i5
  %i7 = zel.interleave_sequences %i6, %i6
  %i8 = zel.interleave_sequences %i7, %i7
  %i9 = zel.interleave_sequences %i8, %i8
  %i10 = zel.interleave_sequences %i9, %i9
  %i11 = zel.interleave_sequences %i10, %i10
  %i12 = zel.interleave_sequences %i11, %i11
  %i13 = zel.interleave_sequences %i12, %i12
  %i14 = zel.interleave_sequences %i13, %i13
  %i15 = zel.interleave_sequences %i14, %i14
  %i16 = zel.interleave_sequences %i15, %i15
  %i17 = zel.interleave_sequences %i16, %i16
  %i18 = zel.interleave_sequences %i17, %i17
  %i19 = zel.interleave_sequences %i18, %i18
  %i20 = zel.interleave_sequences %i19, %i19
  %i21 = zel.interleave_sequences %i20, %i20
  %i22 = zel.interleave_sequences %i21, %i21
  %i23 = zel.interleave_sequences %i22, %i22
  %i24 = zel.interleave_sequences %i23, %i23
  %i25 = zel.interleave_sequences %i24, %i24
  %i26 = zel.interleave_sequences %i25, %i25
  %i27 = zel.interleave_sequences %i26, %i26
  %i28 = zel.interleave_sequences %i27, %i27
  %i29 = zel.interleave_sequences %i28, %i28
  %i30 = zel.interleave_sequences %i29, %i29
  %i31 = zel.interleave_sequences %i30, %i30
  %i32 = zel.interleave_sequences %i31, %i31
  %i33 = zel.interleave_sequences %i32, %i32
  %i34 = zel.interleave_sequences %i33, %i33
  %i35 = zel.interleave_sequences %i34, %i34
  %i36 = zel.interleave_sequences %i35, %i35
  %i37 = zel.interleave_sequences %i36, %i36
  %i38 = zel.interleave_sequences %i37, %i37
  %i39 = zel.interleave_sequences %i38, %i38
  %i40 = zel.interleave_sequences %i39, %i39
  %i41 = zel.interleave_sequences %i40, %i40
  %i42 = zel.interleave_sequences %i41, %i41
  %i43 = zel.interleave_sequences %i42, %i42
  %i44 = zel.interleave_sequences %i43, %i43
  %i45 = zel.interleave_sequences %i44, %i44
  %i46 = zel.interleave_sequences %i45, %i45
  %i47 = zel.interleave_sequences %i46, %i46
  %i48 = zel.interleave_sequences %i47, %i47
  %i49 = zel.interleave_sequences %i48, %i48
  %i50 = zel.interleave_sequences %i49, %i49
  %i51 = zel.interleave_sequences %i50, %i50
  %i52 = zel.interleave_sequences %i51, %i51
  %i53 = zel.interleave_sequences %i52, %i52
  %i54 = zel.interleave_sequences %i53, %i53
  %i55 = zel.interleave_sequences %i54, %i54
  %i56 = zel.interleave_sequences %i55, %i55
  %i57 = zel.interleave_sequences %i56, %i56
  %i58 = zel.interleave_sequences %i57, %i57
  %i59 = zel.interleave_sequences %i58, %i58
  %i60 = zel.interleave_sequences %i59, %i59
  %i61 = zel.interleave_sequences %i60, %i60
  %i62 = zel.interleave_sequences %i61, %i61
  %i63 = zel.interleave_sequences %i62, %i62
  zel.embed_sequence %i63
}

// -----

// A sequence of the wrong context behind a shared part is still found.

zel.sequence @work() {}
zel.sequence @wrapper(%r: !zel.randomized_sequence) {
  %w = zel.get_sequence @work : !zel.sequence
  %own = zel.randomize_sequence %w
  %i0 = zel.interleave_sequences %own, %own
  %i1 = zel.interleave_sequences %i0, %i0
  %i2 = zel.interleave_sequences %i1, %i1
  %i3 = zel.interleave_sequences %i2, %i2
  %i4 = zel.interleave_sequences %i3, %i3
  %i5 = zel.interleave_sequences %i4, %i4
  %i6 = zel.interleave_sequences %i5, %i5
  %i7 = zel.interleave_sequences %i6, %i6
  %i8 = zel.interleave_sequences %i7, %i7
  %i9 = zel.interleave_sequences %i8, %i8
  %i10 = zel.interleave_sequences %i9, %i9
  %i11 = zel.interleave_sequences %i10, %i10
  %i12 = zel.interleave_sequences %i11, %i11
  %i13 = zel.interleave_sequences %i12, %i12
  %i14 = zel.interleave_sequences %i13, %i13
  %i15 = zel.interleave_sequences %i14, %i14
  %i16 = zel.interleave_sequences %i15, %i15
  %i17 = zel.interleave_sequences %i16, %i16
  %i18 = zel.interleave_sequences %i17, %i17
  %i19 = zel.interleave_sequences %i18, %i18
  %last = zel.interleave_sequences %i19, %r
  // expected-error @below {{attempting to place sequence derived from work under context #riscv.cpu<1> : !riscv.cpu, but it was previously randomized for context 'default'}}
  zel.embed_sequence %last
}
zel.sequence @switch(%from: !riscv.cpu, %to: !riscv.cpu, %seq: !zel.sequence) {
  %r = zel.randomize_sequence %seq
  zel.embed_sequence %r
}
zel.target @T : !zel.dict<> {
  %sw = zel.get_sequence @switch : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
  zel.context_switch #zel.default_context<!riscv.cpu> -> #riscv.cpu<1>, %sw : !zel.sequence<!riscv.cpu, !riscv.cpu, !zel.sequence>
}
zel.test @t() {
  %cpu = zel.constant #riscv.cpu<1>
  %work = zel.get_sequence @work : !zel.sequence
  %r = zel.randomize_sequence %work
  %w = zel.get_sequence @wrapper : !zel.sequence<!zel.randomized_sequence>
  %wr = zel.substitute_sequence %w(%r) : !zel.sequence<!zel.randomized_sequence>
  zel.on_context %cpu, %wr : !riscv.cpu
}
