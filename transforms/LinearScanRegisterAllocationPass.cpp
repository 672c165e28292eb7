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

#include "GatheredWalk.h"
#include "LinearScanActiveRanges.h"
#include "PropertiesOpBuilder.h"

#include "zel/Dialect/Zel/ZelInterfaces.h"
#include "zel/Support/UnusedOpPruner.h"
#include "zel/Transforms/Passes.h"

#include "mlir/IR/Builders.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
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
  unsigned start;
  unsigned end;
  Value value;
};

/// The live range of a virtual register. Its dependents are
/// `dependents[firstDependent, firstDependent + numDependents)` of the cache;
/// keeping them out of line keeps the range small to sort.
struct VirtualLiveRange {
  unsigned start;
  unsigned end;
  VirtualRegisterOp op;
  unsigned firstDependent;
  unsigned numDependents;
  /// The register chosen by the scan.
  RegisterAttrInterface chosen;
};

/// A candidate that was rejected, kept to explain a failure; the note text
/// is only built when the range gets no register at all.
struct RejectedCandidate {
  Location loc;
  RegisterAttrInterface candidate;
  bool overlap;
};

/// The values reached from a virtual register that register-using operations
/// use, each with the register it holds (null while only discovering, or for
/// a value that is no register, such as an immediate computed from one).
/// Mostly the virtual register alone, so the first few stay inline.
using RegisterOperand = std::pair<Value, Attribute>;
using RegisterOperandSet =
    SetVector<RegisterOperand, SmallVector<RegisterOperand, 4>,
              DenseSet<RegisterOperand>, 4>;

/// Scratch space of the transitive walk, reused across calls.
struct TransitiveWalkState {
  SmallVector<RegisterOperand> worklist;
  llvm::SmallDenseMap<Value, Attribute, 8> reached;
  SmallVector<Attribute> operands;
  SmallVector<OpFoldResult> results;
};

struct LiveRangeCache {
  DenseMap<Operation *, unsigned> positions;
  SmallVector<Operation *> ops;
  SmallVector<VirtualLiveRange> virtualRanges;
  SmallVector<DependentLiveRange> dependents;
  SmallVector<FixedLiveRange> fixedRanges;
  TransitiveWalkState walkState;
  RegisterOperandSet operandSet;

