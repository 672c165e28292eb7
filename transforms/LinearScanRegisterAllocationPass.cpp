//===- LinearScanRegisterAllocationPass.cpp - Linear scan allocation ------===//
//
// Replaces the virtual registers of each text segment by concrete registers.
// Live ranges are intervals of positions in the segment block; virtual
// registers are visited in order of their ranges and take the first register
// of their allowed list that is free over the range and satisfies every
// constraint computed from them. Values computed from a virtual register (a
// second register derived from the first, say) occupy the register they
// evaluate to over their own live range. The pass never spills.
//
// Ties are broken by block order everywhere, so the result does not depend on
// the standard library: fixed ranges are ordered by (start, block order),
// virtual ranges by (start, longer first, block order), and the active list by
// (end, insertion order).
//
//===----------------------------------------------------------------------===//

#include "LinearScanActiveRanges.h"

#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Support/UnusedOpPruner.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/SmallVector.h"

#include <algorithm>

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_LINEARSCANREGISTERALLOCATIONPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {

/// A register occupied over the positions start..end, inclusive.
struct FixedLiveRange {
  Location loc;
  unsigned start;
  unsigned end;
  RegisterAttrInterface reg;
};

/// A value computed from a virtual register, live over the positions of its
/// register-using users.
struct DependentLiveRange {
  Location loc;
  unsigned start;
  unsigned end;
  Value value;
};

struct VirtualLiveRange {
  Location loc;
  unsigned start;
  unsigned end;
  VirtualRegisterOp op;
  SmallVector<DependentLiveRange, 2> dependents;
};

struct DiagnosticNote {
  Location loc;
  SmallString<128> message;
};

struct LiveRangeCache {
  DenseMap<Operation *, unsigned> positions;
  SmallVector<Operation *> ops;
  SmallVector<VirtualLiveRange> virtualRanges;
  SmallVector<FixedLiveRange> fixedRanges;

  void clear() {
    positions.clear();
    ops.clear();
    virtualRanges.clear();
    fixedRanges.clear();
  }
};

/// Outcome of trying one register for a virtual register.
struct CandidateResult {
  enum Kind { Success, Overlap, ConstraintViolated, Failure };
  Kind kind;
  /// The blocking range for an overlap.
  std::optional<Location> overlapLoc;
  /// The violated constraint.
  ConstraintOp constraint;

  static CandidateResult success() { return {Success, std::nullopt, {}}; }
  static CandidateResult failure() { return {Failure, std::nullopt, {}}; }
  static CandidateResult overlap(Location loc) { return {Overlap, loc, {}}; }
  static CandidateResult violated(ConstraintOp op) {
    return {ConstraintViolated, std::nullopt, op};
  }
};

/// The values reached from a virtual register that register-using operations
/// use, each with the register it holds (null while only discovering, or for
/// a value that is no register, such as an immediate computed from one).
using RegisterOperandSet = SetVector<std::pair<Value, Attribute>>;

} // namespace

/// The position of `user` in the segment block: its own, or that of its
/// ancestor directly in the block when it is nested in another operation, so
/// that a register used inside a nested region is live where that operation
/// stands. Values defined in the block are only used within it.
static unsigned positionOf(const LiveRangeCache &cache, Block &block,
                           Operation *user) {
  Operation *ancestor = block.findAncestorOpInBlock(*user);
  return cache.positions.lookup(ancestor);
}

static void widen(unsigned &start, unsigned &end, unsigned position) {
  start = std::min(start, position);
  end = std::max(end, position);
}

