//===- zel-gen.cpp - generate tests for many seeds ------------------------===//
//
// Runs the randomization and emission pipelines on one input module for every
// seed of a range, in parallel, and writes one directory per seed:
//
//   DIR/<seed>/<test>.s     one assembler file per test
//   DIR/<seed>/tests.txt    "<symbol>,<template>" per test
//   DIR/<seed>/errors.txt   the diagnostics of a seed that failed
//   DIR/manifest.json       input hash, options, and per seed its tests,
//                           instruction counts, file hashes and status
//
// Seeds run in worker processes, one chunk of seeds after the other in each.
// Every seed gets its own MLIRContext with threading disabled, so what a seed
// produces depends on nothing but the input, the options and the seed. The
// module goes from one pipeline to the next in memory.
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

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Transforms/Passes.h"
#include "zel/Transforms/Pipelines.h"

#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/ADT/StringMap.h"
#include "llvm/Support/CommandLine.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/FormatVariadic.h"
#include "llvm/Support/InitLLVM.h"
#include "llvm/Support/JSON.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/PrettyStackTrace.h"
#include "llvm/Support/Process.h"
#include "llvm/Support/Program.h"
#include "llvm/Support/SHA256.h"
#include "llvm/Support/SourceMgr.h"
#include "llvm/Support/Threading.h"
#include "llvm/Support/WithColor.h"
#include "llvm/Support/raw_ostream.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef ZEL_GEN_VERSION
#define ZEL_GEN_VERSION "unknown"
#endif

using namespace mlir;
using namespace vaskor;
namespace cl = llvm::cl;
namespace fs = llvm::sys::fs;
namespace path = llvm::sys::path;

/// Version of the manifest layout; a reader refuses other versions.
static constexpr int64_t kManifestFormat = 1;
static constexpr llvm::StringLiteral kAssembler = "riscv64-linux-gnu-as";
static constexpr llvm::StringLiteral kAssemblerArch = "-march=rv64im_zicsr";

//===----------------------------------------------------------------------===//
// Command line
//===----------------------------------------------------------------------===//

static cl::OptionCategory genCategory("zel-gen options");

static cl::list<std::string>
    positionals(cl::Positional,
                cl::desc("<input.mlir> | <seed> with --reproduce"),
                cl::cat(genCategory));
static cl::opt<std::string> outputDir("o", cl::desc("Output directory"),
                                      cl::value_desc("dir"),
                                      cl::cat(genCategory));
static cl::opt<std::string> seedArg("seed",
                                    cl::desc("Run one seed (default 0)"),
                                    cl::value_desc("n"), cl::cat(genCategory));
static cl::opt<std::string>
    seedsArg("seeds",
             cl::desc("Run every seed from first to last, both included"),
             cl::value_desc("first..last"), cl::cat(genCategory));
static cl::opt<std::string> shardArg(
    "shard",
    cl::desc("Run only the index-th of count equal slices of the seeds "
             "(index from 0)"),
    cl::value_desc("index/count"), cl::cat(genCategory));
static cl::opt<unsigned> jobsArg(
    "j", cl::desc("Seeds run in parallel (default: the number of cores)"),
    cl::value_desc("jobs"), cl::init(0), cl::Prefix, cl::cat(genCategory));
static cl::opt<bool> memoriesAsImmediates(
    "memories-as-immediates",
    cl::desc("Lower memories to immediates instead of labels."), cl::init(true),
    cl::cat(genCategory));
static cl::opt<bool> materializeConstraints(
    "materialize-constraints",
    cl::desc("Materialize implicit constraints before emission"),
    cl::cat(genCategory));
static cl::opt<std::string> validationValues(
    "validation-values",
    cl::desc("Embed validation values from this file before emission; "
             "'{seed}' in the name is replaced by the seed"),
    cl::value_desc("file"), cl::cat(genCategory));
static cl::opt<bool>
    assemble("assemble",
             cl::desc("Check every file with riscv64-linux-gnu-as; a file it "
                      "rejects fails its seed"),
             cl::cat(genCategory));
static cl::opt<bool> verifyEach(
    "verify-each",
    cl::desc("Verify the IR after every pass (slower; the input is always "
             "verified once)"),
    cl::cat(genCategory));
static cl::opt<bool>
    force("force", cl::desc("Replace an earlier run in the output directory"),
          cl::cat(genCategory));
static cl::opt<std::string> reproduceDir(
    "reproduce",
    cl::desc("Run one seed of the run in this directory again, with the input "
             "and options its manifest records, and compare the bytes"),
    cl::value_desc("dir"), cl::cat(genCategory));
static cl::opt<bool> listSeeds(
    "list-seeds",
    cl::desc(
        "Print the seeds this invocation would run, one per line, and exit"),
    cl::cat(genCategory));

namespace {

/// Options that decide what a seed produces; recorded in the manifest.
struct GenOptions {
  bool memoriesAsImmediates = true;
  bool materializeConstraints = false;
  /// Absolute name of the validation values file, possibly with "{seed}".
  std::string validationValues;
  bool assemble = false;
};

/// A contiguous range of seeds, `count` of them from `first`.
struct SeedRange {
  uint32_t first = 0;
  uint64_t count = 1;
};

struct TestRecord {
  std::string name, templateName;
  /// Set once the file is written: relative to the output directory.
  std::string file, sha256;
  uint64_t instructions = 0;
};

struct SeedResult {
  uint32_t seed = 0;
  bool ok = false;
  /// Where a failed seed stopped: parse, randomization, emission, assemble,
  /// output.
  std::string stage;
  std::vector<TestRecord> tests;
  std::string testNamesSha256;
  std::string validationValuesFile, validationValuesSha256;
  uint64_t instructions = 0;
};

} // namespace

static void error(const llvm::Twine &message) {
  llvm::WithColor::error(llvm::errs(), "zel-gen") << message << "\n";
}

static std::string sha256Hex(llvm::StringRef data) {
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(data.data(), data.size(), hash, &size, EVP_sha256(),
                  nullptr)) {
    // Not expected with the built-in provider; the portable digest gives
    // the same bytes.
    auto portable = llvm::SHA256::hash(llvm::arrayRefFromStringRef(data));
    return llvm::toHex(portable, /*LowerCase=*/true);
  }
  return llvm::toHex(llvm::ArrayRef<uint8_t>(hash, size), /*LowerCase=*/true);
}

