//===- NamespaceTest.cpp - tests of Namespace -----------------------------===//
//
// Names handed out by Namespace.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Namespace.h"

#include "mlir/Dialect/Arith/IR/Arith.h"
#include "mlir/Dialect/Func/IR/FuncOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vaskor;

namespace {

// Operations directly in the module name a (inherent sym_name), b
// (discardable sym_name on an unregistered op), d (discardable sym_name on a
// registered op without one of its own) and inner; the integer sym_name
// and the function nested in @inner contribute nothing.
const char *const moduleSource = R"mlir(
  func.func private @a()
  "test.op"() {sym_name = "b"} : () -> ()
  "test.op"() {sym_name = 5 : i32} : () -> ()
  %0 = arith.constant {sym_name = "d"} 0 : i32
  module @inner {
    func.func private @c()
  }
)mlir";

// One call to make on a Namespace. AddModule ignores `name` and adds the parsed module, and
// `expected` is read for New alone, so the other kinds leave it null.
struct Step {
  enum Kind { Add, AddModule, New } kind;
  const char *name;
  const char *expected = nullptr; // result of New
};

struct Case {
  const char *title;
  std::vector<Step> steps;
};

TEST(NamespaceTest, HandsOutNamesInOrder) {
  using S = Step;
  // Requests in a case build on each other, so their order matters. In the third case x_1 is added
  // first; asking for x then gives x, x_0 and, since x_1 is taken, x_2. Asking for x_1 itself
  // finds that name taken too and starts a counter of its own, giving x_1_0.
  const Case cases[] = {
      {"repeated requests count up",
       {{S::New, "x", "x"}, {S::New, "x", "x_0"}, {S::New, "x", "x_1"}}},
      {"added names are skipped",
       {{S::Add, "x"},
        {S::Add, "x_0"},
        {S::New, "x", "x_1"},
        {S::New, "x", "x_2"}}},
      {"a skipped suffix is not retried, and taken suffixes of other bases "
       "count",
       {{S::Add, "x_1"},
        {S::New, "x", "x"},
        {S::New, "x", "x_0"},
        {S::New, "x", "x_2"},
        {S::New, "x_1", "x_1_0"}}},
      {"the empty name is taken from the start",
       {{S::New, "", "_0"}, {S::New, "", "_1"}}},
      {"adding again keeps the counter",
       {{S::New, "x", "x"},
        {S::New, "x", "x_0"},
        {S::Add, "x"},
        {S::New, "x", "x_1"}}},
      {"a generated name is a base of its own",
       {{S::New, "x", "x"}, {S::New, "x", "x_0"}, {S::New, "x_0", "x_0_0"}}},
      {"module symbols",
       {{S::AddModule, ""},
        {S::New, "a", "a_0"},
        {S::New, "b", "b_0"},
        {S::New, "d", "d_0"},
        {S::New, "inner", "inner_0"},
        {S::New, "c", "c"},
        {S::New, "5", "5"}}},
  };

  mlir::MLIRContext context;
  // The source contains "test.op", which belongs to no loaded dialect, so parsing would fail
  // without this.
  context.allowUnregisteredDialects();
  context.loadDialect<mlir::func::FuncDialect, mlir::arith::ArithDialect>();
  mlir::OwningOpRef<mlir::ModuleOp> module =
      mlir::parseSourceString<mlir::ModuleOp>(moduleSource, &context);
  ASSERT_TRUE(module);

  for (const Case &c : cases) {
    SCOPED_TRACE(c.title);
    // A fresh Namespace for each case keeps taken names and counters from leaking into the next
    // one.
    Namespace ns;
    for (const Step &step : c.steps) {
      switch (step.kind) {
      case Step::Add:
        ns.add(step.name);
        break;
      case Step::AddModule:
        ns.add(*module);
        break;
      case Step::New:
        EXPECT_EQ(ns.newName(step.name).str(), step.expected)
            << "asking for '" << step.name << "'";
        break;
      }
    }
  }
}

TEST(NamespaceTest, ReturnedNamesOutliveTheirSourceAndGrowth) {
  Namespace ns;
  std::string source = "abc";
  llvm::StringRef first = ns.newName(source);
  // The Twine has no single buffer holding "abc", yet its text must count as the same name as the
  // first request, which makes the result abc_0.
  llvm::StringRef second = ns.newName(llvm::Twine("ab") + "c");
  EXPECT_NE(first.data(), source.data());
  // Overwrites the buffer the first name was requested from; a result that still pointed there
  // would no longer read "abc".
  source = "zzz";
  // Enough further names to make the map grow several times.
  for (int i = 0; i < 1000; ++i)
    ns.newName("n");
  EXPECT_EQ(first, "abc");
  EXPECT_EQ(second, "abc_0");
  // The 1000 requests above gave n and then n_0 to n_998, so the counter stands at 999.
  EXPECT_EQ(ns.newName("n"), "n_999");
}

} // namespace
