zel.test @t() {
  zel.embed_sequenc