/// A decimal number from 0 to 2^32-1.
static std::optional<uint32_t> parseU32(llvm::StringRef text) {
  if (text.empty() || !llvm::all_of(text, llvm::isDigit))
    return std::nullopt;
  uint64_t value;
  if (text.getAsInteger(10, value) || value > UINT32_MAX)
    return std::nullopt;
  return static_cast<uint32_t>(value);
}

static std::optional<SeedRange> parseSeeds() {
  if (seedArg.getNumOccurrences() && seedsArg.getNumOccurrences()) {
    error("--seed and --seeds cannot be used together");
    return std::nullopt;
  }
  if (seedsArg.getNumOccurrences()) {
    auto [firstText, lastText] = llvm::StringRef(seedsArg).split("..");
    std::optional<uint32_t> first = parseU32(firstText);
    std::optional<uint32_t> last = parseU32(lastText);
    if (!llvm::StringRef(seedsArg).contains("..") || !first || !last) {
      error("invalid seed range '" + seedsArg +
            "': expected FIRST..LAST, two numbers from 0 to 4294967295 "
            "(both included)");
      return std::nullopt;
    }
    if (*last < *first) {
      error("seed range '" + seedsArg +
            "' is empty: the last seed is less than the first");
      return std::nullopt;
    }
    return SeedRange{*first, uint64_t(*last) - *first + 1};
  }
  if (seedArg.getNumOccurrences()) {
    std::optional<uint32_t> seed = parseU32(seedArg);
    if (!seed) {
      error("invalid seed '" + seedArg +
            "': expected a number from 0 to 4294967295");
      return std::nullopt;
    }
    return SeedRange{*seed, 1};
  }
  return SeedRange{0, 1};
}

/// The index-th of count slices of `range`: slice i holds the seeds from
/// first + floor(i * n / count) up to, not including, first + floor((i + 1) *
/// n / count). Slices differ in size by at most one and cover every seed of
/// the range exactly once. The products stay below 2^64: count and i + 1 are
/// below 2^32 and n is at most 2^32.
static SeedRange shardOf(SeedRange range, uint32_t index, uint32_t count) {
  uint64_t begin = uint64_t(index) * range.count / count;
  uint64_t end = (uint64_t(index) + 1) * range.count / count;
  return SeedRange{static_cast<uint32_t>(range.first + begin), end - begin};
}

static bool parseShard(std::optional<std::pair<uint32_t, uint32_t>> &shard) {
  if (!shardArg.getNumOccurrences())
    return true;
  auto [indexText, countText] = llvm::StringRef(shardArg).split('/');
  std::optional<uint32_t> index = parseU32(indexText);
  std::optional<uint32_t> count = parseU32(countText);
  if (!llvm::StringRef(shardArg).contains('/') || !index || !count) {
    error("invalid shard '" + shardArg +
          "': expected INDEX/COUNT, e.g. 0/4 for the first of four");
    return false;
  }
  if (*count == 0) {
    error("invalid shard '" + shardArg + "': the count must be at least 1");
    return false;
  }
  if (*index >= *count) {
    error("shard '" + shardArg + "' is out of range: with " +
          llvm::Twine(*count) + " shards the index goes from 0 to " +
          llvm::Twine(*count - 1));
    return false;
  }
  shard = std::make_pair(*index, *count);
  return true;
}

//===----------------------------------------------------------------------===//
// Output directory
//===----------------------------------------------------------------------===//

static bool isSeedDirName(llvm::StringRef name) {
  return parseU32(name).has_value();
}

/// Makes `dir` an empty directory for a new run. A missing directory is
/// created; an empty one is used. A directory with content is refused unless
/// `--force` is given, and even then only when everything in it is what a run
/// writes (seed directories and the manifest): files of anyone else are never
/// removed.
static bool prepareOutputDir(llvm::StringRef dir) {
  fs::file_status status;
  if (std::error_code ec = fs::status(dir, status);
      ec && ec != std::errc::no_such_file_or_directory) {
    error("cannot use output directory '" + dir + "': " + ec.message());
    return false;
  }
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      error("output path '" + dir + "' exists and is not a directory");
      return false;
    }
    std::vector<std::string> seedDirs;
    bool hasManifest = false, empty = true;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; it != end && !ec;
         it.increment(ec)) {
      empty = false;
      llvm::StringRef name = path::filename(it->path());
      if ((name == "manifest.json" || name == "manifest.json.tmp") &&
          it->type() != fs::file_type::directory_file) {
        hasManifest = true;
        continue;
      }
      if (isSeedDirName(name) && it->type() == fs::file_type::directory_file) {
        seedDirs.push_back(it->path());
        continue;
      }
      if (force) {
        error("output directory '" + dir + "' holds '" + name +
              "', which zel-gen does not write: not replacing it");
        return false;
      }
    }
    if (ec) {
      error("cannot read output directory '" + dir + "': " + ec.message());
      return false;
    }
    if (!empty && !force) {
      error("output directory '" + dir +
            "' is not empty: use --force to replace the earlier run in it");
      return false;
    }
    if (hasManifest)
      for (llvm::StringRef name : {"manifest.json", "manifest.json.tmp"}) {
        llvm::SmallString<256> manifest(dir);
        path::append(manifest, name);
        if ((ec = fs::remove(manifest))) {
          error("cannot remove '" + manifest + "': " + ec.message());
          return false;
        }
      }
    for (const std::string &seedDir : seedDirs)
      if ((ec = fs::remove_directories(seedDir))) {
        error("cannot remove '" + seedDir + "': " + ec.message());
        return false;
      }
    return true;
  }
  if (std::error_code ec = fs::create_directories(dir)) {
    error("cannot create output directory '" + dir + "': " + ec.message());
    return false;
  }
  return true;
}

static bool writeFile(llvm::StringRef name, llvm::StringRef content,
                      std::string &problem) {
  std::error_code ec;
  llvm::raw_fd_ostream os(name, ec, fs::OF_None);
  if (!ec) {
    os << content;
    os.close();
    ec = os.error();
    os.clear_error();
  }
  if (ec) {
    problem = ("cannot write '" + name + "': " + ec.message()).str();
    return false;
  }
  return true;
}

//===----------------------------------------------------------------------===//
// One seed
//===----------------------------------------------------------------------===//

