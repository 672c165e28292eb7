//===- SupportTest.cpp - tests of support library -------------------------===//
//
// Output files, path joining and the simple canonicalizer.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Support.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/MemoryBuffer.h"
#include "llvm/Support/Path.h"
#include "llvm/Support/raw_ostream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mlir;
using namespace vaskor;

namespace {

// Gives each test its own temporary directory and a context whose diagnostics are collected in
// `messages`, so that tests can check both the files made and the errors reported.
class OutputFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    // createUniqueDirectory returns an error code, which converts to true on failure. The
    // assertion needs a function returning void, so this is done here and not in a constructor.
    ASSERT_FALSE(
        llvm::sys::fs::createUniqueDirectory("zel-support-test", tempDir));
    // Returning success marks the diagnostic as handled, so it goes no further than `messages`.
    context.getDiagEngine().registerHandler([this](Diagnostic &diag) {
      messages.push_back(diag.str());
      return success();
    });
  }
  // Removes the directory with everything in it, so files a test has kept need no cleanup of their
  // own.
  void TearDown() override { llvm::sys::fs::remove_directories(tempDir); }

  std::string inTemp(llvm::StringRef relative) {
    llvm::SmallString<128> path(tempDir);
    llvm::sys::path::append(path, relative);
    return std::string(path);
  }

  std::unique_ptr<llvm::ToolOutputFile> open(llvm::StringRef fileName,
                                             llvm::StringRef dirName) {
    // The callback supplies the diagnostic that createOutputFile reports a failure with. It is
    // emitted in the fixture's context and therefore ends up in `messages`.
    return createOutputFile(fileName, dirName, [this] {
      return emitError(UnknownLoc::get(&context));
    });
  }

  // An unreadable file gives a marker text, so a comparison with the expected contents fails with
  // a readable message instead of a crash.
  static std::string contents(llvm::StringRef path) {
    auto buffer = llvm::MemoryBuffer::getFile(path);
    return buffer ? (*buffer)->getBuffer().str() : "<unreadable>";
  }

  llvm::SmallString<128> tempDir;
  MLIRContext context;
  std::vector<std::string> messages;
};

TEST_F(OutputFileTest, OpensWhereTheNameLeads) {
  struct Case {
    const char *title;
    std::string fileName, dirName, expectedPath;
  };
  const Case cases[] = {
      {"relative name under a directory, missing directories made",
       "a/b/out.s", inTemp("d"), inTemp("d/a/b/out.s")},
      {"absolute name ignores the directory", inTemp("x/abs.s"),
       inTemp("unused"), inTemp("x/abs.s")},
      {"no directory", inTemp("plain.s"), "", inTemp("plain.s")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    {
      // The file lives in an inner scope because its destructor closes the stream; only after that
      // is the text sure to be on disk for the check below. Without keep() the destructor would
      // also delete the file.
      auto file = open(c.fileName, c.dirName);
      ASSERT_TRUE(file);
      file->os() << "text\n";
      file->keep();
    }
    EXPECT_EQ(contents(c.expectedPath), "text\n");
  }
  // The directory must not even be created when an absolute name makes it irrelevant.
  EXPECT_FALSE(llvm::sys::fs::exists(inTemp("unused")));
  EXPECT_TRUE(messages.empty());
}

TEST_F(OutputFileTest, FileNotKeptIsRemoved) {
  std::string path = inTemp("gone.s");
  {
    auto file = open(path, "");
    ASSERT_TRUE(file);
    file->os() << "text\n";
    file->os().flush();
    // Shows that the file was there, so its absence after the scope is due to the destructor and
    // not to a failed open.
    EXPECT_TRUE(llvm::sys::fs::exists(path));
  }
  EXPECT_FALSE(llvm::sys::fs::exists(path));
}

TEST_F(OutputFileTest, DashIsStandardOutput) {
  // Tried with and without a directory, as "-" must not be joined to one.
  for (std::string dirName : {std::string(), inTemp("d")}) {
    auto file = open("-", dirName);
    ASSERT_TRUE(file);
    file->keep();
  }
  // Nothing named "-" appears, neither here nor under the directory.
  EXPECT_FALSE(llvm::sys::fs::exists("-"));
  EXPECT_FALSE(llvm::sys::fs::exists(inTemp("d")));
  EXPECT_TRUE(messages.empty());
}

TEST_F(OutputFileTest, FailureIsReportedAndGivesNull) {
  {
    // Puts a regular file where the first case needs a directory; it has to be kept, or it would
    // be gone before the cases run.
    auto blocker = open(inTemp("blocker"), "");
    ASSERT_TRUE(blocker);
    blocker->keep();
  }
  struct Case {
    const char *title;
    // The path in the message is the joined one, not the name passed in. The system's text is
    // taken from the standard error codes, so the test does not depend on the platform's wording.
    std::string fileName, dirName, reportedPath, systemMessage;
  };
  const Case cases[] = {
      {"directory would be a regular file", "blocker/sub/out.s", tempDir.str().str(),
       inTemp("blocker/sub/out.s"),
       std::make_error_code(std::errc::not_a_directory).message()},
      {"name is a directory", tempDir.str().str(), "", tempDir.str().str(),
       std::make_error_code(std::errc::is_a_directory).message()},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    // Messages of the previous case would upset the count below, which demands exactly one
    // diagnostic per failure.
    messages.clear();
    EXPECT_FALSE(open(c.fileName, c.dirName));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot open output file '" + c.reportedPath +
                               "'"),
              std::string::npos)
        << messages[0];
    EXPECT_NE(messages[0].find(c.systemMessage), std::string::npos)
        << messages[0];
  }
}