  void clear() {
    positions.clear();
    ops.clear();
    virtualRanges.clear();
    dependents.clear();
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

} // namespace

/// The position of `user` in the segment block: its own, or that of its
/// ancestor directly in the block when it is nested in another operation, so
/// that a register used inside a nested region is live where that operation
/// stands. Values defined in the block are only used within it.
static unsigned positionOf(const LiveRangeCache &cache, Block &block,
                           Operation *user) {
  Operation *ancestor =
      user->getBlock() == &block ? user : block.findAncestorOpInBlock(*user);
  return cache.positions.lookup(ancestor);
}

static void widen(unsigned &start, unsigned &end, unsigned position) {
  start = std::min(start, position);
  end = std::max(end, position);
}

/// Follows the values computed from `start`. Without `startReg` it only
/// discovers them. With it, it evaluates them by constant folding, `start`
/// holding `startReg`, and checks every constraint reached on the way.
/// Register-using operations end the walk: the values they use go into `set`,
/// which is cleared first.
static CandidateResult
collectTransitiveRegisterAllocationOperands(Value start, Attribute startReg,
                                            RegisterOperandSet &set,
                                            TransitiveWalkState &state) {
  set.clear();
  SmallVector<RegisterOperand> &worklist = state.worklist;
  worklist.clear();
  worklist.push_back({start, startReg});
  auto &reached = state.reached;
  reached.clear();
  reached.try_emplace(start, startReg);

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

      SmallVector<Attribute> &operands = state.operands;
      operands.clear();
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

      SmallVector<OpFoldResult> &results = state.results;
      results.clear();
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

/// Records `constant` as a fixed range if it holds a register.
static void addFixedRange(LiveRangeCache &cache, Block &block,
                          ConstantOp constant) {
  auto reg = dyn_cast<RegisterAttrInterface>(constant.getValue());
  if (!reg)
    return;
  unsigned start = cache.ops.size(), end = 0;
  for (Operation *user : constant->getUsers())
    widen(start, end, positionOf(cache, block, user));
  cache.fixedRanges.push_back({constant.getLoc(), start, end, reg});
}

/// Every pass over the block after the first goes through the list of its
/// operations, whose addresses let the processor load them ahead.
static void computeLiveRanges(LiveRangeCache &cache, Block &block) {
  listBlockOps(block, cache.ops);
  unsigned size = cache.ops.size();
  cache.positions.reserve(size);
  for (unsigned i = 0; i < size; ++i)
    cache.positions.try_emplace(cache.ops[i], i);

  // Register constants nested in an operation of the block are fixed ranges
  // too: their users are nested with them and sit at that operation's
  // position, like nested users of virtual registers.
  for (Operation *op : cache.ops) {
    if (op->getNumRegions() == 0) {
      if (auto constant = dyn_cast<ConstantOp>(op))
        addFixedRange(cache, block, constant);
      continue;
    }
    op->walk<WalkOrder::PreOrder>(
        [&](ConstantOp constant) { addFixedRange(cache, block, constant); });
  }
  std::stable_sort(cache.fixedRanges.begin(), cache.fixedRanges.end(),
                   [](const FixedLiveRange &a, const FixedLiveRange &b) {
                     return a.start < b.start;
                   });

  RegisterOperandSet &set = cache.operandSet;
  for (Operation *op : cache.ops) {
    auto virtualReg = dyn_cast<VirtualRegisterOp>(op);
    if (!virtualReg)
      continue;
    VirtualLiveRange range{size, 0, virtualReg, 0, 0, {}};
    bool used = false;

    (void)collectTransitiveRegisterAllocationOperands(
        virtualReg.getResult(), Attribute(), set, cache.walkState);

    for (Operation *user : virtualReg->getUsers()) {
      if (!isa<RegisterAllocationOpInterface>(user))
        continue;
      widen(range.start, range.end, positionOf(cache, block, user));
      used = true;
    }

    unsigned firstDependent = cache.dependents.size();
    for (auto &[value, reg] : set) {
      DependentLiveRange dependent{size, 0, value};
      for (Operation *user : value.getUsers()) {
        if (!isa<RegisterAllocationOpInterface>(user))
          continue;
        unsigned position = positionOf(cache, block, user);
        widen(dependent.start, dependent.end, position);
        widen(range.start, range.end, position);
        used = true;
      }
      cache.dependents.push_back(dependent);
    }

    if (!used) {
      cache.dependents.truncate(firstDependent);
      continue;
    }
    range.firstDependent = firstDependent;
    range.numDependents = cache.dependents.size() - firstDependent;
    cache.virtualRanges.push_back(range);
  }
  std::stable_sort(cache.virtualRanges.begin(), cache.virtualRanges.end(),
                   [](const VirtualLiveRange &a, const VirtualLiveRange &b) {
                     if (a.start != b.start)
                       return a.start < b.start;
                     return a.end > b.end;
                   });
}

/// Chooses a register for every virtual range of the cache, in range order,
/// and records it in the range. Fails after reporting the problem.
static LogicalResult scan(LiveRangeCache &cache) {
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

  RegisterOperandSet &set = cache.operandSet;
  llvm::SmallDenseMap<Value, Attribute, 8> valueRegs;
  SmallVector<Attribute, 4> regs;
  SmallVector<RejectedCandidate> rejected;
  for (VirtualLiveRange &range : cache.virtualRanges) {
    active.expire(range.start);

    rejected.clear();
    RegisterAttrInterface chosen;
    for (RegisterAttrInterface candidate :
         range.op.getAllowedRegs().getAllowedRegs()) {
      CandidateResult result = collectTransitiveRegisterAllocationOperands(
          range.op.getResult(), candidate, set, cache.walkState);
      if (result.kind == CandidateResult::Success) {
        // The candidate and every register computed from it, each once, in
        // the order first reached.
        regs.clear();
        regs.push_back(candidate);
        for (auto &[value, reg] : set)
          if (reg && !llvm::is_contained(regs, reg))
            regs.push_back(reg);
        if (std::optional<unsigned> blocking = active.firstHolding(regs))
          result = CandidateResult::overlap(activeLocs[*blocking]);
      }

      switch (result.kind) {
      case CandidateResult::Success:
        chosen = candidate;
        break;
      case CandidateResult::Overlap:
        rejected.push_back({*result.overlapLoc, candidate, /*overlap=*/true});
        break;
      case CandidateResult::ConstraintViolated:
        rejected.push_back(
            {result.constraint.getLoc(), candidate, /*overlap=*/false});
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
      for (RejectedCandidate &note : rejected) {
        if (note.overlap)
          diag.attachNote(note.loc)
              << "cannot choose '" << note.candidate.getRegisterAssembly()
              << "' because of overlapping live-range with this register";
        else
          diag.attachNote(note.loc)
              << "constraint would be violated when choosing '"
              << note.candidate.getRegisterAssembly() << "'";
      }
      return failure();
    }

    // `set` still holds what the chosen candidate reached.
    valueRegs.clear();
    for (auto &[value, reg] : set)
      valueRegs[value] = reg;

    range.chosen = chosen;
    activate(range.op.getLoc(), range.end, chosen);
    for (const DependentLiveRange &dependent :
         ArrayRef(cache.dependents)
             .slice(range.firstDependent, range.numDependents))
      activate(dependent.value.getLoc(), dependent.end,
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

    // Virtual registers only stand directly in the segment: one without any
    // has nothing to allocate, and its live ranges are not needed.
    if (!blockHoldsOp<VirtualRegisterOp>(block))
      continue;

    computeLiveRanges(cache, block);
    if (failed(scan(cache)))
      return signalPassFailure();

    UnusedOpPruner pruner;
    OpBuilder builder(&getContext());
    PropertiesOpBuilder<ConstantOp> constants(&getContext());
    for (VirtualLiveRange &range : cache.virtualRanges) {
      VirtualRegisterOp op = range.op;
      builder.setInsertionPoint(op);
      ConstantOp::Properties props;
      props.value = cast<TypedAttr>(range.chosen);
      auto constant = constants.create(builder, op.getLoc(),
                                       props.value.getType(), {}, props);
      op.getResult().replaceAllUsesWith(constant.getResult());
      pruner.eraseNow(op);
    }
    pruner.eraseNow();
    cache.clear();
  }
}