namespace {

/// What every seed shares, read-only.
struct RunInput {
  const DialectRegistry *registry;
  /// The input text, its name for diagnostics.
  const llvm::MemoryBuffer *buffer;
  std::string outDir;
  GenOptions options;
  /// Full name of the assembler, when --assemble is given.
  std::string assembler;
  /// Verify after every pass. Off by default: the input is verified once
  /// when it is read, and on a module of millions of operations each
  /// verification costs about as much as a pass.
  bool verifyEach = false;
};

class SeedRunner {
public:
  SeedRunner(const RunInput &input, uint32_t seed)
      : input(input),
        context(*input.registry, MLIRContext::Threading::DISABLED),
        diagOS(diagnostics) {
    result.seed = seed;
    seedDirName = std::to_string(seed);
    seedDir = input.outDir;
    path::append(seedDir, seedDirName);
  }

  SeedResult run();

private:
  bool runPipelines(ModuleOp module);
  bool collectTests(ModuleOp module);
  bool recordFiles(ModuleOp module);
  bool assembleFiles();
  void fail(llvm::StringRef stage) {
    result.ok = false;
    if (result.stage.empty())
      result.stage = stage.str();
  }
  void problem(const llvm::Twine &text) { diagOS << text << "\n"; }

  const RunInput &input;
  MLIRContext context;
  /// The seed's module; lives as long as the runner, so that a worker can
  /// leave it to the end of the process instead of tearing it down.
  OwningOpRef<ModuleOp> module;
  std::string diagnostics;
  llvm::raw_string_ostream diagOS;
  std::string seedDirName;
  llvm::SmallString<256> seedDir;
  SeedResult result;
};

} // namespace

bool SeedRunner::runPipelines(ModuleOp module) {
  PassManager randomization(&context, ModuleOp::getOperationName());
  PassManager emission(&context, ModuleOp::getOperationName());
  randomization.enableVerifier(input.verifyEach);
  emission.enableVerifier(input.verifyEach);
  std::string valuesFile;
  {
    zel::RandomizationPipelineOptions randomizationOptions;
    randomizationOptions.seed = result.seed;
    randomizationOptions.memoriesAsImmediates =
        input.options.memoriesAsImmediates;
    zel::populateRandomizationPipeline(randomization, randomizationOptions);
    // Validate IDs are given per module, not per file, so that one values
    // file serves every test of a seed; the emission pipeline keeps them.
    randomization.addPass(zel::createUniqueValidateOpsPass());
    if (!input.options.validationValues.empty()) {
      valuesFile = input.options.validationValues;
      for (size_t pos; (pos = valuesFile.find("{seed}")) != std::string::npos;)
        valuesFile.replace(pos, 6, seedDirName);
      zel::EmbedValidationValuesPassOptions embedOptions;
      embedOptions.filename = valuesFile;
      randomization.addPass(zel::createEmbedValidationValuesPass(embedOptions));
    }
    if (input.options.materializeConstraints)
      randomization.addPass(zel::createMaterializeConstraintsPass());

    zel::EmissionPipelineOptions emissionOptions;
    emissionOptions.splitOutput = true;
    emissionOptions.path = std::string(seedDir);
    zel::populateEmissionPipeline(emission, emissionOptions);
  }

  if (!valuesFile.empty()) {
    result.validationValuesFile = valuesFile;
    if (auto buffer = llvm::MemoryBuffer::getFile(valuesFile))
      result.validationValuesSha256 = sha256Hex((*buffer)->getBuffer());
  }

  if (failed(randomization.run(module))) {
    fail("randomization");
    return false;
  }
  if (!collectTests(module))
    return false;
  if (failed(emission.run(module))) {
    fail("emission");
    // Files of a failed emission may be cut short: remove them, so that every
    // .s file in the output is complete.
    for (auto file : module.getOps<emit::FileOp>())
      (void)fs::remove(file.getFileName());
    return false;
  }
  return recordFiles(module);
}

/// Lists the tests after randomization and writes tests.txt. A test's symbol
/// names its file, so it must be a plain file name.
bool SeedRunner::collectTests(ModuleOp module) {
  std::string list;
  bool ok = true;
  for (auto test : module.getOps<zel::TestOp>()) {
    llvm::StringRef name = test.getSymName();
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(llvm::StringRef("/\\\0", 3)) !=
            llvm::StringRef::npos) {
      // At the test's location, without the whole test printed as a note.
      emitError(test.getLoc(), "test name '")
          << name << "' cannot be used as a file name in the output directory";
      ok = false;
      continue;
    }
    TestRecord record;
    record.name = name.str();
    record.templateName = test.getTemplateName().str();
    list += record.name + "," + record.templateName + "\n";
    result.tests.push_back(std::move(record));
  }
  if (!ok) {
    fail("output");
    return false;
  }
  llvm::SmallString<256> listFile(seedDir);
  path::append(listFile, "tests.txt");
  std::string why;
  if (!writeFile(listFile, list, why)) {
    problem(why);
    fail("output");
    return false;
  }
  result.testNamesSha256 = sha256Hex(list);
  return true;
}

/// Records, per file, the instruction count and the hash of what was written.
bool SeedRunner::recordFiles(ModuleOp module) {
  llvm::StringMap<TestRecord *> byName;
  for (TestRecord &test : result.tests)
    byName[test.name] = &test;
  for (auto file : module.getOps<emit::FileOp>()) {
    llvm::StringRef fileName = file.getFileName();
    llvm::StringRef stem = path::stem(fileName);
    TestRecord *test = byName.lookup(stem);
    if (!test) {
      problem("output file '" + fileName + "' belongs to no test");
      fail("output");
      return false;
    }
    uint64_t count = 0;
    file.walk([&](zel::InstructionOpInterface) { ++count; });
    auto buffer = llvm::MemoryBuffer::getFile(fileName);
    if (!buffer) {
      problem("cannot read back '" + fileName +
              "': " + buffer.getError().message());
      fail("output");
      return false;
    }
    test->file = seedDirName + "/" + path::filename(fileName).str();
    test->sha256 = sha256Hex((*buffer)->getBuffer());
    test->instructions = count;
    result.instructions += count;
  }
  return true;
}

