//===- UnusedOpPrunerTest.cpp - tests of UnusedOpPruner -------------------===//
//
// What UnusedOpPruner erases and what it keeps.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/UnusedOpPruner.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/ControlFlow/IR/ControlFlowOps.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Dialect.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/IR/Verifier.h"
#include "mlir/Interfaces/ControlFlowInterfaces.h"
#include "mlir/Parser/Parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mlir;
using namespace vaskor;

namespace {

// A branch whose successor receives one value the branch produces itself,
// followed by the branch's operands.
class ProducingBranchOp
    : public Op<ProducingBranchOp, OpTrait::ZeroResults,
                OpTrait::VariadicOperands, OpTrait::OneSuccessor,
                OpTrait::IsTerminator, BranchOpInterface::Trait> {
public:
  using Op::Op;
  static StringRef getOperationName() { return "prunetest.produce_br"; }
  // The operation has no attributes of its own, but registering it requires this list.
  static ArrayRef<StringRef> getAttributeNames() { return {}; }
  SuccessorOperands getSuccessorOperands(unsigned) {
    // The first argument is the number of values the branch produces itself. Successor argument 0
    // therefore has no operand behind it, and argument 1 is fed by operand 0.
    return SuccessorOperands(1, MutableOperandRange(getOperation()));
  }
};

// Registers the branch above, so that parsed code gets an operation implementing
// BranchOpInterface; an unregistered operation such as "test.br" does not implement it.
class PruneTestDialect : public Dialect {
public:
  explicit PruneTestDialect(MLIRContext *context)
      : Dialect(getDialectNamespace(), context,
                TypeID::get<PruneTestDialect>()) {
    addOperations<ProducingBranchOp>();
  }
  static StringRef getDialectNamespace() { return "prunetest"; }
};

class UnusedOpPrunerTest : public ::testing::Test {
protected:
  UnusedOpPrunerTest() {
    context.allowUnregisteredDialects();
    context.loadDialect<arith::ArithDialect, cf::ControlFlowDialect,
                        PruneTestDialect>();
  }

  // Replaces the previous module, so operations and blocks taken from it must not be used
  // afterwards. A failed assertion leaves only this function, not the test that called it.
  void parse(const char *source) {
    module = parseSourceString<ModuleOp>(source, &context);
    ASSERT_TRUE(module);
  }

  // The operation carrying {tag = "<tag>"}.
  Operation *tagged(StringRef tag) {
    // Tags are expected to be unique within a module; with duplicates the last one in walk order
    // would win. Without a match the test is marked as failed and null is returned.
    Operation *found = nullptr;
    module->walk([&](Operation *op) {
      if (auto attr = op->getAttrOfType<StringAttr>("tag"))
        if (attr.getValue() == tag)
          found = op;
    });
    EXPECT_TRUE(found) << "no operation tagged " << tag.str();
    return found;
  }

  // Tags still present, in walk order.
  std::vector<std::string> tags() {
    std::vector<std::string> result;
    // The walk visits nested operations before the one containing them, so tags inside a region
    // come before the tag of its owner.
    module->walk([&](Operation *op) {
      if (auto attr = op->getAttrOfType<StringAttr>("tag"))
        result.push_back(attr.getValue().str());
    });
    return result;
  }

  // The blocks of the region of the single "test.region" op.
  Region &body() { return module->getBody()->front().getRegion(0); }
  Block &block(unsigned index) {
    auto it = body().begin();
    std::advance(it, index);
    return *it;
  }