TEST(PathTest, AppendPossiblyAbsolutePath) {
  struct Case {
    const char *base, *component, *expected;
  };
  const Case cases[] = {
      {"out/dir", "test.s", "out/dir/test.s"},
      {"out/dir/", "sub/test.s", "out/dir/sub/test.s"},
      {"", "test.s", "test.s"},
      {"out", "/abs/test.s", "/abs/test.s"},
      {"", "/abs/test.s", "/abs/test.s"},
  };
  for (const Case &c : cases) {
    // The base is changed in place: an absolute component replaces it, any other is appended with
    // a separator only where one is needed.
    llvm::SmallString<64> path(c.base);
    appendPossiblyAbsolutePath(path, llvm::Twine(c.component));
    EXPECT_EQ(path.str(), c.expected)
        << "'" << c.base << "' + '" << c.component << "'";
  }

  // The component may point into the buffer it is appended to.
  llvm::SmallString<64> path("/abs/dir");
  // An absolute component replaces the buffer it points into, so its text must survive the buffer
  // being overwritten. The relative case below must likewise read "rel" correctly while the buffer
  // grows to "rel/rel".
  appendPossiblyAbsolutePath(path, llvm::StringRef(path));
  EXPECT_EQ(path.str(), "/abs/dir");
  path = "rel";
  appendPossiblyAbsolutePath(path, llvm::StringRef(path));
  EXPECT_EQ(path.str(), "rel/rel");
}

TEST(SimpleCanonicalizerTest, FoldsAndAppliesPatternsNestedOnAnyOp) {
  MLIRContext context;
  context.loadDialect<arith::ArithDialect, func::FuncDialect>();
  // In @f, x + 0 becomes x, and (x + 1) + 2 becomes x + 3, which leaves one constant and one
  // addition. In @g only the return remains.
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(R"mlir(
    func.func @f(%x: i32) -> i32 {
      %c0 = arith.constant 0 : i32
      %c1 = arith.constant 1 : i32
      %c2 = arith.constant 2 : i32
      %unused = arith.muli %x, %x : i32
      %a = arith.addi %x, %c0 : i32
      %b = arith.addi %a, %c1 : i32
      %c = arith.addi %b, %c2 : i32
      return %c : i32
    }
    func.func @g(%x: i32) -> i32 {
      %c0 = arith.constant 0 : i32
      %a = arith.addi %x, %c0 : i32
      return %a : i32
    }
  )mlir",
                                                                 &context);
  ASSERT_TRUE(module);

  PassManager pm(&context);
  // nestAny runs the pass on each operation directly in the module, whatever its kind, so both
  // functions are simplified separately.
  pm.nestAny().addPass(createSimpleCanonicalizerPass());
  ASSERT_TRUE(succeeded(pm.run(*module)));

  std::string text;
  llvm::raw_string_ostream os(text);
  module->print(os);
  // The fold of x + 0, the pattern merging the two constant additions and
  // the removal of the dead multiplication.
  auto f = module->lookupSymbol<func::FuncOp>("f");
  auto g = module->lookupSymbol<func::FuncOp>("g");
  ASSERT_TRUE(f && g);
  std::vector<std::string> fOps;
  // The block's terminator is part of this iteration, which is why func.return is in the expected
  // list.
  for (Operation &op : f.getBody().front())
    fOps.push_back(op.getName().getStringRef().str());
  EXPECT_EQ(fOps, (std::vector<std::string>{"arith.constant", "arith.addi",
                                            "func.return"}))
      << text;
  // The first operation being the terminator means that the addition and its constant zero are
  // both gone.
  EXPECT_EQ(&g.getBody().front().front(), g.getBody().front().getTerminator())
      << text;
}

} // namespace
