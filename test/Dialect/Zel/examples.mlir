// The syntax tour in examples/ stays valid and round-trips.
// RUN: zel-opt %zel_src_root/examples/zel-syntax.mlir -o %t
// RUN: zel-opt %t | diff %t -
