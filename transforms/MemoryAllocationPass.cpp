//===- MemoryAllocationPass.cpp - give memories their addresses -----------===//
//
// Places every memory a test allocates from one of its target's memory blocks:
// each block hands out addresses with a bump pointer in program order, and the
// memory_alloc is replaced by an immediate holding the chosen start address.
//
//===----------------------------------------------------------------------===//

#include "GatheredWalk.h"
#include "PropertiesOpBuilder.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/SymbolTable.h"

#include "zel/Dialect/Zel/ZelAttributes.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Dialect/Zel/ZelTypes.h"
#include "zel/Transforms/Passes.h"

#include "llvm/ADT/APInt.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/StringExtras.h"

namespace vaskor {
namespace zel {
#define GEN_PASS_DEF_MEMORYALLOCATIONPASS
#include "zel/Transforms/Passes.h.inc"
} // namespace zel
} // namespace vaskor

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;

namespace {
/// The allocation state of one memory block. Both addresses have the block's
/// address width; all arithmetic on them is unsigned at that width.
struct AllocationInfo {
  /// The first address not yet handed out.
  APInt nextFree;
  /// Allocations must end at or before this address.
  APInt endAddress;
};

struct MemoryAllocationPass
    : public zel::impl::MemoryAllocationPassBase<MemoryAllocationPass> {
  using Base::Base;
  void runOnOperation() override;

private:
  struct RunState;
  LogicalResult allocate(MemoryAllocOp alloc, RunState &state);
};

/// The state of one run on one test.
struct MemoryAllocationPass::RunState {
  explicit RunState(MLIRContext *context)
      : builder(context), constants(context) {}

  DenseMap<Value, AllocationInfo> blocks;
  /// The block of the last allocation: allocations mostly come from one.
  Value lastBlock;
  AllocationInfo *lastInfo = nullptr;
  /// The size and alignment operands of the last allocation that passed the
  /// checks, the address width it was checked at, and their values at that
  /// width: the same two constants feed most allocations of a test.
  Value checkedSize, checkedAlignment;
  unsigned checkedWidth = 0;
  APInt checkedSizeValue, checkedAlignmentValue;
  /// Size and alignment operands that matched a constant integer, with their
  /// value. The same few constants feed every allocation of a test, and a
  /// defining op does not change while the pass runs.
  DenseMap<Value, APInt> constantInts;
  /// The immediate type of each address width met so far.
  DenseMap<unsigned, Type> immediateTypes;
  OpBuilder builder;
  PropertiesOpBuilder<ConstantOp> constants;

  bool matchConstantInt(Value value, APInt &result) {
    auto it = constantInts.find(value);
    if (it != constantInts.end()) {
      result = it->second;
      return true;
    }
    if (!matchPattern(value, m_ConstantInt(&result)))
      return false;
    constantInts.try_emplace(value, result);
    return true;
  }

  Type getImmediateType(unsigned width) {
    Type &type = immediateTypes[width];
    if (!type)
      type = ImmediateType::get(builder.getContext(), width);
    return type;
  }
};
} // namespace

/// Brings `value` to `width` bits: zero-extends a narrower value, truncates a
/// wider one whose set bits all fit. A value that needs more than `width` bits
/// is reported at `loc`.
static LogicalResult adjustAPIntWidth(APInt &value, unsigned width,
                                      Location loc) {
  if (width < value.getBitWidth() && width < value.getActiveBits())
    return mlir::emitError(
        loc, "cannot truncate APInt because value is too big to fit");
  value = value.zextOrTrunc(width);
  return success();
}

/// The start and the end of a memory of `size` bytes placed at the smallest
/// multiple of `alignment` at or above `nextFree`, all `width` bits wide;
/// false if rounding up or adding the size leaves the address width.
static bool placeMemory(const APInt &nextFree, const APInt &alignment,
                        const APInt &size, APInt &aligned, APInt &next) {
  unsigned width = nextFree.getBitWidth();
  if (width <= 64) {
    // The same steps on machine words, for the usual address widths.
    uint64_t free = nextFree.getZExtValue();
    uint64_t align = alignment.getZExtValue();
    uint64_t one = free == 0 ? 0 : 1;
    uint64_t start, end;
    if (__builtin_mul_overflow((free - one) / align + one, align, &start) ||
        __builtin_add_overflow(start, size.getZExtValue(), &end))
      return false;
    if (width < 64 && (end >> width) != 0)
      return false;
    aligned = APInt(width, start);
    next = APInt(width, end);
    return true;
  }
  APInt one(width, nextFree.isZero() ? 0 : 1);
  bool overflow = false;
  aligned =
      ((nextFree - one).udiv(alignment) + one).umul_ov(alignment, overflow);
  bool endOverflow = false;
  next = aligned.uadd_ov(size, endOverflow);
  return !overflow && !endOverflow;
}