bool SeedRunner::assembleFiles() {
  bool ok = true;
  for (const TestRecord &test : result.tests) {
    if (test.file.empty())
      continue;
    llvm::SmallString<256> source(input.outDir);
    path::append(source, test.file);
    llvm::SmallString<128> object, log;
    if (std::error_code ec = fs::createTemporaryFile("zel-gen", "o", object)) {
      problem("cannot create a temporary file: " + ec.message());
      fail("assemble");
      return false;
    }
    if (std::error_code ec = fs::createTemporaryFile("zel-gen", "log", log)) {
      (void)fs::remove(object);
      problem("cannot create a temporary file: " + ec.message());
      fail("assemble");
      return false;
    }
    llvm::StringRef args[] = {input.assembler, kAssemblerArch, "-o", object,
                              source};
    std::optional<llvm::StringRef> redirects[] = {
        llvm::StringRef(), llvm::StringRef(log), llvm::StringRef(log)};
    std::string message;
    bool executionFailed = false;
    int status =
        llvm::sys::ExecuteAndWait(input.assembler, args, std::nullopt,
                                  redirects, 0, 0, &message, &executionFailed);
    std::string output;
    if (auto buffer = llvm::MemoryBuffer::getFile(log))
      output = (*buffer)->getBuffer().str();
    (void)fs::remove(object);
    (void)fs::remove(log);
    if (executionFailed || status != 0) {
      problem(llvm::formatv("{0} rejected {1} ({2}):", kAssembler, test.file,
                            executionFailed || status < 0
                                ? message
                                : "exit status " + std::to_string(status))
                  .str());
      diagOS << output;
      ok = false;
    }
  }
  if (!ok)
    fail("assemble");
  return ok;
}

SeedResult SeedRunner::run() {
  result.ok = true;
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(
      llvm::MemoryBuffer::getMemBuffer(input.buffer->getMemBufferRef(),
                                       /*RequiresNullTerminator=*/false),
      llvm::SMLoc());
  SourceMgrDiagnosticHandler handler(sourceMgr, &context, diagOS);

  if (std::error_code ec = fs::create_directories(seedDir)) {
    // Nowhere to put errors.txt: say it on standard error.
    llvm::errs() << "zel-gen: seed " << result.seed << ": cannot create '"
                 << seedDir << "': " << ec.message() << "\n";
    result.ok = false;
    result.stage = "output";
    return result;
  }

  // The same text was parsed and verified once before the run; verifying
  // each seed's copy again would find the same.
  module = parseSourceFile<ModuleOp>(
      sourceMgr, ParserConfig(&context, /*verifyAfterParse=*/false));
  if (!module)
    fail("parse");
  else if (runPipelines(*module) && !input.assembler.empty())
    assembleFiles();

  if (!result.ok) {
    llvm::SmallString<256> errorsFile(seedDir);
    path::append(errorsFile, "errors.txt");
    std::string why;
    if (!writeFile(errorsFile, diagnostics, why))
      llvm::errs() << "zel-gen: seed " << result.seed << ": " << why << "\n";
  }
  return result;
}

//===----------------------------------------------------------------------===//
// Manifest
//===----------------------------------------------------------------------===//

static llvm::json::Value toJSON(const SeedResult &seed) {
  llvm::json::Array tests;
  for (const TestRecord &test : seed.tests) {
    llvm::json::Object record{{"name", test.name},
                              {"template", test.templateName}};
    if (!test.file.empty()) {
      record["file"] = test.file;
      record["sha256"] = test.sha256;
      record["instructions"] = int64_t(test.instructions);
    }
    tests.push_back(std::move(record));
  }
  std::string dir = std::to_string(seed.seed);
  llvm::json::Object object{{"seed", int64_t(seed.seed)},
                            {"status", seed.ok ? "ok" : "failed"},
                            {"instructions", int64_t(seed.instructions)},
                            {"tests", std::move(tests)}};
  if (!seed.testNamesSha256.empty())
    object["test-names"] = llvm::json::Object{{"file", dir + "/tests.txt"},
                                              {"sha256", seed.testNamesSha256}};
  if (!seed.ok) {
    object["stage"] = seed.stage;
    object["errors"] = dir + "/errors.txt";
  }
  if (!seed.validationValuesFile.empty())
    object["validation-values"] =
        llvm::json::Object{{"file", seed.validationValuesFile},
                           {"sha256", seed.validationValuesSha256}};
  return object;
}

static std::optional<SeedResult> fromJSON(const llvm::json::Object &object) {
  SeedResult seed;
  std::optional<int64_t> number = object.getInteger("seed");
  std::optional<llvm::StringRef> status = object.getString("status");
  const llvm::json::Array *tests = object.getArray("tests");
  if (!number || *number < 0 || *number > UINT32_MAX || !status || !tests)
    return std::nullopt;
  seed.seed = static_cast<uint32_t>(*number);
  seed.ok = *status == "ok";
  seed.stage = object.getString("stage").value_or("").str();
  seed.instructions = object.getInteger("instructions").value_or(0);
  for (const llvm::json::Value &value : *tests) {
    const llvm::json::Object *test = value.getAsObject();
    if (!test)
      return std::nullopt;
    TestRecord record;
    record.name = test->getString("name").value_or("").str();
    record.templateName = test->getString("template").value_or("").str();
    record.file = test->getString("file").value_or("").str();
    record.sha256 = test->getString("sha256").value_or("").str();
    record.instructions = test->getInteger("instructions").value_or(0);
    seed.tests.push_back(std::move(record));
  }
  if (const llvm::json::Object *names = object.getObject("test-names"))
    seed.testNamesSha256 = names->getString("sha256").value_or("").str();
  if (const llvm::json::Object *values =
          object.getObject("validation-values")) {
    seed.validationValuesFile = values->getString("file").value_or("").str();
    seed.validationValuesSha256 =
        values->getString("sha256").value_or("").str();
  }
  return seed;
}

