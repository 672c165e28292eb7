// RUN: zel-opt %s --split-input-file --verify-diagnostics

// expected-error @below {{'emit.file' op requires attribute 'fileName'}}
"emit.file"() ({
^bb0:
}) : () -> ()

// -----

// expected-error @below {{'emit.ref' op requires attribute 'target'}}
"emit.ref"() : () -> ()