/// Follows the values computed from `start`. Without `startReg` it only
/// discovers them. With it, it evaluates them by constant folding, `start`
/// holding `startReg`, and checks every constraint reached on the way.
/// Register-using operations end the walk: the values they use go into `set`.
static CandidateResult
collectTransitiveRegisterAllocationOperands(Value start, Attribute startReg,
                                            RegisterOperandSet &set) {
  SmallVector<std::pair<Value, Attribute>> worklist = {{start, startReg}};
  DenseMap<Value, Attribute> reached = {{start, startReg}};

  while (!worklist.empty()) {
    auto [value, attr] = worklist.pop_back_val();
    for (OpOperand &use : value.getUses()) {
      Operation *user = use.getOwner();

      if (isa<RegisterAllocationOpInterface>(user)) {
        set.insert({value, dyn_cast_or_null<RegisterAttrInterface>(attr)});
        continue;
      }

      if (auto constraint = dyn_cast<ConstraintOp>(user)) {
        if (!startReg)
          continue;
        auto holds = dyn_cast<IntegerAttr>(attr);
        if (!holds || holds.getValue().isZero())
          return CandidateResult::violated(constraint);
        continue;
      }

      // Nothing flows on from an operation without results, such as a comment
      // that prints the register's name.
      if (user->getNumResults() == 0)
        continue;

      if (!startReg) {
        for (Value result : user->getResults())
          if (reached.try_emplace(result, Attribute()).second)
            worklist.push_back({result, Attribute()});
        continue;
      }

      SmallVector<Attribute> operands;
      for (OpOperand &operand : user->getOpOperands()) {
        if (operand.get() == value) {
          operands.push_back(attr);
          continue;
        }
        Operation *def = operand.get().getDefiningOp();
        if (!def || !def->hasTrait<OpTrait::ConstantLike>()) {
          user->emitOpError("operand #")
              << operand.getOperandNumber()
              << " is neither the value reached from the virtual register "
                 "nor a constant";
          return CandidateResult::failure();
        }
        SmallVector<OpFoldResult, 1> folded;
        Attribute constant;
        if (succeeded(def->fold(ArrayRef<Attribute>(), folded)) && !folded.empty())
          constant = dyn_cast<Attribute>(folded.front());
        if (!constant) {
          def->emitError("folding constant like operation failed");
          return CandidateResult::failure();
        }
        operands.push_back(constant);
      }

      SmallVector<OpFoldResult> results;
      if (failed(user->fold(operands, results))) {
        user->emitError("operation could not be folded");
        return CandidateResult::failure();
      }
      unsigned count = std::min<size_t>(user->getNumResults(), results.size());
      for (unsigned k = 0; k < count; ++k) {
        auto resultAttr = dyn_cast_if_present<Attribute>(results[k]);
        if (!resultAttr) {
          user->emitError("fold result is not an attribute");
          return CandidateResult::failure();
        }
        Value result = user->getResult(k);
        if (reached.try_emplace(result, resultAttr).second)
          worklist.push_back({result, resultAttr});
      }
    }
  }
  return CandidateResult::success();
}

static void computeLiveRanges(LiveRangeCache &cache, Block &block) {
  for (Operation &op : block) {
    cache.positions[&op] = cache.ops.size();
    cache.ops.push_back(&op);
  }
  unsigned size = cache.ops.size();

  // Register constants nested in an operation of the block are fixed ranges
  // too: their users are nested with them and sit at that operation's
  // position, like nested users of virtual registers.
  for (Operation &op : block) {
    op.walk<WalkOrder::PreOrder>([&](ConstantOp constant) {
      auto reg = dyn_cast<RegisterAttrInterface>(constant.getValue());
      if (!reg)
        return;
      unsigned start = size, end = 0;
      for (Operation *user : constant->getUsers())
        widen(start, end, positionOf(cache, block, user));
      cache.fixedRanges.push_back({constant.getLoc(), start, end, reg});
    });
  }
  std::stable_sort(cache.fixedRanges.begin(), cache.fixedRanges.end(),
                   [](const FixedLiveRange &a, const FixedLiveRange &b) {
                     return a.start < b.start;
                   });

  for (Operation &op : block) {
    auto virtualReg = dyn_cast<VirtualRegisterOp>(&op);
    if (!virtualReg)
      continue;
    VirtualLiveRange range{virtualReg.getLoc(), size, 0, virtualReg, {}};
    bool used = false;

    RegisterOperandSet set;
    (void)collectTransitiveRegisterAllocationOperands(virtualReg.getResult(),
                                                      Attribute(), set);

    for (Operation *user : virtualReg->getUsers()) {
      if (!isa<RegisterAllocationOpInterface>(user))
        continue;
      widen(range.start, range.end, positionOf(cache, block, user));
      used = true;
    }

    for (auto &[value, reg] : set) {
      DependentLiveRange dependent{value.getLoc(), size, 0, value};
      for (Operation *user : value.getUsers()) {
        if (!isa<RegisterAllocationOpInterface>(user))
          continue;
        unsigned position = positionOf(cache, block, user);
        widen(dependent.start, dependent.end, position);
        widen(range.start, range.end, position);
        used = true;
      }
      range.dependents.push_back(dependent);
    }

    if (used)
      cache.virtualRanges.push_back(std::move(range));
  }
  std::stable_sort(cache.virtualRanges.begin(), cache.virtualRanges.end(),
                   [](const VirtualLiveRange &a, const VirtualLiveRange &b) {
                     if (a.start != b.start)
                       return a.start < b.start;
                     return a.end > b.end;
                   });
}