static bool writeManifest(llvm::StringRef outDir, llvm::StringRef inputPath,
                          llvm::StringRef inputSha256,
                          const GenOptions &options, const SeedRange &range,
                          std::optional<std::pair<uint32_t, uint32_t>> shard,
                          const std::vector<SeedResult> &results) {
  llvm::json::Object opts{
      {"memories-as-immediates", options.memoriesAsImmediates},
      {"materialize-constraints", options.materializeConstraints},
      {"assemble", options.assemble},
      {"seeds", llvm::json::Object{{"first", int64_t(range.first)},
                                   {"count", int64_t(range.count)}}}};
  if (!options.validationValues.empty())
    opts["validation-values"] = options.validationValues;
  if (shard)
    opts["shard"] = llvm::json::Object{{"index", int64_t(shard->first)},
                                       {"count", int64_t(shard->second)}};
  llvm::json::Array seeds;
  int64_t ok = 0, instructions = 0;
  for (const SeedResult &seed : results) {
    ok += seed.ok;
    instructions += seed.instructions;
    seeds.push_back(toJSON(seed));
  }
  llvm::json::Object manifest{
      {"format", kManifestFormat},
      {"tool", "zel-gen"},
      {"version", ZEL_GEN_VERSION},
      {"layout", "<seed>/<test>.s, <seed>/tests.txt, <seed>/errors.txt"},
      {"input",
       llvm::json::Object{{"file", inputPath}, {"sha256", inputSha256}}},
      {"options", std::move(opts)},
      {"seeds", std::move(seeds)},
      {"summary", llvm::json::Object{{"seeds", int64_t(results.size())},
                                     {"ok", ok},
                                     {"failed", int64_t(results.size()) - ok},
                                     {"instructions", instructions}}}};

  // Written under another name and renamed, so that a manifest is only ever
  // seen whole.
  llvm::SmallString<256> file(outDir), temp(outDir);
  path::append(file, "manifest.json");
  path::append(temp, "manifest.json.tmp");
  std::string text;
  llvm::raw_string_ostream os(text);
  os << llvm::formatv("{0:2}", llvm::json::Value(std::move(manifest))) << "\n";
  std::string why;
  if (!writeFile(temp, text, why)) {
    error(why);
    return false;
  }
  if (std::error_code ec = fs::rename(temp, file)) {
    error("cannot write '" + file + "': " + ec.message());
    return false;
  }
  return true;
}

//===----------------------------------------------------------------------===//
// The run
//===----------------------------------------------------------------------===//

static DialectRegistry makeRegistry() {
  DialectRegistry registry;
  vaskor::registerAllDialects(registry);
  return registry;
}

/// Prints "done/total seeds, rate, time left" in place on a terminal.
static void printProgress(size_t done, size_t total, double seconds) {
  double rate = seconds > 0 ? done / seconds : 0;
  std::string left =
      rate > 0 ? llvm::formatv("{0:f0} s left", (total - done) / rate).str()
               : std::string("");
  llvm::errs() << llvm::formatv("\r{0}/{1} seeds, {2:f1} seeds/s, {3}\x1b[K",
                                done, total, rate, left);
  llvm::errs().flush();
}

namespace {
/// One worker process and the chunk of seeds it runs, in order.
struct Worker {
  pid_t pid = -1;
  int fd = -1;
  /// Seeds of the chunk, as indices into the range, not yet reported.
  uint64_t next = 0, end = 0;
  std::string pending;
  /// The worker's standard error, where a crash report goes.
  std::string log;
};
} // namespace

/// Runs seeds `begin` to `end` (indices into the range) one after the other
/// and writes each result as one line of JSON to `fd`. Runs in a forked
/// worker.
[[noreturn]] static void runChunk(const RunInput &input, SeedRange range,
                                  uint64_t begin, uint64_t end, int fd) {
  llvm::raw_fd_ostream os(fd, /*shouldClose=*/true, /*unbuffered=*/true);
  for (uint64_t i = begin; i < end; ++i) {
    auto runner = std::make_unique<SeedRunner>(
        input, static_cast<uint32_t>(range.first + i));
    SeedResult result = runner->run();
    // The process ends after the chunk's last seed: freeing millions of
    // operations one by one would only delay that, so the last runner is
    // left to the exit.
    if (i + 1 == end)
      (void)runner.release();
    std::string line;
    llvm::raw_string_ostream lineOS(line);
    lineOS << toJSON(result) << "\n";
    os << line;
  }
  os.close();
  llvm::errs().flush();
  _exit(0);
}

/// Records what `worker` has sent so far; returns false on a line that is
/// not a result of the seed it runs.
static bool takeResults(Worker &worker, SeedRange range,
                        std::vector<SeedResult> &results, size_t &done) {
  llvm::StringRef pending(worker.pending);
  size_t taken = 0, newline;
  bool sane = true;
  while ((newline = pending.find('\n', taken)) != llvm::StringRef::npos) {
    llvm::Expected<llvm::json::Value> value =
        llvm::json::parse(pending.slice(taken, newline));
    taken = newline + 1;
    std::optional<SeedResult> result;
    if (value) {
      if (const llvm::json::Object *object = value->getAsObject())
        result = fromJSON(*object);
    } else {
      llvm::consumeError(value.takeError());
    }
    if (!result || worker.next >= worker.end ||
        result->seed != range.first + worker.next) {
      sane = false;
      break;
    }
    results[worker.next++] = std::move(*result);
    ++done;
  }
  worker.pending.erase(0, taken);
  return sane;
}

