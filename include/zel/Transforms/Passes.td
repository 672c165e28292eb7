#ifndef ZEL_TRANSFORMS_PASSES_TD
#define ZEL_TRANSFORMS_PASSES_TD

include "mlir/Pass/PassBase.td"

def ElaborationPass : Pass<"zel-elaborate", "mlir::ModuleOp"> {
  let summary = "elaborate the randomization parts";
  let description = [{
    Binds every test to each target that offers the entries its dictionary
    type asks for, as a copy named `<test>_<target>`, and removes the test
    (unmatched tests too, unless "delete-unmatched-tests" is false). It then
    interprets every target and test body: bags, sets, arrays, tuples, random
    numbers, random scopes, loops, conditionals and sequence randomizations are
    evaluated with random draws seeded from "seed", and what stays in the output
    (instructions, labels, embeddings, ...) gets its operands rebuilt as plain
    IR. Every embedded randomized sequence becomes a new sequence of its own.
    The same input and seed give the same output.

    ```
    zel-opt in.mlir --zel-elaborate=seed=3
    ```
  }];
  let dependentDialects = ["mlir::index::IndexDialect"];
  let options = [
    Option<"seed", "seed", "unsigned", /*default=*/"0",
           "The seed for any RNG constructs used in the pass.">,
    Option<"deleteUnmatchedTests", "delete-unmatched-tests", "bool",
           /*default=*/"true",
           "Delete tests that could not be matched with a target.">,
  ];
}

def InlineSequencesPass : Pass<"zel-inline-sequences", "mlir::ModuleOp"> {
  let summary = "inline and interleave sequences";
  let description = [{
    Replaces every embedding of a randomized sequence in a test by a copy of
    the sequence body, with the bound arguments substituted, and interleaves
    sequences batch by batch where asked. The sequences themselves stay;
    symbol DCE removes those no longer referenced.

    ```
    zel-opt in.mlir --zel-elaborate --zel-inline-sequences=fail-on-remaining=true
    ```
  }];
  let options = [
    Option<"failOnRemaining", "fail-on-remaining", "bool", /*default=*/"false",
           "Fail if there are remaining 'zel.sequence' operations after inlining.">,
  ];
  let statistics = [
    Statistic<"numSequencesInlined", "num-sequences-inlined",
              "Number of sequences inlined into another sequence or test.">,
    Statistic<"numSequencesInterleaved", "num-sequences-interleaved",
              "Number of sequences interleaved with another sequence.">,
  ];
}

def InsertTestToFileMappingPass
    : Pass<"zel-insert-test-to-file-mapping", "mlir::ModuleOp"> {
  let summary = "insert Emit dialect ops to prepare for emission";
  let description = [{
    Adds one `emit.file` per output file and, inside it, an `emit.ref` to each
    test that goes there: every test into the file "path" (or standard error
    when it is empty), or, with "split-output", one file `<test>.s` per test in
    the directory "path". The tests are left unchanged.

    ```
    zel-opt in.mlir --zel-insert-test-to-file-mapping="split-output=true path=out"
    ```
  }];
  let dependentDialects = ["vaskor::emit::EmitDialect"];
  let options = [
    Option<"splitOutput", "split-output", "bool", /*default=*/"false",
           "If 'true' emits one file per 'zel.test' in the IR. The name of the "
           "file matches the test name and is placed in 'path'. Otherwise, path "
           "is interpreted as the full file path including filename.">,
    Option<"path", "path", "std::string", /*default=*/"",
           "The directory or file path in which the output files should be "
           "created. If empty is is emitted to stderr (not allowed if "
           "'split-output' is set to 'true')">,
  ];
}

def SimpleTestInlinerPass : Pass<"zel-simple-test-inliner", "mlir::ModuleOp"> {
  let summary = "inline test contents";
  let description = [{
    Wraps the body of every `emit.file` into one text segment and replaces
    each `emit.ref` in it by a copy of the referenced test's body between two
    comments, then removes all targets and tests from the module.

    ```
    zel-opt in.mlir --zel-insert-test-to-file-mapping --zel-simple-test-inliner
    ```
  }];
  let dependentDialects = ["vaskor::zel::ZelDialect"];
}

def EmitZelISAAssemblyPass
    : Pass<"zel-emit-isa-assembly", "vaskor::emit::FileOp"> {
  let summary = "emits the instructions in a format understood by assemblers";
  let description = [{
    Writes each `emit.file` as assembler source text: instructions print
    themselves, labels, comments, reserved space and string data are formatted
    here. Instructions named in "unsupported-instructions" or, separated by
    commas, in "unsupported-instructions-file" are written as their encoding
    in a `.word` directive, after their assembly form as a comment.

    ```
    zel-opt in.mlir --pass-pipeline="builtin.module(emit.file(zel-emit-isa-assembly{unsupported-instructions=riscv.mul}))"
    ```
  }];
  let options = [
    Option<"unsupportedInstructionsFile", "unsupported-instructions-file",
           "std::string", /*default=*/"",
           "An absolute path to a file with a list of instruction names not "
           "supported by the assembler.">,
    ListOption<"unsupportedInstructions", "unsupported-instructions",
               "std::string",
               "A list of ISA instruction names not supported by the assembler.">,
  ];
}