  MLIRContext context;
  OwningOpRef<ModuleOp> module;
};

using Tags = std::vector<std::string>;

TEST_F(UnusedOpPrunerTest, ErasesWhatFedOnlyErasedOps) {
  struct Case {
    const char *title;
    const char *source;
    std::vector<const char *> erase; // erased in this order with eraseNow(op)
    Tags afterEraseOp;               // left after the eraseNow(op) calls
    Tags afterPrune;                 // left after eraseNow()
  };
  // The two stages are separate: eraseNow(op) removes just that operation, and eraseNow() then
  // works through the producers left behind. In the first case erasing c leaves a and b; the
  // second stage removes b, and with it the last use of a. In the last case "in" is queued by
  // erasing u and then destroyed with the container, so the pruner must forget it. As "in" is
  // never erased on its own, a is not looked at and stays, though it has no users left.
  const Case cases[] = {
      {"a chain goes entirely; a producer used twice is erased once",
       R"mlir(
         %a = arith.constant {tag = "a"} 1 : i32
         %b = arith.addi %a, %a {tag = "b"} : i32
         %c = arith.muli %b, %b {tag = "c"} : i32
       )mlir",
       {"c"},
       {"a", "b"},
       {}},
      {"producers with another user or with side effects stay",
       R"mlir(
         %s = arith.constant {tag = "shared"} 2 : i32
         %e = "test.effect"() {tag = "effect"} : () -> i32
         %t = arith.constant {tag = "only"} 3 : i32
         %x = arith.addi %s, %e {tag = "x"} : i32
         %y = arith.addi %x, %t {tag = "y"} : i32
         "test.use"(%s) : (i32) -> ()
       )mlir",
       {"y"},
       {"shared", "effect", "only", "x"},
       {"shared", "effect"}},
      {"ops erased one after another share their producers",
       R"mlir(
         %a = arith.constant {tag = "a"} 1 : i32
         %b = arith.addi %a, %a {tag = "b"} : i32
         %c = arith.muli %a, %a {tag = "c"} : i32
       )mlir",
       {"b", "c"},
       {"a"},
       {}},
      {"an erased op with side effects still goes; its producers are "
       "checked",
       R"mlir(
         %a = arith.constant {tag = "a"} 1 : i32
         "test.store"(%a) {tag = "store"} : (i32) -> ()
       )mlir",
       {"store"},
       {"a"},
       {}},
      {"queued ops inside an erased region are forgotten",
       R"mlir(
         %a = arith.constant {tag = "a"} 1 : i32
         "test.container"() ({
           %in = arith.addi %a, %a {tag = "in"} : i32
           %u = arith.muli %in, %in {tag = "u"} : i32
           "test.end"() : () -> ()
         }) {tag = "container"} : () -> ()
       )mlir",
       {"u", "container"},
       {"a"},
       {"a"}},
  };

  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    parse(c.source);
    // Created after parsing and destroyed before the next case replaces the module, so a pruner
    // never outlives the operations it was given.
    UnusedOpPruner pruner;
    for (const char *tag : c.erase)
      pruner.eraseNow(tagged(tag));
    // Checks that erasing the listed operations has not yet touched their producers.
    EXPECT_EQ(tags(), c.afterEraseOp);
    pruner.eraseNow();
    EXPECT_EQ(tags(), c.afterPrune);
    EXPECT_TRUE(succeeded(verify(*module)));
  }
}

TEST_F(UnusedOpPrunerTest, EntryBlockLosesUnusedArgument) {
  parse(R"mlir(
    "test.region"() ({
    ^bb0(%keep: i32, %dead: i32):
      %u = arith.addi %dead, %dead {tag = "u"} : i32
      "test.use"(%keep) : (i32) -> ()
    }) : () -> ()
  )mlir");
  // Taken before pruning, to show later that the surviving argument is the used one and not merely
  // that one is left.
  Value keep = block(0).getArgument(0);
  UnusedOpPruner pruner;
  pruner.eraseNow(tagged("u"));
  pruner.eraseNow();
  // An entry block has no predecessors, so its argument can go without a branch operand to remove.
  ASSERT_EQ(block(0).getNumArguments(), 1u);
  EXPECT_EQ(block(0).getArgument(0), keep);
}

TEST_F(UnusedOpPrunerTest, ArgumentLosesOperandInEveryPredecessor) {
  // ^bb3's second argument is fed three times, twice by one branch; one of
  // those values is ^bb1's argument, which in turn dies and takes the
  // operand of its own predecessor with it.
  parse(R"mlir(
    "test.region"() ({
    ^bb0(%cond: i1):
      %k = arith.constant {tag = "k"} 0 : i32
      %p1 = arith.constant {tag = "p1"} 1 : i32
      %p2 = arith.constant {tag = "p2"} 2 : i32
      %p3 = arith.constant {tag = "p3"} 3 : i32
      cf.cond_br %cond, ^bb1(%p1 : i32), ^bb2
    ^bb1(%v: i32):
      cf.br ^bb3(%k, %v : i32, i32)
    ^bb2:
      cf.cond_br %cond, ^bb3(%k, %p2 : i32, i32), ^bb3(%k, %p3 : i32, i32)
    ^bb3(%live: i32, %dead: i32):
      %u = arith.addi %dead, %live {tag = "u"} : i32
      "test.use"(%live) : (i32) -> ()
    }) : () -> ()
  )mlir");
  UnusedOpPruner pruner;
  // Erasing u leaves %dead unused. Removing it takes one operand from each of the three edges into
  // ^bb3, after which p2 and p3 have no users, and neither has %v. Removing %v drops the operand
  // of the entry branch, and p1 goes as well. Only k, which feeds %live, remains.
  pruner.eraseNow(tagged("u"));
  pruner.eraseNow();

  EXPECT_EQ(tags(), Tags{"k"});
  EXPECT_EQ(block(1).getNumArguments(), 0u);
  EXPECT_EQ(block(3).getNumArguments(), 1u);
  for (Block *pred : block(3).getPredecessors()) {
    auto branch = cast<BranchOpInterface>(pred->getTerminator());
    // Every edge is checked on its own, since the branch in ^bb2 reaches ^bb3 through both of its
    // successors and has separate operands for each.
    for (unsigned i = 0; i < branch->getNumSuccessors(); ++i) {
      if (branch->getSuccessor(i) != &block(3))
        continue;
      OperandRange forwarded =
          branch.getSuccessorOperands(i).getForwardedOperands();
      ASSERT_EQ(forwarded.size(), 1u);
      // The one operand left must be the value for %live; dropping the wrong position would leave
      // the count right but forward p1's successor value, p2 or p3.
      EXPECT_EQ(forwarded[0].getDefiningOp(), tagged("k"));
    }
  }
  auto entryBranch = cast<cf::CondBranchOp>(block(0).getTerminator());
  // The argument of ^bb1 is gone, so the branch to it must no longer pass a value.
  EXPECT_TRUE(entryBranch.getTrueDestOperands().empty());
  EXPECT_TRUE(succeeded(verify(*module)));
}

