// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true path=out" --verify-diagnostics

// With split output a test name becomes a file name. A name with a path
// separator would put the file outside the directory (an absolute one would
// even replace it), and one with a NUL byte would be cut short by the system,
// so that both tests below would write the same file: such tests are refused
// before any file is created.

zel.test @fine() {
}
// expected-error @below {{test name 'a/b' cannot be used as a file name}}
zel.test @"a/b"() {
}
// expected-error @below {{test name '/abs' cannot be used as a file name}}
zel.test @"/abs"() {
}
// expected-error @below {{test name 'a\00x' cannot be used as a file name}}
zel.test @"a\00x"() {
}
// expected-error @below {{test name 'a\00y' cannot be used as a file name}}
zel.test @"a\00y"() {
}
