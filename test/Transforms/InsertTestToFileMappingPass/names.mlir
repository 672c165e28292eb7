// RUN: zel-opt %s --zel-insert-test-to-file-mapping="split-output=true path=out" --verify-diagnostics

// With split output a test name becomes a file name. A name with a path
// separator would put the file outside the directory (an absolute one would
// even replace it): such tests are refused before any file is created.

zel.test @fine() {
}
// expected-error @below {{test name 'a/b' cannot be used as a file name}}
zel.test @"a/b"() {
}
// expected-error @below {{test name '/abs' cannot be used as a file name}}
zel.test @"/abs"() {
}
