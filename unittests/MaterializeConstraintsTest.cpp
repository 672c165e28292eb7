#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mlir;
using namespace vaskor;

namespace {

// Operations whose materialization returns something other than themselves.
// Each inserts a "test.check" after itself, the way a real constraint is
// spelled out, and returns:
//   mctest.replace  a new "test.new" with the same result types;
//   mctest.drop     nothing: it is to be erased;
//   mctest.shrink   a new "test.new" without results.
template <typename ConcreteOp>
class ConstrainedOp
    : public Op<ConcreteOp, OpTrait::ZeroRegions, OpTrait::VariadicResults,
                OpTrait::ZeroOperands,
                zel::ImplicitConstraintOpInterface::Trait> {
public:
  using Op<ConcreteOp, OpTrait::ZeroRegions, OpTrait::VariadicResults,
           OpTrait::ZeroOperands,
           zel::ImplicitConstraintOpInterface::Trait>::Op;
  static ArrayRef<StringRef> getAttributeNames() { return {}; }
  bool isConstraintMaterialized() { return false; }

protected:
  Operation *build(OpBuilder &builder, StringRef name, TypeRange types) {
    OperationState check(this->getLoc(), "test.check");
    builder.create(check);
    OperationState state(this->getLoc(), name);
    state.addTypes(types);
    return builder.create(state);
  }
};

class ReplaceOp : public ConstrainedOp<ReplaceOp> {
public:
  using ConstrainedOp::ConstrainedOp;
  static StringRef getOperationName() { return "mctest.replace"; }
  Operation *materializeConstraint(OpBuilder &builder) {
    return build(builder, "test.new", getOperation()->getResultTypes());
  }
};

class DropOp : public ConstrainedOp<DropOp> {
public:
  using ConstrainedOp::ConstrainedOp;
  static StringRef getOperationName() { return "mctest.drop"; }
  Operation *materializeConstraint(OpBuilder &builder) {
    build(builder, "test.unused", {});
    return nullptr;
  }
};

class ShrinkOp : public ConstrainedOp<ShrinkOp> {
public:
  using ConstrainedOp::ConstrainedOp;
  static StringRef getOperationName() { return "mctest.shrink"; }
  Operation *materializeConstraint(OpBuilder &builder) {
    return build(builder, "test.new", {});
  }
};

class ConstraintTestDialect : public Dialect {
public:
  explicit ConstraintTestDialect(MLIRContext *context)
      : Dialect(getDialectNamespace(), context,
                TypeID::get<ConstraintTestDialect>()) {
    addOperations<ReplaceOp, DropOp, ShrinkOp>();
  }
  static StringRef getDialectNamespace() { return "mctest"; }
};

class MaterializeConstraintsTest : public ::testing::Test {
protected:
  MaterializeConstraintsTest() {
    context.allowUnregisteredDialects();
    context.printOpOnDiagnostic(false);
    context.loadDialect<zel::ZelDialect, ConstraintTestDialect>();
  }

  // Runs the pass on `source`; returns the resulting module as text, or the
  // diagnostics when the pass failed.
  std::string run(const char *source) {
    OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(source, &context);
    EXPECT_TRUE(module);
    if (!module)
      return "";
    std::string diagnostics;
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
      diagnostics += diag.str() + "\n";
      return success();
    });
    PassManager pm(&context);
    pm.addPass(zel::createMaterializeConstraintsPass());
    if (failed(pm.run(*module)))
      return diagnostics;
    std::string text;
    llvm::raw_string_ostream os(text);
    module->print(os, OpPrintingFlags().printGenericOpForm());
    return text;
  }

  MLIRContext context;
};

// A returned operation takes over the results; nothing returned erases the
// operation. What the materialization inserted stays in both cases.
TEST_F(MaterializeConstraintsTest, ReplacesOrErases) {
  EXPECT_EQ(run(R"mlir(
    %a, %b = "mctest.replace"() : () -> (i32, i64)
    "use"(%b, %a) : (i64, i32) -> ()
    "mctest.drop"() : () -> ()
    %c = "mctest.drop"() : () -> i32
  )mlir"),
            R"mlir("builtin.module"() ({
  "test.check"() : () -> ()
  %0:2 = "test.new"() : () -> (i32, i64)
  "use"(%0#1, %0#0) : (i64, i32) -> ()
  "test.check"() : () -> ()
  "test.unused"() : () -> ()
  "test.check"() : () -> ()
  "test.unused"() : () -> ()
}) : () -> ()
)mlir");
}

// Erasing an operation whose results are used, or handing its uses to fewer
// results, would leave uses of erased values: the pass stops instead.
TEST_F(MaterializeConstraintsTest, RefusesToLoseUses) {
  EXPECT_EQ(run(R"mlir(
    %c = "mctest.drop"() : () -> i32
    "use"(%c) : (i32) -> ()
  )mlir"),
            "'mctest.drop' op materializing its constraint erases the "
            "operation, but its results are still in use\n");
  EXPECT_EQ(run(R"mlir(
    %c = "mctest.shrink"() : () -> i32
    "use"(%c) : (i32) -> ()
  )mlir"),
            "'mctest.shrink' op materializing its constraint returns a "
            "replacement with 0 results instead of 1\n");
}

} // namespace