def LinearScanRegisterAllocationPass
    : Pass<"zel-linear-scan-register-allocation"> {
  let summary = "simple linear scan register allocation for ZEL";
  let description = [{
    Gives every virtual register that an instruction uses a concrete register:
    a greedy, first-fit linear scan over the live ranges in a block, taking for
    each the first allowed register that is free over its live range and that
    satisfies every constraint that depends on it. It never spills.

    ```
    zel-opt in.mlir --zel-linear-scan-register-allocation
    ```
  }];
  let statistics = [
    Statistic<"numRegistersSpilled", "num-registers-spilled",
              "Number of registers spilled to the stack.">,
  ];
}

def MemoryAllocationPass
    : Pass<"zel-memory-allocation", "vaskor::zel::TestOp"> {
  let summary = "lower memories to immediates or labels";
  let description = [{
    Gives every memory that a test allocates from one of its target's memory
    blocks a start address: a bump pointer per block, in program order, with
    each memory aligned as asked. A memory may end exactly at the block's end
    address. Each allocation becomes an immediate constant holding the address.

    ```
    zel-opt in.mlir --pass-pipeline="builtin.module(zel.test(zel-memory-allocation))"
    ```
  }];
  let options = [
    Option<"useImmediates", "use-immediates", "bool", /*default=*/"true",
           "Whether the pass should lower memories to immediates instead of "
           "labels.">,
  ];
  let statistics = [
    Statistic<"numMemoriesAllocated", "num-memories-allocated",
              "Number of memories allocated from memory blocks.">,
  ];
}

def LowerUniqueLabelsPass : Pass<"zel-lower-unique-labels"> {
  let summary = "lower label_unique_decl to label_decl operations";
  let description = [{
    Replaces every unique label declaration by a label constant whose name
    starts with the declared prefix and collides with no other label of the
    operation the pass runs on.

    ```
    zel-opt in.mlir --zel-lower-unique-labels
    ```
  }];
  let statistics = [
    Statistic<"numLabelsLowered", "num-labels-lowered",
              "Number of unique labels lowered to regular label declarations.">,
  ];
}

def MaterializeConstraintsPass : Pass<"zel-materialize-constraints"> {
  let summary = "materialize implicit constraints";
  let description = [{
    Asks every operation that carries a constraint only implicitly to build
    the IR that makes it explicit, and replaces the operation by it.

    ```
    zel-opt in.mlir --zel-materialize-constraints
    ```
  }];
}

def UniqueValidateOpsPass : Pass<"zel-unique-validate"> {
  let summary = "compute unique IDs for validate operations";
  let description = [{
    Keeps the IDs that validate operations carry and gives every validate
    operation without one a fresh ID, unique within the operation the pass runs
    on.

    ```
    zel-opt in.mlir --zel-unique-validate
    ```
  }];
}

def EmbedValidationValuesPass
    : Pass<"zel-embed-validation-values", "mlir::ModuleOp"> {
  let summary = "lower validate operations to the externally provided values";
  let description = [{
    Reads `ID=value` lines from "filename" and replaces every validate
    operation whose ID has a value there by a constant holding that value.

    ```
    zel-opt in.mlir --zel-embed-validation-values=filename=values.txt
    ```
  }];
  let options = [
    Option<"filename", "filename", "std::string", /*default=*/"",
           "The file with the validation values.">,
  ];
}

def LowerValidateToLabelsPass : Pass<"zel-lower-validate-to-labels"> {
  let summary = "lower validation operations to intrinsic labels";
  let description = [{
    Turns every validate operation into a global label whose name encodes the
    register and the ID, so that the value can be read where the label is
    reached when the program runs; the results of the validate operation are
    replaced by their defaults.

    ```
    zel-opt in.mlir --zel-lower-validate-to-labels
    ```
  }];
}

def PrintTestNamesPass : Pass<"zel-print-test-names", "mlir::ModuleOp"> {
  let summary = "print the names of all tests to the given file";
  let description = [{
    Writes one line per test to "filename" (standard output by default),
    pairing the test's symbol name with its template name. The IR is not
    changed.

    ```
    zel-opt in.mlir --zel-elaborate --zel-print-test-names=filename=tests.txt
    ```
  }];
  let options = [
    Option<"filename", "filename", "std::string", /*default=*/"\"-\"",
           "The file to print the test names to.">,
  ];
}

#endif // ZEL_TRANSFORMS_PASSES_TD