/// Chooses a register for every virtual range of the cache, in range order.
/// Fails after reporting the problem.
static LogicalResult
scan(LiveRangeCache &cache,
     DenseMap<VirtualRegisterOp, RegisterAttrInterface> &assignment) {
  LinearScanActiveRanges<Attribute> active;
  // Location of each active range, by the id the active list gave it.
  SmallVector<Location> activeLocs;
  auto activate = [&](Location loc, unsigned end, RegisterAttrInterface reg) {
    // A value that is no register (an immediate computed from one) occupies
    // nothing.
    if (!reg)
      return;
    active.add(end, reg);
    activeLocs.push_back(loc);
  };
  for (FixedLiveRange &fixed : cache.fixedRanges)
    activate(fixed.loc, fixed.end, fixed.reg);

  DenseMap<Value, Attribute> valueRegs;
  for (VirtualLiveRange &range : cache.virtualRanges) {
    active.expire(range.start);

    SmallVector<DiagnosticNote> notes;
    RegisterAttrInterface chosen;
    for (RegisterAttrInterface candidate :
         range.op.getAllowedRegs().getAllowedRegs()) {
      valueRegs.clear();
      RegisterOperandSet set;
      CandidateResult result = collectTransitiveRegisterAllocationOperands(
          range.op.getResult(), candidate, set);
      if (result.kind == CandidateResult::Success) {
        SetVector<Attribute, SmallVector<Attribute, 4>> regs;
        regs.insert(candidate);
        for (auto &[value, reg] : set)
          if (reg)
            regs.insert(reg);
        if (std::optional<unsigned> blocking =
                active.firstHolding(regs.getArrayRef())) {
          result = CandidateResult::overlap(activeLocs[*blocking]);
        } else {
          for (auto &[value, reg] : set)
            valueRegs[value] = reg;
        }
      }

      switch (result.kind) {
      case CandidateResult::Success:
        chosen = candidate;
        break;
      case CandidateResult::Overlap:
        notes.push_back({*result.overlapLoc,
                         {"cannot choose '", candidate.getRegisterAssembly(),
                          "' because of overlapping live-range with this "
                          "register"}});
        break;
      case CandidateResult::ConstraintViolated:
        notes.push_back({result.constraint.getLoc(),
                         {"constraint would be violated when choosing '",
                          candidate.getRegisterAssembly(), "'"}});
        break;
      case CandidateResult::Failure:
        return failure();
      }
      if (chosen)
        break;
    }

    if (!chosen) {
      InFlightDiagnostic diag = range.op.emitError(
          "no register available for allocation within constraints");
      if (range.start < cache.ops.size())
        diag.attachNote(cache.ops[range.start]->getLoc())
            << "live range starts here";
      if (range.end < cache.ops.size())
        diag.attachNote(cache.ops[range.end]->getLoc())
            << "live range ends here";
      for (DiagnosticNote &note : notes)
        diag.attachNote(note.loc) << note.message;
      return failure();
    }

    assignment[range.op] = chosen;
    activate(range.loc, range.end, chosen);
    for (DependentLiveRange &dependent : range.dependents)
      activate(dependent.loc, dependent.end,
               dyn_cast_or_null<RegisterAttrInterface>(
                   valueRegs.lookup(dependent.value)));
  }
  return success();
}

namespace {
struct LinearScanRegisterAllocationPass
    : public zel::impl::LinearScanRegisterAllocationPassBase<
          LinearScanRegisterAllocationPass> {
  using Base::Base;
  void runOnOperation() override;
};
} // namespace

void LinearScanRegisterAllocationPass::runOnOperation() {
  Operation *root = getOperation();
  if (root->getNumRegions() != 1 || !root->getRegion(0).hasOneBlock()) {
    root->emitError("expected a single region with a single block");
    return signalPassFailure();
  }

  LiveRangeCache cache;
  for (auto segment : root->getRegion(0).front().getOps<SegmentOp>()) {
    if (segment.getKind() != SegmentKind::Text ||
        segment.getBodyRegion().empty())
      continue;
    Block &block = segment.getBodyRegion().front();

    computeLiveRanges(cache, block);
    DenseMap<VirtualRegisterOp, RegisterAttrInterface> assignment;
    if (failed(scan(cache, assignment)))
      return signalPassFailure();

    UnusedOpPruner pruner;
    for (VirtualLiveRange &range : cache.virtualRanges) {
      VirtualRegisterOp op = range.op;
      OpBuilder builder(op);
      auto constant = ConstantOp::create(builder, op.getLoc(),
                                         cast<TypedAttr>(assignment[op]));
      op.getResult().replaceAllUsesWith(constant.getResult());
      pruner.eraseNow(op);
    }
    pruner.eraseNow();
    cache.clear();
  }
}
