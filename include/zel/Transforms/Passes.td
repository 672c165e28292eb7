#ifndef ZEL_TRANSFORMS_PASSES_TD
#define ZEL_TRANSFORMS_PASSES_TD

include "mlir/Pass/PassBase.td"

def ElaborationPass : Pass<"zel-elaborate", "mlir::ModuleOp"> {
  let summary = "elaborate the randomization parts";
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
  let dependentDialects = ["vaskor::zel::ZelDialect"];
}

def EmitZelISAAssemblyPass
    : Pass<"zel-emit-isa-assembly", "vaskor::emit::FileOp"> {
  let summary = "emits the instructions in a format understood by assemblers";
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
  let statistics = [
    Statistic<"numRegistersSpilled", "num-registers-spilled",
              "Number of registers spilled to the stack.">,
  ];
}

def MemoryAllocationPass
    : Pass<"zel-memory-allocation", "vaskor::zel::TestOp"> {
  let summary = "lower memories to immediates or labels";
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
  let statistics = [
    Statistic<"numLabelsLowered", "num-labels-lowered",
              "Number of unique labels lowered to regular label declarations.">,
  ];
}

def MaterializeConstraintsPass : Pass<"zel-materialize-constraints"> {
  let summary = "materialize implicit constraints";
}

def UniqueValidateOpsPass : Pass<"zel-unique-validate"> {
  let summary = "compute unique IDs for validate operations";
}

def EmbedValidationValuesPass
    : Pass<"zel-embed-validation-values", "mlir::ModuleOp"> {
  let summary = "lower validate operations to the externally provided values";
  let options = [
    Option<"filename", "filename", "std::string", /*default=*/"",
           "The file with the validation values.">,
  ];
}

def LowerValidateToLabelsPass : Pass<"zel-lower-validate-to-labels"> {
  let summary = "lower validation operations to intrinsic labels";
}

def PrintTestNamesPass : Pass<"zel-print-test-names", "mlir::ModuleOp"> {
  let summary = "print the names of all tests to the given file";
  let options = [
    Option<"filename", "filename", "std::string", /*default=*/"\"-\"",
           "The file to print the test names to.">,
  ];
}

#endif // ZEL_TRANSFORMS_PASSES_TD
