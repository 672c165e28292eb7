/*
 * Checks the register allocator on two levels. The active list is run in lockstep with a simple
 * sorted vector on random scans, and both must give the same IDs and the same answers after each
 * expiry. The pass itself is then run on small parsed modules, with a test dialect supplying
 * operations that provoke its failures, and the collected diagnostics are compared as text.
 */
#include "LinearScanActiveRanges.h"

#include "zel/Dialect/Emit/EmitDialect.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/OpDefinition.h"
#include "mlir/Parser/Parser.h"
#include "mlir/Pass/PassManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace mlir;
using namespace vaskor;

namespace {

//===----------------------------------------------------------------------===//
// The active list against the list it stands for
//===----------------------------------------------------------------------===//

// The active list as a plain vector, stably sorted by end before each query.
struct NaiveActiveList {
  // The ID is the insertion number. It stays with the entry while sorting moves it, so both lists
  // can be compared by ID.
  struct Entry {
    unsigned end;
    int reg;
    unsigned id;
  };
  std::vector<Entry> entries;
  unsigned next = 0;

  void add(unsigned end, int reg) { entries.push_back({end, reg, next++}); }
  // Sorts by end, then drops the prefix that ended before `start`. With ends 5, 2, 3 and start 3
  // the order becomes 2, 3, 5 and only 2 goes: a range ending exactly at `start` is still live.
  // Equal ends stay in insertion order, because the sort is stable and new entries are appended.
  void expire(unsigned start) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.end < b.end; });
    auto firstLive = std::find_if(entries.begin(), entries.end(),
                                  [&](const Entry &e) { return e.end >= start; });
    entries.erase(entries.begin(), firstLive);
  }
  // Returns the ID of the first entry in list order whose register is in `regs`, or nothing, as
  // for an empty `regs`. The order is by end only right after expire(), since add() appends
  // without sorting.
  std::optional<unsigned> firstHolding(const std::vector<int> &regs) const {
    for (const Entry &e : entries)
      if (std::find(regs.begin(), regs.end(), e.reg) != regs.end())
        return e.id;
    return std::nullopt;
  }
  std::vector<unsigned> ids() const {
    std::vector<unsigned> result;
    for (const Entry &e : entries)
      result.push_back(e.id);
    return result;
  }
};

// Random scans: fixed ranges first (some of them unused, ending at 0), then
// ranges visited by increasing start, each expiring, asking for a few register
// sets and adding its own range and dependents. Few registers and short ranges
// make ties in end frequent.
TEST(LinearScanActiveRangesTest, MatchesStablySortedList) {
  // A constant seed keeps the scans repeatable, so a reported round can be reproduced.
  std::mt19937 rng(12345);
  for (unsigned round = 0; round < 200; ++round) {
    unsigned size = 1 + rng() % 200;
    int numRegs = 1 + rng() % 8;
    auto randomReg = [&] { return int(rng() % numRegs); };

    NaiveActiveList naive;
    zel::LinearScanActiveRanges<int> fast;
    // Adds to both lists. The naive one goes first and has already advanced `next`, so `next - 1`
    // is the ID it just gave out, which the fast list must return too.
    auto add = [&](unsigned end, int reg) {
      naive.add(end, reg);
      EXPECT_EQ(fast.add(end, reg), naive.next - 1);
    };

    // A range ending at 0 survives the first expiry, at start 0, and goes as soon as the scan has
    // moved on.
    for (unsigned i = 0, e = rng() % 20; i < e; ++i)
      add(rng() % 4 == 0 ? 0 : rng() % size, randomReg());

    unsigned start = 0;
    while (start < size) {
      // Both lists expire before they are queried, as the order of the naive list is only
      // established there.
      naive.expire(start);
      fast.expire(start);
      ASSERT_EQ(fast.activeIds(), naive.ids()) << "round " << round;

      for (unsigned q = 0; q < 3; ++q) {
        std::vector<int> regs;
        // Up to three registers, possibly repeated; with none the answer must be empty.
        for (unsigned k = 0, e = rng() % 4; k < e; ++k)
          regs.push_back(randomReg());
        ASSERT_EQ(fast.firstHolding(regs), naive.firstHolding(regs))
            << "round " << round;
      }

      // The end lies 0 to 9 past the start, so a range may end where it begins.
      unsigned end = start + rng() % 10;
      add(end, randomReg());
      // Dependents end somewhere from `start` to `end`. The + 1 includes `end` itself and avoids a
      // modulo by zero when both are equal.
      for (unsigned d = 0, e = rng() % 3; d < e; ++d)
        add(start + rng() % (end - start + 1), randomReg());
      // A step of 0 visits the same start again, so expiring twice at one position is covered as
      // well.
      start += rng() % 4;
    }
  }
}

