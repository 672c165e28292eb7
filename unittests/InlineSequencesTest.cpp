//===- InlineSequencesTest.cpp - interleavings the verifier rejects -------===//
//
// The dialect's verifier rejects interleavings of no sequences and with batch
// size 0, so textual tests cannot reach them. The pass still handles them
// soundly (an empty sequence) when it is given such IR unverified.
//
//===----------------------------------------------------------------------===//

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"

#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Transforms/Passes.h"

#include <gtest/gtest.h>

using namespace mlir;

namespace {

/// Runs the pass on `source`, parsed without verification, and returns the
/// names of the operations left in the body of test @t.
std::vector<std::string> inlineAndListTest(const char *source) {
  MLIRContext context;
  context.loadDialect<vaskor::zel::ZelDialect, vaskor::riscv::RISCVDialect>();
  ParserConfig config(&context, /*verifyAfterParse=*/false);
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(source, config);
  EXPECT_TRUE(module);
  if (!module)
    return {};

  PassManager pm(&context);
  pm.addPass(vaskor::zel::createInlineSequencesPass());
  EXPECT_TRUE(succeeded(pm.run(*module)));

  std::vector<std::string> names;
  for (auto test : module->getOps<vaskor::zel::TestOp>())
    for (Operation &op : *test.getBody())
      names.push_back(op.getName().getStringRef().str());
  return names;
}

TEST(InlineSequences, EmptyInterleavingsInsertNothing) {
  const std::vector<std::string> onlyMarkers = {"zel.constant", "zel.comment",
                                                "zel.comment"};
  // Batch size 0: nothing is taken from the sequences.
  EXPECT_EQ(inlineAndListTest(R"mlir(
    zel.sequence @s() {
      %r = zel.constant #riscv.reg<a0>
      riscv.add %r, %r, %r
    }
    zel.test @t() {
      %m = zel.constant "marker" : !zel.string
      zel.comment %m
      %0 = zel.get_sequence @s : !zel.sequence
      %1 = zel.randomize_sequence %0
      %2 = zel.interleave_sequences %1, %1 batch 0
      zel.embed_sequence %2
      zel.comment %m
    }
  )mlir"),
            onlyMarkers);
  // No sequences at all.
  EXPECT_EQ(inlineAndListTest(R"mlir(
    zel.sequence @s() {
    }
    zel.test @t() {
      %m = zel.constant "marker" : !zel.string
      zel.comment %m
      %0 = "zel.interleave_sequences"() <{batchSize = 1 : i32}>
          : () -> !zel.randomized_sequence
      zel.embed_sequence %0
      zel.comment %m
    }
  )mlir"),
            onlyMarkers);
}

} // namespace
