//===- ElaborationPass.cpp - specialise tests and evaluate randomization --===//
//
// The pass binds every test to the targets that offer what it needs, then
// interprets every target and test body with the Elaborator (Elaborator.h):
// randomization constructs become elaborated values, operations that must
// stay in the output are kept, and their operands are rebuilt from the
// elaborated values by the Materializer.
//
//===----------------------------------------------------------------------===//

#include "zel/Transforms/Passes.h"

#include "Elaborator.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_ELABORATIONPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

//===----------------------------------------------------------------------===//
// Pass
//===----------------------------------------------------------------------===//

namespace {

/// What elaborating a target body left for its tests.
struct TargetElabResult {
  DictType targetType;
  SmallVector<ElaboratorValue, 2> yieldedValues;
  TestState testState;
};

/// True if every entry of `needed` is among `offered`, with the same type.
/// Both lists are sorted by name.
static bool matches(ArrayRef<DictEntry> needed, ArrayRef<DictEntry> offered) {
  size_t j = 0;
  for (const DictEntry &entry : needed) {
    while (j < offered.size() &&
           offered[j].name.getValue() < entry.name.getValue())
      ++j;
    if (j == offered.size() || offered[j].name != entry.name ||
        offered[j].type != entry.type)
      return false;
  }
  return true;
}

struct ElaborationPass
    : public zel::impl::ElaborationPassBase<ElaborationPass> {
  using Base::Base;

  void runOnOperation() override;

private:
  void matchTestsAgainstTargets(ModuleOp module, SymbolTable &table);
  LogicalResult elaborateModule(ModuleOp module, SymbolTable &table);
};

void ElaborationPass::runOnOperation() {
  ModuleOp module = getOperation();
  SymbolTable table(module);
  matchTestsAgainstTargets(module, table);
  if (failed(elaborateModule(module, table)))
    signalPassFailure();
}

void ElaborationPass::matchTestsAgainstTargets(ModuleOp module,
                                               SymbolTable &table) {
  Block *body = module.getBody();
  SmallVector<TargetOp> targets(body->getOps<TargetOp>());
  for (auto it = body->begin(), end = body->end(); it != end;) {
    auto test = dyn_cast<TestOp>(&*it);
    ++it;
    if (!test || test.getTargetAttr())
      continue;

    bool matched = false;
    for (TargetOp target : targets) {
      if (!matches(test.getTargetType().getEntries(),
                   target.getTarget().getEntries()))
        continue;
      auto copy = cast<TestOp>(test->clone());
      copy.setSymName(
          (Twine(test.getSymName()) + "_" + target.getSymName()).str());
      copy.setTargetAttr(target.getSymNameAttr());
      table.insert(copy, Block::iterator(test));
      matched = true;
    }
    // Erased through the table so that its name is free again: a later copy
    // or a new sequence may take it.
    if (matched || deleteUnmatchedTests) {
      table.remove(test);
      eraseOperations(test.getOperation());
    }
  }
}

LogicalResult ElaborationPass::elaborateModule(ModuleOp module,
                                               SymbolTable &table) {
  SharedState shared(module.getContext(), table);
  shared.names.add(module);
  Block *body = module.getBody();

  DenseMap<StringAttr, std::unique_ptr<TargetElabResult>> targets;
  for (TargetOp target : body->getOps<TargetOp>()) {
    std::unique_ptr<TargetElabResult> &result =
        targets[target.getSymNameAttr()];
    if (!result) {
      result = std::make_unique<TargetElabResult>();
      result->targetType = target.getTarget();
      result->testState.rng = std::mt19937(seed);
    }

    Block &targetBody = target.getBodyRegion().front();
    SmallVector<ElaboratorValue> discarded;
    Materializer materializer(OpBuilder::atBlockBegin(&targetBody),
                              result->testState, shared, discarded);
    Elaborator elaborator(shared, result->testState, materializer);
    if (failed(elaborator.elaborate(target.getBodyRegion(), {},
                                    /*keepTerminator=*/true,
                                    result->yieldedValues)))
      return failure();
    materializer.finalize();
  }

  for (TestOp test : body->getOps<TestOp>()) {
    StringAttr targetName = test.getTargetAttr();
    if (!targetName)
      continue;
    auto it = targets.find(targetName);
    if (it == targets.end())
      return test.emitOpError("names target '")
             << targetName.getValue() << "' that does not exist";
    TargetElabResult &target = *it->second;

    TestState testState;
    testState.name = test.getSymNameAttr();
    testState.contextSwitches = target.testState.contextSwitches;
    testState.rng = std::mt19937(seed);

    // The target's values for the entries the test asks for, in the order
    // of the test's entries.
    ArrayRef<DictEntry> testEntries = test.getTargetType().getEntries();
    ArrayRef<DictEntry> targetEntries = target.targetType.getEntries();
    SmallVector<ElaboratorValue> selected;
    for (size_t k = 0, j = 0;
         j < testEntries.size() && k < targetEntries.size() &&
         k < target.yieldedValues.size();
         ++k) {
      if (targetEntries[k].name == testEntries[j].name) {
        selected.push_back(target.yieldedValues[k]);
        ++j;
      }
    }

    Block &testBody = test.getBodyRegion().front();
    SmallVector<ElaboratorValue> discarded;
    Materializer materializer(OpBuilder::atBlockBegin(&testBody), testState,
                              shared, discarded);
    // Memory blocks and contexts of the target stay arguments of the test.
    for (auto [arg, value] : llvm::zip(testBody.getArguments(), selected))
      if (isa<MemoryBlockType, ContextResourceTypeInterface>(arg.getType()))
        materializer.bind(value, arg);

    Elaborator elaborator(shared, testState, materializer);
    SmallVector<ElaboratorValue, 2> terminatorValues;
    if (failed(elaborator.elaborate(test.getBodyRegion(), selected,
                                    /*keepTerminator=*/false,
                                    terminatorValues)))
      return failure();
    // A value created in the target (a virtual register, a label, a memory)
    // that the test uses would become a surplus argument of the test body,
    // which no caller provides: refuse it instead of leaving invalid IR.
    if (!discarded.empty())
      return test.emitOpError("uses a value of type ")
             << materializer.getCapturedTypes().front()
             << " that its target yields; only memory blocks and contexts can "
                "be passed from a target to its tests";
    materializer.finalize();
  }
  return success();
}

} // namespace