//===----------------------------------------------------------------------===//
// Failures that no operation of the bundled dialects reaches
//===----------------------------------------------------------------------===//

// An operation the pass can be scheduled on that has no region.
class RegionlessOp
    : public Op<RegionlessOp, OpTrait::ZeroRegions, OpTrait::ZeroResults,
                OpTrait::ZeroOperands, OpTrait::IsIsolatedFromAbove> {
public:
  using Op::Op;
  // The part before the dot has to match the namespace of the dialect that registers the
  // operation.
  static StringRef getOperationName() { return "ratest.regionless"; }
  static ArrayRef<StringRef> getAttributeNames() { return {}; }
};

// A constant-like operation that does not fold.
class UnfoldableConstantOp
    : public Op<UnfoldableConstantOp, OpTrait::ZeroRegions, OpTrait::OneResult,
                OpTrait::OneTypedResult<Type>::Impl, OpTrait::ZeroOperands,
                OpTrait::ConstantLike> {
public:
  using Op::Op;
  // The trait marks the operation as a constant, yet the class defines no fold, so asking for its
  // value fails.
  static StringRef getOperationName() { return "ratest.unfoldable_constant"; }
  static ArrayRef<StringRef> getAttributeNames() { return {}; }
};

// Registers the two operations so that the parser builds them as these classes, with their traits.
class AllocationTestDialect : public Dialect {
public:
  explicit AllocationTestDialect(MLIRContext *context)
      : Dialect(getDialectNamespace(), context,
                TypeID::get<AllocationTestDialect>()) {
    addOperations<RegionlessOp, UnfoldableConstantOp>();
  }
  static StringRef getDialectNamespace() { return "ratest"; }
};

class LinearScanPassTest : public ::testing::Test {
protected:
  // Without this setting the context would attach the printed operation as a note, and run() would
  // record it as an extra line.
  LinearScanPassTest() {
    context.printOpOnDiagnostic(false);
    context.loadDialect<zel::ZelDialect, emit::EmitDialect,
                        riscv::RISCVDialect, index::IndexDialect,
                        AllocationTestDialect>();
  }

  // Runs the pass nested on every `anchor` operation of `source`; returns the
  // diagnostics it emitted, one "severity: message" line each.
  std::vector<std::string> run(const char *source, StringRef anchor,
                               bool expectSuccess) {
    OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(source, &context);
    EXPECT_TRUE(module);
    if (!module)
      return {};
    std::vector<std::string> diagnostics;
    // Installed after parsing, so it collects only what the pass run reports. Returning success
    // marks a diagnostic as handled and keeps it from being printed.
    ScopedDiagnosticHandler handler(&context, [&](Diagnostic &diag) {
      std::string line =
          diag.getSeverity() == DiagnosticSeverity::Error ? "error: " : "other: ";
      diagnostics.push_back(line + diag.str());
      for (Diagnostic &note : diag.getNotes())
        diagnostics.push_back("note: " + note.str());
      return success();
    });
    PassManager pm(&context);
    // The anchor is an operation name, matched against the operations directly inside the module.
    pm.nest(anchor).addPass(zel::createLinearScanRegisterAllocationPass());
    EXPECT_EQ(succeeded(pm.run(*module)), expectSuccess);
    return diagnostics;
  }

  MLIRContext context;
};

using Lines = std::vector<std::string>;

// Being isolated from above, the operation can anchor a pass; having no region at all, it must be
// refused with an error rather than have its block accessed.
TEST_F(LinearScanPassTest, RefusesOperationWithoutSingleBlock) {
  EXPECT_EQ(run(R"mlir(
    "ratest.regionless"() : () -> ()
  )mlir",
                "ratest.regionless", /*expectSuccess=*/false),
            Lines{"error: expected a single region with a single block"});
}

// The register of %r depends on %j, which adds %c to the index of a register. Without a value for
// %c no register can be computed, so the pass has to fail.
TEST_F(LinearScanPassTest, ReportsConstantThatDoesNotFold) {
  EXPECT_EQ(run(R"mlir(
    emit.file "f" {
      zel.segment text {
        %v = zel.virtual_reg [#riscv.reg<t0>] : !riscv.reg
        %i = zel.register_to_index %v : !riscv.reg
        %c = "ratest.unfoldable_constant"() : () -> index
        %j = index.add %i, %c
        %r = zel.index_to_register %j : !riscv.reg
        riscv.add %r, %r, %r
      }
    }
  )mlir",
                "emit.file", /*expectSuccess=*/false),
            Lines{"error: folding constant like operation failed"});
}

} // namespace