/// Runs every seed of `range` in up to `jobs` worker processes; results in
/// seed order. Each worker runs a chunk of seeds and reports them as it goes.
/// Workers are processes, not threads: a seed that crashes its worker fails
/// alone (the rest of its chunk runs again in a new worker), and the
/// process-wide list of files to remove on a signal, which every output file
/// joins, stays as short as one chunk.
static std::vector<SeedResult> runSeeds(const RunInput &input, SeedRange range,
                                        unsigned jobs) {
  std::vector<SeedResult> results(range.count);
  // Seeds from `unassigned` on have no worker yet; `queue` holds chunks to
  // run again (the rest of a chunk whose worker crashed), [begin, end)
  // indices. Chunks shrink as the range runs out, so that the workers end at
  // about the same time.
  uint64_t unassigned = 0;
  std::vector<std::pair<uint64_t, uint64_t>> queue;
  auto haveWork = [&] { return !queue.empty() || unassigned < range.count; };
  auto nextChunk = [&]() -> std::pair<uint64_t, uint64_t> {
    if (!queue.empty()) {
      auto chunk = queue.back();
      queue.pop_back();
      return chunk;
    }
    // At least a few seeds per worker: starting one costs about as much as
    // a seed.
    uint64_t size = std::clamp<uint64_t>(
        (range.count - unassigned) / (uint64_t(jobs) * 2), 4, 64);
    uint64_t begin = unassigned;
    unassigned = std::min(range.count, unassigned + size);
    return {begin, unassigned};
  };

  bool progress = llvm::sys::Process::StandardErrIsDisplayed();
  auto start = std::chrono::steady_clock::now();
  auto lastProgress = start;
  std::vector<Worker> workers;
  size_t done = 0;

  auto crash = [&](uint64_t index, const llvm::Twine &why,
                   llvm::StringRef report = "") {
    SeedResult &result = results[index];
    result.seed = static_cast<uint32_t>(range.first + index);
    result.ok = false;
    result.stage = "crash";
    llvm::SmallString<256> errorsFile(input.outDir);
    path::append(errorsFile, std::to_string(result.seed), "errors.txt");
    llvm::StringRef seedDir = path::parent_path(errorsFile);
    (void)fs::create_directories(seedDir);
    // What the worker was writing may be cut short.
    std::error_code ec;
    for (fs::directory_iterator it(seedDir, ec), end; it != end && !ec;
         it.increment(ec))
      if (path::extension(it->path()) == ".s")
        (void)fs::remove(it->path());
    std::string problem;
    if (!writeFile(errorsFile, ("zel-gen: " + why + "\n" + report).str(),
                   problem))
      llvm::errs() << "zel-gen: seed " << result.seed << ": " << problem
                   << "\n";
    ++done;
  };

  // A worker that cannot be started: with others running, its chunk waits
  // for one of them to end; with none, its seeds fail.
  auto cannotStart = [&](uint64_t begin, uint64_t end, int error) {
    if (!workers.empty()) {
      queue.emplace_back(begin, end);
      return;
    }
    for (uint64_t i = begin; i < end; ++i)
      crash(i, "cannot start a worker: " +
                   std::error_code(error, std::generic_category()).message());
  };

  while (haveWork() || !workers.empty()) {
    while (haveWork() && workers.size() < jobs) {
      auto [begin, end] = nextChunk();
      int fds[2];
      llvm::SmallString<128> log;
      int logFD = -1;
      if (std::error_code ec =
              fs::createTemporaryFile("zel-gen-worker", "log", logFD, log)) {
        cannotStart(begin, end, ec.value());
        break;
      }
      if (pipe(fds) != 0) {
        int error = errno;
        close(logFD);
        (void)fs::remove(log);
        cannotStart(begin, end, error);
        break;
      }
      llvm::outs().flush();
      llvm::errs().flush();
      pid_t pid = fork();
      if (pid == 0) {
        dup2(logFD, 2);
        close(logFD);
        close(fds[0]);
        for (const Worker &other : workers)
          close(other.fd);
        runChunk(input, range, begin, end, fds[1]);
      }
      int error = errno;
      close(fds[1]);
      close(logFD);
      if (pid < 0) {
        close(fds[0]);
        (void)fs::remove(log);
        cannotStart(begin, end, error);
        break;
      }
      Worker worker;
      worker.pid = pid;
      worker.fd = fds[0];
      worker.next = begin;
      worker.end = end;
      worker.log = std::string(log);
      workers.push_back(std::move(worker));
    }
    if (workers.empty())
      continue;

    std::vector<pollfd> polls;
    for (const Worker &worker : workers)
      polls.push_back({worker.fd, POLLIN, 0});
    int ready = poll(polls.data(), polls.size(), 200);
    if (ready < 0 && errno != EINTR) {
      // Without poll, wait for the workers in turn.
      for (pollfd &entry : polls)
        entry.revents = POLLIN;
    }
    for (size_t w = 0; w < workers.size();) {
      Worker &worker = workers[w];
      bool closed = false;
      if (polls[w].revents) {
        char buffer[65536];
        ssize_t n = read(worker.fd, buffer, sizeof(buffer));
        if (n > 0)
          worker.pending.append(buffer, n);
        else if (n == 0 || errno != EINTR)
          closed = true;
      }
      bool sane = takeResults(worker, range, results, done);
      if (!closed && sane) {
        ++w;
        continue;
      }
      if (!sane)
        kill(worker.pid, SIGKILL);
      close(worker.fd);
      int status = 0;
      while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR)
        ;
      std::string report;
      if (auto buffer = llvm::MemoryBuffer::getFile(worker.log))
        report = (*buffer)->getBuffer().str();
      (void)fs::remove(worker.log);
      if (worker.next < worker.end) {
        // The worker ended before reporting the seed it was running: that
        // seed failed alone; the rest of the chunk runs again.
        std::string why =
            !sane ? std::string("a worker sent a garbled result")
            : WIFSIGNALED(status)
                ? "the generator crashed on this seed (signal " +
                      std::to_string(WTERMSIG(status)) + ")"
                : "the generator stopped on this seed (exit status " +
                      std::to_string(WEXITSTATUS(status)) + ")";
        crash(worker.next, why, report);
        if (worker.next + 1 < worker.end)
          queue.emplace_back(worker.next + 1, worker.end);
      } else {
        llvm::errs() << report;
      }
      workers.erase(workers.begin() + w);
    }
    auto now = std::chrono::steady_clock::now();
    if (progress && now - lastProgress >= std::chrono::milliseconds(200)) {
      lastProgress = now;
      printProgress(done, range.count,
                    std::chrono::duration<double>(now - start).count());
    }
  }
  if (progress)
    llvm::errs() << "\r\x1b[K";
  return results;
}

static std::unique_ptr<llvm::MemoryBuffer> readFile(llvm::StringRef name) {
  auto buffer = llvm::MemoryBuffer::getFile(name, /*IsText=*/false,
                                            /*RequiresNullTerminator=*/false);
  if (!buffer) {
    error("cannot read '" + name + "': " + buffer.getError().message());
    return nullptr;
  }
  return std::move(*buffer);
}

/// Parses the input once, so that a module that does not parse is reported
/// once, before anything is written.
static bool checkInput(const DialectRegistry &registry,
                       const llvm::MemoryBuffer &buffer) {
  MLIRContext context(registry, MLIRContext::Threading::DISABLED);
  llvm::SourceMgr sourceMgr;
  sourceMgr.AddNewSourceBuffer(
      llvm::MemoryBuffer::getMemBuffer(buffer.getMemBufferRef(), false),
      llvm::SMLoc());
  SourceMgrDiagnosticHandler handler(sourceMgr, &context, llvm::errs());
  return static_cast<bool>(
      parseSourceFile<ModuleOp>(sourceMgr, ParserConfig(&context)));
}

namespace {
struct RunSpec {
  std::string inputPath; // absolute
  std::string outDir;
  GenOptions options;
  SeedRange range;
  std::optional<std::pair<uint32_t, uint32_t>> shard;
  unsigned jobs;
  /// The input hash the run must find, when reproducing.
  std::string expectedSha256;
};
} // namespace

