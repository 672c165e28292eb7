//===- zel-fuzz.cpp - libFuzzer target over the parser and the passes -----===//
//
// Each input is zel IR text. It is parsed and verified, then taken through
// the passes that turn a module into assembler files: elaboration (with a
// seed computed from the input), sequence inlining, dead-sequence removal,
// one file per test, test inlining and the assembly emitter. Every file the
// emitter writes lies in a private temporary directory that is emptied after
// each input; file operations that the input itself holds are renamed into it
// first. Diagnostics are expected and dropped: only crashes, sanitizer
// reports and files outside the directory are findings.
//
//===----------------------------------------------------------------------===//

#include "zel/InitAllDialects.h"
#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlow.h"
#include "mlir/Dialect/Index/IR/IndexDialect.h"
#include "mlir/Dialect/SCF/IR/SCF.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/DialectRegistry.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"
#include "mlir/Transforms/Passes.h"

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace mlir;

namespace {

/// The private output directory of this process.
std::string &outputDirectory() {
  static std::string directory;
  return directory;
}

void removeOutputDirectory() {
  if (!outputDirectory().empty())
    (void)llvm::sys::fs::remove_directories(outputDirectory());
}

void fail(const llvm::Twine &message) {
  llvm::errs() << "zel-fuzz: " << message << "\n";
  abort();
}

/// The elaboration seed of an input: the 32-bit FNV-1a hash of its bytes, so
/// that every input, and every mutation of it, draws its own random choices.
/// fuzz/replay --seed FILE prints the same number.
unsigned seedOf(llvm::StringRef input) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : input) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

/// Whether `name` lies directly in `directory`.
bool isInside(llvm::StringRef name, llvm::StringRef directory) {
  llvm::StringRef parent = llvm::sys::path::parent_path(name);
  llvm::StringRef file = llvm::sys::path::filename(name);
  return parent == directory && !file.empty() && file != "." &&
         file != ".." && !file.contains('\0');
}

} // namespace

/// With the uninstrumented MLIR libraries, AddressSanitizer reports a false
/// use-after-poison in Dialect::addType at start-up; switched off here so
/// that the target also runs by hand (inputs as arguments) without it.
extern "C" const char *__asan_default_options() {
  return "allow_user_poisoning=0";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  llvm::SmallString<128> directory;
  if (std::error_code ec =
          llvm::sys::fs::createUniqueDirectory("zel-fuzz", directory))
    fail("cannot create the output directory: " + ec.message());
  outputDirectory() = std::string(directory);
  std::atexit(removeOutputDirectory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  llvm::StringRef input(reinterpret_cast<const char *>(data), size);
  const std::string &directory = outputDirectory();

  DialectRegistry registry;
  vaskor::registerAllDialects(registry);
  MLIRContext context(registry, MLIRContext::Threading::DISABLED);
  // Diagnostics are the expected answer to most inputs.
  ScopedDiagnosticHandler dropDiagnostics(&context,
                                          [](Diagnostic &) { return success(); });

  // The lexer expects the buffer to end with a NUL byte, as files read by the
  // driver do; the fuzzer's data does not.
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(
      llvm::MemoryBuffer::getMemBufferCopy(input, "input"), llvm::SMLoc());
  OwningOpRef<ModuleOp> module = parseSourceFile<ModuleOp>(sourceMgr, &context);
  if (!module)
    return 0;

  // Files the input names itself go into the directory as well.
  unsigned fileNumber = 0;
  module->walk([&](vaskor::emit::FileOp file) {
    llvm::SmallString<128> name(directory);
    llvm::sys::path::append(name, "input-" + llvm::Twine(fileNumber++) + ".s");
    file.setFileName(name);
  });

  PassManager prepare(&context);
  vaskor::zel::ElaborationPassOptions elaboration;
  elaboration.seed = seedOf(input);
  prepare.addPass(vaskor::zel::createElaborationPass(elaboration));
  prepare.addPass(vaskor::zel::createInlineSequencesPass());
  prepare.addPass(createSymbolDCEPass());
  vaskor::zel::InsertTestToFileMappingPassOptions mapping;
  mapping.splitOutput = true;
  mapping.path = directory;
  prepare.addPass(vaskor::zel::createInsertTestToFileMappingPass(mapping));
  prepare.addPass(vaskor::zel::createSimpleTestInlinerPass());

  if (succeeded(prepare.run(*module))) {
    module->walk([&](vaskor::emit::FileOp file) {
      if (!isInside(file.getFileName(), directory))
        fail("a file would be written outside the output directory: '" +
             file.getFileName() + "'");
    });
    PassManager emit(&context);
    vaskor::zel::EmitZelISAAssemblyPassOptions emitter;
    emitter.unsupportedInstructions = {"riscv.mul", "riscv.lui"};
    emit.addNestedPass<vaskor::emit::FileOp>(
        vaskor::zel::createEmitZelISAAssemblyPass(emitter));
    (void)emit.run(*module);
  }

  // Empty the directory for the next input.
  std::error_code ec;
  for (llvm::sys::fs::directory_iterator it(directory, ec), end;
       !ec && it != end; it.increment(ec))
    (void)llvm::sys::fs::remove(it->path());
  return 0;
}
