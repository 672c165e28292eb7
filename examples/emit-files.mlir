// Two output files: one for a test, one that is still empty.
emit.file "out/test0.s" {
  emit.ref @test0
}
emit.file "out/empty.s" {
}