/// Runs `spec`, writes the manifest, prints the summary. Returns the results,
/// or nothing when the run could not start.
static std::optional<std::vector<SeedResult>> generate(const RunSpec &spec) {
  std::unique_ptr<llvm::MemoryBuffer> buffer = readFile(spec.inputPath);
  if (!buffer)
    return std::nullopt;
  std::string inputSha256 = sha256Hex(buffer->getBuffer());
  if (!spec.expectedSha256.empty() && spec.expectedSha256 != inputSha256) {
    error("input '" + spec.inputPath +
          "' has changed since the run: its sha256 is " + inputSha256 +
          ", the manifest records " + spec.expectedSha256);
    return std::nullopt;
  }
  RunInput input;
  DialectRegistry registry = makeRegistry();
  input.registry = &registry;
  input.buffer = buffer.get();
  input.options = spec.options;
  input.verifyEach = verifyEach;
  if (spec.options.assemble) {
    auto assembler = llvm::sys::findProgramByName(kAssembler);
    if (!assembler) {
      error("--assemble needs " + kAssembler + ", which is not on PATH");
      return std::nullopt;
    }
    input.assembler = *assembler;
  }
  if (!checkInput(registry, *buffer))
    return std::nullopt;

  if (!prepareOutputDir(spec.outDir))
    return std::nullopt;
  input.outDir = spec.outDir;

  auto start = std::chrono::steady_clock::now();
  std::vector<SeedResult> results = runSeeds(input, spec.range, spec.jobs);
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();

  if (!writeManifest(spec.outDir, spec.inputPath, inputSha256, spec.options,
                     spec.range, spec.shard, results))
    return std::nullopt;

  uint64_t ok = 0, instructions = 0;
  std::vector<uint32_t> failedSeeds;
  for (const SeedResult &seed : results) {
    instructions += seed.instructions;
    if (seed.ok)
      ++ok;
    else
      failedSeeds.push_back(seed.seed);
  }
  if (!failedSeeds.empty()) {
    llvm::errs() << "zel-gen: " << failedSeeds.size() << " seed"
                 << (failedSeeds.size() == 1 ? "" : "s") << " failed:";
    constexpr size_t shown = 20;
    for (size_t i = 0; i < failedSeeds.size() && i < shown; ++i)
      llvm::errs() << " " << failedSeeds[i];
    if (failedSeeds.size() > shown)
      llvm::errs() << " ...";
    llvm::errs() << " (diagnostics in " << spec.outDir
                 << "/<seed>/errors.txt)\n";
  }
  if (!results.empty() && failedSeeds.empty() &&
      llvm::all_of(results,
                   [](const SeedResult &seed) { return seed.tests.empty(); }))
    llvm::WithColor::warning(llvm::errs(), "zel-gen")
        << "no seed produced a test: no test of the input matches a target\n";
  llvm::outs() << llvm::formatv(
      "zel-gen: {0} seed{1}: {2} done, {3} failed; {4} instructions in "
      "{5:f2} s ({6:f0} instructions/s)\n",
      results.size(), results.size() == 1 ? "" : "s", ok, failedSeeds.size(),
      instructions, seconds, seconds > 0 ? instructions / seconds : 0.0);
  llvm::outs().flush();
  return results;
}

static std::string absolute(llvm::StringRef name) {
  llvm::SmallString<256> result(name);
  (void)fs::make_absolute(result);
  path::remove_dots(result, /*remove_dot_dot=*/true);
  return std::string(result);
}

//===----------------------------------------------------------------------===//
// Reproduce
//===----------------------------------------------------------------------===//