LogicalResult MemoryAllocationPass::allocate(MemoryAllocOp alloc,
                                             RunState &state) {
  Value block = alloc.getMemoryBlock();
  if (block != state.lastBlock || !state.lastInfo) {
    auto it = state.blocks.find(block);
    if (it == state.blocks.end())
      return alloc.emitOpError("memory block not found");
    state.lastBlock = block;
    state.lastInfo = &it->second;
  }
  AllocationInfo &info = *state.lastInfo;
  unsigned width = info.nextFree.getBitWidth();

  APInt size, alignment;
  if (alloc.getSize() == state.checkedSize &&
      alloc.getAlignment() == state.checkedAlignment &&
      width == state.checkedWidth) {
    size = state.checkedSizeValue;
    alignment = state.checkedAlignmentValue;
  } else {
    if (!state.matchConstantInt(alloc.getSize(), size))
      return alloc.emitOpError("could not determine memory allocation size");
    if (!state.matchConstantInt(alloc.getAlignment(), alignment))
      return alloc.emitOpError(
          "could not determine memory allocation alignment");

    if (size.isZero())
      return alloc.emitOpError(
          "memory allocation size must be greater than zero (was 0)");
    if (!alignment.isPowerOf2())
      return alloc.emitOpError(
                 "memory allocation alignment must be a power of two (was ")
             << llvm::toString(alignment, 10, /*Signed=*/false) << ")";

    if (failed(adjustAPIntWidth(size, width, alloc.getLoc())) ||
        failed(adjustAPIntWidth(alignment, width, alloc.getLoc())))
      return failure();
    state.checkedSize = alloc.getSize();
    state.checkedAlignment = alloc.getAlignment();
    state.checkedWidth = width;
    state.checkedSizeValue = size;
    state.checkedAlignmentValue = alignment;
  }

  // Rounding up and adding the size may both leave the address width: such a
  // memory would wrap around to address 0 or overlap an earlier one, so it
  // does not fit either.
  APInt aligned, next;
  if (!placeMemory(info.nextFree, alignment, size, aligned, next) ||
      next.ugt(info.endAddress))
    return alloc.emitOpError(
        "memory block not large enough to fit all allocations");
  info.nextFree = next;

  ++numMemoriesAllocated;
  state.builder.setInsertionPoint(alloc);
  ConstantOp::Properties props;
  props.value = ImmediateAttr::get(&getContext(), aligned);
  auto address = state.constants.create(state.builder, alloc.getLoc(),
                                        state.getImmediateType(width), {},
                                        props);
  alloc.getResult().replaceAllUsesWith(address.getResult());
  alloc.erase();
  return success();
}

void MemoryAllocationPass::runOnOperation() {
  TestOp test = getOperation();
  if (!useImmediates) {
    test.emitOpError("label mode not yet supported");
    return signalPassFailure();
  }

  StringAttr targetName = test.getTargetAttr();
  if (!targetName)
    return;
  auto target =
      SymbolTable::lookupNearestSymbolFrom<TargetOp>(test, targetName);
  if (!target) {
    test.emitOpError("target '")
        << targetName.getValue() << "' does not name a target";
    return signalPassFailure();
  }

  RunState state(&getContext());
  DenseMap<Value, AllocationInfo> &blocks = state.blocks;
  Block *targetBody = target.getBody();
  for (auto declare : targetBody->getOps<MemoryBlockDeclareOp>()) {
    APInt base = declare.getBaseAddress();
    APInt end = declare.getEndAddress();
    if (base.getBitWidth() != end.getBitWidth()) {
      declare.emitOpError("base address has ")
          << base.getBitWidth() << " bits but end address has "
          << end.getBitWidth() << " bits";
      return signalPassFailure();
    }
    blocks[declare.getResult()] = AllocationInfo{base, end};
  }

  // Both entry lists are sorted by name in byte order, so one forward merge
  // pairs every test entry with the target entry of the same name.
  ArrayRef<DictEntry> targetEntries = target.getTarget().getEntries();
  ArrayRef<DictEntry> testEntries = test.getTargetType().getEntries();
  Operation *yield = targetBody->getTerminator();
  Block *testBody = test.getBody();
  size_t targetIndex = 0;
  size_t numTestEntries =
      std::min<size_t>(testEntries.size(), testBody->getNumArguments());
  size_t numTargetEntries =
      std::min<size_t>(targetEntries.size(), yield->getNumOperands());
  for (size_t j = 0; j < numTestEntries; ++j) {
    StringRef name = testEntries[j].name.getValue();
    while (targetIndex < numTargetEntries &&
           targetEntries[targetIndex].name.getValue().compare(name) < 0)
      ++targetIndex;
    if (targetIndex >= numTargetEntries ||
        targetEntries[targetIndex].name.getValue() != name)
      continue;
    auto it = blocks.find(yield->getOperand(targetIndex));
    if (it != blocks.end()) {
      AllocationInfo copy = it->second;
      blocks[testBody->getArgument(j)] = std::move(copy);
    }
  }

  // A body with allocations is allocated in one forward walk, which changes
  // each op while it is still in the cache; most bodies have none.
  if (!blockHoldsOp<MemoryAllocOp>(*testBody))
    return;
  for (Operation &op : llvm::make_early_inc_range(*testBody))
    if (auto alloc = dyn_cast<MemoryAllocOp>(op))
      if (failed(allocate(alloc, state)))
        return signalPassFailure();
}