TEST_F(UnusedOpPrunerTest, ArgumentStaysWhenAPredecessorCannotDropIt) {
  struct Case {
    const char *title;
    const char *source;
  };
  // In the first case ^bb1 could drop its operand but "test.br" could not, as nothing tells which
  // of its operands feeds the block. Removal is all or nothing, so ^bb1 keeps p1 too. In the
  // second case %dead is produced by the branch and has no operand that could be removed.
  const Case cases[] = {
      {"a predecessor that is no branch",
       R"mlir(
         "test.region"() ({
         ^bb0(%cond: i1):
           %p1 = arith.constant {tag = "p1"} 1 : i32
           %p2 = arith.constant {tag = "p2"} 2 : i32
           cf.cond_br %cond, ^bb1, ^bb2
         ^bb1:
           cf.br ^bb3(%p1 : i32)
         ^bb2:
           "test.br"(%p2)[^bb3] : (i32) -> ()
         ^bb3(%dead: i32):
           %u = arith.addi %dead, %dead {tag = "u"} : i32
           "test.end"() : () -> ()
         }) : () -> ()
       )mlir"},
      {"a branch producing the argument itself",
       R"mlir(
         "test.region"() ({
           %p1 = arith.constant {tag = "p1"} 1 : i32
           %p2 = arith.constant {tag = "p2"} 2 : i32
           "prunetest.produce_br"(%p1)[^bb1] : (i32) -> ()
         ^bb1(%dead: i32, %fwd: i32):
           %u = arith.addi %dead, %dead {tag = "u"} : i32
           "test.use"(%fwd, %p2) : (i32, i32) -> ()
         }) : () -> ()
       )mlir"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    parse(c.source);
    // The module is verified before pruning as well, so a failure afterwards points to the pruner
    // and not to the source.
    ASSERT_TRUE(succeeded(verify(*module)));
    // In both sources the last block is the one with the argument %dead.
    Block &target = body().back();
    unsigned numArgs = target.getNumArguments();
    UnusedOpPruner pruner;
    pruner.eraseNow(tagged("u"));
    pruner.eraseNow();
    EXPECT_EQ(target.getNumArguments(), numArgs);
    // Both producers still have a user, because no branch operand was taken away.
    EXPECT_EQ(tags(), (Tags{"p1", "p2"}));
    EXPECT_TRUE(succeeded(verify(*module)));
  }
}

// Both arguments lose their only user at once, yet only the forwarded one can be removed. Its
// index is 1 while the operand feeding it is number 0, so the pruner has to account for the
// produced value when it picks the operand.
TEST_F(UnusedOpPrunerTest, ProducedArgumentStaysWhileForwardedOneGoes) {
  parse(R"mlir(
    "test.region"() ({
      %p = arith.constant {tag = "p"} 1 : i32
      "prunetest.produce_br"(%p)[^bb1] : (i32) -> ()
    ^bb1(%produced: i32, %fwd: i32):
      %u = arith.addi %produced, %fwd {tag = "u"} : i32
      "test.end"() : () -> ()
    }) : () -> ()
  )mlir");
  UnusedOpPruner pruner;
  pruner.eraseNow(tagged("u"));
  pruner.eraseNow();
  // The constant goes too, once the branch no longer uses it.
  EXPECT_EQ(tags(), Tags{});
  EXPECT_EQ(block(1).getNumArguments(), 1u);
  EXPECT_EQ(block(0).getTerminator()->getNumOperands(), 0u);
  // Verification would fail if the remaining argument no longer matched the single value the
  // branch produces.
  EXPECT_TRUE(succeeded(verify(*module)));
}

} // namespace