static int reproduce(unsigned jobs) {
  // The manifest fixes everything that decides the output.
  for (cl::Option *option : std::initializer_list<cl::Option *>{
           &seedArg, &seedsArg, &shardArg, &memoriesAsImmediates,
           &materializeConstraints, &validationValues, &assemble, &listSeeds})
    if (option->getNumOccurrences()) {
      error("--reproduce takes its options from the manifest: --" +
            option->ArgStr + " cannot be given with it");
      return 1;
    }
  if (positionals.size() != 1) {
    error("--reproduce needs one seed: zel-gen --reproduce DIR SEED -o NEWDIR");
    return 1;
  }
  std::optional<uint32_t> seed = parseU32(positionals[0]);
  if (!seed) {
    error("invalid seed '" + positionals[0] +
          "': expected a number from 0 to 4294967295");
    return 1;
  }
  if (outputDir.empty()) {
    error("--reproduce needs -o NEWDIR for the new output");
    return 1;
  }
  if (absolute(outputDir) == absolute(reproduceDir)) {
    error("-o must name another directory than the run that is reproduced");
    return 1;
  }

  llvm::SmallString<256> manifestFile(reproduceDir);
  path::append(manifestFile, "manifest.json");
  std::unique_ptr<llvm::MemoryBuffer> text = readFile(manifestFile);
  if (!text)
    return 1;
  llvm::Expected<llvm::json::Value> parsed =
      llvm::json::parse(text->getBuffer());
  if (!parsed) {
    error("'" + manifestFile +
          "' is not valid JSON: " + llvm::toString(parsed.takeError()));
    return 1;
  }
  auto bad = [&](const llvm::Twine &what) {
    error("'" + manifestFile + "' is not a zel-gen manifest: " + what);
    return 1;
  };
  const llvm::json::Object *manifest = parsed->getAsObject();
  if (!manifest)
    return bad("not an object");
  if (manifest->getInteger("format") != kManifestFormat)
    return bad("unknown format");
  const llvm::json::Object *inputObj = manifest->getObject("input");
  const llvm::json::Object *opts = manifest->getObject("options");
  const llvm::json::Array *seeds = manifest->getArray("seeds");
  if (!inputObj || !opts || !seeds || !inputObj->getString("file") ||
      !inputObj->getString("sha256"))
    return bad("input, options or seeds missing");
  std::optional<llvm::StringRef> version = manifest->getString("version");
  if (version != llvm::StringRef(ZEL_GEN_VERSION))
    llvm::WithColor::warning(llvm::errs(), "zel-gen")
        << "the run was made by zel-gen "
        << (version ? *version : llvm::StringRef("(unknown)")) << ", this is "
        << ZEL_GEN_VERSION << "\n";

  const llvm::json::Object *recorded = nullptr;
  for (const llvm::json::Value &value : *seeds)
    if (const llvm::json::Object *object = value.getAsObject())
      if (object->getInteger("seed") == int64_t(*seed))
        recorded = object;
  if (!recorded) {
    error("seed " + positionals[0] + " is not in the run in '" + reproduceDir +
          "'");
    return 1;
  }

  RunSpec spec;
  spec.inputPath = inputObj->getString("file")->str();
  spec.expectedSha256 = inputObj->getString("sha256")->str();
  spec.outDir = outputDir;
  spec.options.memoriesAsImmediates =
      opts->getBoolean("memories-as-immediates").value_or(true);
  spec.options.materializeConstraints =
      opts->getBoolean("materialize-constraints").value_or(false);
  spec.options.assemble = opts->getBoolean("assemble").value_or(false);
  if (auto values = opts->getString("validation-values"))
    spec.options.validationValues = values->str();
  spec.range = SeedRange{*seed, 1};
  spec.jobs = jobs;

  std::optional<std::vector<SeedResult>> results = generate(spec);
  if (!results)
    return 1;
  const SeedResult &now = results->front();

  // Compare with the record: status, test list, and every file's bytes.
  std::vector<std::string> differences;
  llvm::StringRef wasStatus = recorded->getString("status").value_or("");
  llvm::StringRef nowStatus = now.ok ? "ok" : "failed";
  if (wasStatus != nowStatus)
    differences.push_back(
        ("status is " + nowStatus + ", was " + wasStatus).str());
  if (const llvm::json::Object *names = recorded->getObject("test-names"))
    if (names->getString("sha256").value_or("") != now.testNamesSha256)
      differences.push_back("tests.txt differs");
  if (const llvm::json::Object *values =
          recorded->getObject("validation-values"))
    if (values->getString("sha256").value_or("") != now.validationValuesSha256)
      differences.push_back("validation values file '" +
                            now.validationValuesFile +
                            "' has changed since the run");
  const llvm::json::Array *wasTests = recorded->getArray("tests");
  size_t wasCount = wasTests ? wasTests->size() : 0;
  if (wasCount != now.tests.size())
    differences.push_back(
        llvm::formatv("{0} tests, were {1}", now.tests.size(), wasCount).str());
  else
    for (size_t i = 0; i < wasCount; ++i) {
      const llvm::json::Object *was = (*wasTests)[i].getAsObject();
      const TestRecord &test = now.tests[i];
      if (!was || was->getString("name").value_or("") != test.name) {
        differences.push_back("test " + test.name + " was not in the run");
        continue;
      }
      if (was->getString("sha256").value_or("") != test.sha256)
        differences.push_back((test.file.empty() ? test.name : test.file) +
                              " differs");
    }

  if (!differences.empty()) {
    error("seed " + positionals[0] + " did not reproduce the run in '" +
          reproduceDir + "':");
    for (const std::string &difference : differences)
      llvm::errs() << "  " << difference << "\n";
    return 1;
  }
  if (!now.ok) {
    llvm::outs() << "zel-gen: seed " << *seed
                 << " failed again, as in the run; diagnostics in " << outputDir
                 << "/" << *seed << "/errors.txt\n";
    return 1;
  }
  llvm::outs() << "zel-gen: seed " << *seed
               << " reproduced: " << now.tests.size()
               << (now.tests.size() == 1 ? " file" : " files")
               << " identical to the run\n";
  return 0;
}

//===----------------------------------------------------------------------===//
// main
//===----------------------------------------------------------------------===//

int main(int argc, char **argv) {
  llvm::InitLLVM init(argc, argv);
  llvm::setBugReportMsg("zel-gen crashed. The seed's errors.txt keeps this "
                        "report; zel-gen --reproduce runs the seed again.\n");
  cl::HideUnrelatedOptions(genCategory);
  cl::SetVersionPrinter([](llvm::raw_ostream &os) {
    os << "zel-gen " << ZEL_GEN_VERSION << "\n";
  });
  cl::ParseCommandLineOptions(
      argc, argv,
      "zel-gen: generate assembler tests from a zel module for many seeds\n\n"
      "  zel-gen INPUT.mlir -o DIR [--seed N | --seeds A..B] [--shard I/N] [-j "
      "JOBS]\n"
      "  zel-gen --reproduce DIR SEED -o NEWDIR\n");

  if (jobsArg.getNumOccurrences() && jobsArg == 0) {
    error("-j must be at least 1");
    return 1;
  }
  unsigned jobs = jobsArg ? unsigned(jobsArg)
                          : llvm::hardware_concurrency().compute_thread_count();

  if (!reproduceDir.empty())
    return reproduce(jobs);

  std::optional<SeedRange> range = parseSeeds();
  std::optional<std::pair<uint32_t, uint32_t>> shard;
  if (!range || !parseShard(shard))
    return 1;
  if (shard)
    range = shardOf(*range, shard->first, shard->second);

  if (listSeeds) {
    for (uint64_t i = 0; i < range->count; ++i)
      llvm::outs() << range->first + i << "\n";
    return 0;
  }

  // Every seed's record stays in memory until the manifest is written.
  constexpr uint64_t maxSeeds = 10'000'000;
  if (range->count > maxSeeds) {
    error("the run would have " + llvm::Twine(range->count) +
          " seeds; one run takes at most " + llvm::Twine(maxSeeds) +
          ": split the range with --shard");
    return 1;
  }

  if (positionals.size() != 1) {
    error(positionals.empty() ? "no input file given"
                              : "more than one input file given");
    return 1;
  }
  if (outputDir.empty()) {
    error("no output directory given: use -o DIR");
    return 1;
  }

  RunSpec spec;
  spec.inputPath = absolute(positionals[0]);
  spec.outDir = outputDir;
  spec.options.memoriesAsImmediates = memoriesAsImmediates;
  spec.options.materializeConstraints = materializeConstraints;
  spec.options.assemble = assemble;
  if (!validationValues.empty())
    spec.options.validationValues = absolute(validationValues);
  spec.range = *range;
  spec.shard = shard;
  spec.jobs = jobs;

  std::optional<std::vector<SeedResult>> results = generate(spec);
  if (!results)
    return 1;
  for (const SeedResult &seed : *results)
    if (!seed.ok)
      return 1;
  return 0;
}
