//===- SimpleTestInlinerPass.cpp - inline tests into output files ---------===//
//
// Wraps the body of every emit.file into one text segment and replaces each
// emit.ref in it by a copy of the referenced test's body, framed by a begin
// and an end comment. Targets and tests are removed afterwards.
//
//===----------------------------------------------------------------------===//

#include "zel/Transforms/Passes.h"

#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include "mlir/IR/PatternMatch.h"
#include "mlir/IR/SymbolTable.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_SIMPLETESTINLINERPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
struct SimpleTestInlinerPass
    : public zel::impl::SimpleTestInlinerPassBase<SimpleTestInlinerPass> {
  using Base::Base;
  void runOnOperation() override;

private:
  void createComment(IRRewriter &rewriter, Location loc, const Twine &text);
};
} // namespace

void SimpleTestInlinerPass::createComment(IRRewriter &rewriter, Location loc,
                                          const Twine &text) {
  auto str = ConstantOp::create(
      rewriter, loc, StringAttr::get(text, StringType::get(&getContext())));
  CommentOp::create(rewriter, loc, str);
}

/// Whether `a` holds fewer operations than `b`, in time linear in the
/// smaller of the two.
static bool hasFewerOps(Block &a, Block &b) {
  Block::iterator itA = a.begin(), itB = b.begin();
  for (; itA != a.end() && itB != b.end(); ++itA, ++itB)
    ;
  return itA == a.end() && itB != b.end();
}

void SimpleTestInlinerPass::runOnOperation() {
  ModuleOp module = getOperation();
  SymbolTable &symbolTable = getAnalysis<SymbolTable>();
  IRRewriter rewriter(&getContext());

  // References left per test: the last one takes the body itself instead
  // of a copy, since the test is erased at the end anyway.
  llvm::DenseMap<Operation *, unsigned> refsLeft;
  for (auto file : module.getOps<emit::FileOp>())
    for (auto ref : file.getBodyBlock()->getOps<emit::RefOp>())
      if (Operation *test =
              symbolTable.lookup(ref.getTargetAttr().getRootReference()))
        ++refsLeft[test];

  for (auto file : module.getOps<emit::FileOp>()) {
    Block *body = file.getBodyBlock();
    rewriter.setInsertionPointToStart(body);
    auto segment =
        SegmentOp::create(rewriter, file.getLoc(), SegmentKind::Text);
    Region &segmentRegion = segment.getBodyRegion();
    Block *segmentBlock = rewriter.createBlock(&segmentRegion);

    while (&body->back() != segment.getOperation())
      rewriter.moveOpBefore(segment->getNextNode(), segmentBlock,
                            segmentBlock->end());

    // Only the references the file held are inlined, not any that an inlined
    // body brings along.
    SmallVector<emit::RefOp> refs(segmentBlock->getOps<emit::RefOp>());
    for (emit::RefOp ref : refs) {
      auto test = dyn_cast_or_null<TestOp>(
          symbolTable.lookup(ref.getTargetAttr().getRootReference()));
      if (!test) {
        ref.emitOpError("invalid symbol reference: ") << ref.getTargetAttr();
        return signalPassFailure();
      }

      Block &testBody = test.getBodyRegion().front();
      if (llvm::any_of(testBody.getArguments(),
                       [](BlockArgument arg) { return !arg.use_empty(); })) {
        test.emitOpError("cannot inline test with used arguments");
        return signalPassFailure();
      }
      testBody.eraseArguments(0, testBody.getNumArguments());

      StringRef name = test.getSymName();
      Location loc = ref.getLoc();
      rewriter.setInsertionPoint(ref);
      createComment(rewriter, loc, "Begin of test '" + name + "'");
      if (--refsLeft[test] != 0) {
        Operation *copy = test->clone();
        rewriter.inlineBlockBefore(
            &cast<TestOp>(copy).getBodyRegion().front(), ref);
        copy->erase();
      } else if (!hasFewerOps(*segmentBlock, testBody)) {
        rewriter.inlineBlockBefore(&testBody, ref);
        // Keep the test well formed until it is erased below.
        rewriter.createBlock(&test.getBodyRegion());
      } else {
        // Moving an operation between blocks touches it, and a test body
        // has millions of them: move what surrounds the reference into the
        // body instead, and make the body the segment's block. The emptied
        // segment block keeps the test well formed until it is erased.
        auto &segmentOps = segmentBlock->getOperations();
        auto &testOps = testBody.getOperations();
        testOps.splice(testOps.begin(), segmentOps, segmentOps.begin(),
                       ref->getIterator());
        rewriter.setInsertionPointToEnd(&testBody);
        createComment(rewriter, loc, "End of test '" + name + "'");
        testOps.splice(testOps.end(), segmentOps,
                       std::next(ref->getIterator()), segmentOps.end());
        rewriter.eraseOp(ref);
        Region &testRegion = test.getBodyRegion();
        segmentRegion.getBlocks().splice(segmentRegion.end(),
                                         testRegion.getBlocks(),
                                         testBody.getIterator());
        testRegion.getBlocks().splice(testRegion.end(),
                                      segmentRegion.getBlocks(),
                                      segmentBlock->getIterator());
        segmentBlock = &testBody;
        continue;
      }
      rewriter.setInsertionPoint(ref);
      createComment(rewriter, loc, "End of test '" + name + "'");
      rewriter.eraseOp(ref);
    }
  }

  for (Operation &op : llvm::make_early_inc_range(*module.getBody()))
    if (isa<TargetOp, TestOp>(op))
      rewriter.eraseOp(&op);
}
