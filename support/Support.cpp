//===- Support.cpp - output files, paths, canonicalizer -------------------===//
//
// Output files, path joining and the simple canonicalizer pass.
//
//===----------------------------------------------------------------------===//

#include "zel/Support/Support.h"

#include "zel/Dialect/Zel/ZelOps.h"

#include "mlir/IR/Dialect.h"
#include "mlir/IR/Matchers.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/PatternMatch.h"
#include "mlir/Rewrite/FrozenRewritePatternSet.h"
#include "mlir/Interfaces/FoldInterfaces.h"
#include "mlir/Interfaces/SideEffectInterfaces.h"
#include "mlir/Transforms/GreedyPatternRewriteDriver.h"
#include "llvm/ADT/DenseMap.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/SmallString.h"
#include "llvm/ADT/StringExtras.h"
#include "llvm/Support/Compiler.h"
#include "llvm/Support/FileSystem.h"
#include "llvm/Support/Path.h"

#include <algorithm>
#include <array>
#include <deque>

using namespace mlir;

std::unique_ptr<llvm::ToolOutputFile>
vaskor::createOutputFile(StringRef fileName, StringRef dirName,
                         llvm::function_ref<InFlightDiagnostic()> emitError) {
  std::error_code ec;
  if (fileName == "-") {
    auto file =
        std::make_unique<llvm::ToolOutputFile>("-", ec, llvm::sys::fs::OF_Text);
    if (ec) {
      emitError() << "cannot open standard output: " << ec.message();
      return nullptr;
    }
    return file;
  }

  llvm::SmallString<128> path;
  if (!dirName.empty()) {
    path = dirName;
    appendPossiblyAbsolutePath(path, fileName);
  } else {
    path = fileName;
  }
  if (path.empty()) {
    emitError() << "cannot open output file '': no file name given";
    return nullptr;
  }
  // The system would see the name only up to the NUL byte: another file.
  if (StringRef(path).contains('\0')) {
    std::string escaped;
    llvm::raw_string_ostream os(escaped);
    llvm::printEscapedString(path, os);
    emitError() << "cannot open output file '" << escaped
                << "': the name contains a NUL byte";
    return nullptr;
  }

  StringRef parent = llvm::sys::path::parent_path(path);
  if (!parent.empty()) {
    if ((ec = llvm::sys::fs::create_directories(parent))) {
      emitError() << "cannot open output file '" << path
                  << "': cannot create directory '" << parent
                  << "': " << ec.message();
      return nullptr;
    }
  }

  auto file =
      std::make_unique<llvm::ToolOutputFile>(path, ec, llvm::sys::fs::OF_Text);
  if (ec) {
    emitError() << "cannot open output file '" << path << "': " << ec.message();
    return nullptr;
  }
  return file;
}

void vaskor::appendPossiblyAbsolutePath(llvm::SmallVectorImpl<char> &base,
                                        const llvm::Twine &component) {
  // Render into a buffer of our own: the component may point into `base`.
  llvm::SmallString<128> rendered;
  component.toVector(rendered);
  if (llvm::sys::path::is_absolute(rendered)) {
    base.assign(rendered.begin(), rendered.end());
    return;
  }
  llvm::sys::path::append(base, rendered);
}


namespace vaskor {
#define GEN_PASS_DECL_SIMPLECANONICALIZERPASS
#define GEN_PASS_DEF_SIMPLECANONICALIZERPASS
#include "zel/Support/Passes.h.inc"
} // namespace vaskor

namespace {

/// The dialects whose operations the fast driver folds and erases. Their
/// folders read only the constant values of the operands, never the
/// operations that define them, so a folded value can stand in for its
/// constant until the constants are placed at the end.
bool isFastDialect(StringRef ns) {
  return ns == "zel" || ns == "riscv" || ns == "emit";
}

/// The slot of `key` in a small direct-mapped table of recent answers.
template <typename T, size_t N>
T &slotFor(std::array<T, N> &table, const void *key) {
  return table[llvm::DenseMapInfo<const void *>::getHashValue(key) % N];
}

/// What the drivers need to know about the operations of one name.
struct NameInfo {
  /// The fast driver can handle operations of this name.
  bool handled = false;
  /// Has the constant-like trait.
  bool constantLike = false;
  /// Is zel.constant, which always folds to its value attribute: the value
  /// is read directly instead of through the fold hook.
  bool zelConstant = false;
  /// Never trivially dead, whatever the instance: a terminator, a symbol,
  /// or an operation that declares no memory effects at all.
  bool neverDead = false;
  /// Declares its memory effects through the interface.
  bool declaresEffects = false;
  /// Some operation of this name declared memory effects: the cheap test for
  /// operations without any is not worth trying on this name.
  bool sawEffects = false;
  /// Some operation of this name was folded by the fast driver.
  bool folds = false;
};

/// Facts about operation names, computed once per name.
class NameInfoCache {
public:
  explicit NameInfoCache(const FrozenRewritePatternSet &patterns)
      : patterns(patterns) {}

  /// The drivers ask several times per operation, about a handful of names:
  /// a small table indexed by the name's address answers before the map.
  NameInfo &get(OperationName name) {
    void *key = name.getAsOpaquePointer();
    auto &slot = slotFor(recent, key);
    if (LLVM_LIKELY(slot.first == key))
      return *slot.second;
    return lookUp(name, slot);
  }

private:
  LLVM_ATTRIBUTE_NOINLINE NameInfo &
  lookUp(OperationName name, std::pair<void *, NameInfo *> &slot) {
    auto [it, inserted] = infos.try_emplace(name, nullptr);
    if (inserted)
      it->second = &storage.emplace_back(compute(name));
    slot = {name.getAsOpaquePointer(), it->second};
    return *it->second;
  }

  NameInfo compute(OperationName name) const {
    NameInfo info;
    if (!name.isRegistered())
      return info;
    info.constantLike = name.hasTrait<OpTrait::ConstantLike>();
    info.zelConstant =
        name.getTypeID() == TypeID::get<vaskor::zel::ConstantOp>();
    info.declaresEffects = name.hasInterface<MemoryEffectOpInterface>();
    info.neverDead = name.hasTrait<OpTrait::IsTerminator>() ||
                     name.hasInterface<SymbolOpInterface>() ||
                     (!info.declaresEffects &&
                      !name.hasTrait<OpTrait::HasRecursiveMemoryEffects>());
    Dialect *dialect = name.getDialect();
    info.handled = dialect && isFastDialect(dialect->getNamespace()) &&
                   !patterns.getOpSpecificNativePatterns().count(name);
    return info;
  }

  const FrozenRewritePatternSet &patterns;
  /// Stable addresses: the table and the map point into it.
  std::deque<NameInfo> storage;
  llvm::DenseMap<OperationName, NameInfo *> infos;
  std::array<std::pair<void *, NameInfo *>, 64> recent{};
};

/// A canonicalization driver for IR where only folds and the removal of dead
/// operations apply, which leaves exactly the IR that the greedy pattern
/// driver leaves (with constant deduplication, folding on, region
/// simplification off), in three sweeps instead of a worklist over every
/// operation in several rounds:
///
/// 1. Every constant, in post-order walk order, goes into the constant map of
///    its insertion region, as the greedy driver does when it fills its first
///    worklist: a constant already known is replaced by the known one, which
///    loses its location; any other constant moves to the front of the
///    region's entry block (and loses its location if it comes from another
///    block), unless it already is at the front or right behind a constant
///    of the map.
/// 2. A forward sweep over the other operations in the same order erases
///    trivially dead operations (and what fed only them) and folds each
///    operation with the constant values of its operands. A value folded to
///    a constant is only recorded, not materialized: its users fold with the
///    recorded value. A folded operation drops its operands at once (what
///    fed only it goes) and stays, without operands, where it is.
/// 3. Folded operations whose values nobody uses any more are erased. Each
///    remaining folded value becomes a constant, in the walk order: the known constant of its
///    region if there is one (which then loses its location), else a new
///    constant with the location of the folded operation, placed where the
///    greedy driver places the constant it made in place of the operation
///    when it takes it into the map on its second round.
class FastDriver {
public:
  FastDriver(MLIRContext *context, NameInfoCache &names)
      : unknownLoc(UnknownLoc::get(context)), interfaces(context),
        builder(context), names(names) {}

  /// Lists the operations of `region` in walk order, the constants apart
  /// with their values, without changing anything; false if the region
  /// holds an operation the driver does not handle: one of another dialect
  /// or with patterns, or one that holds regions and has no effects of its
  /// own to keep it alive whatever its body becomes (the greedy driver looks
  /// at it before its body changes, this driver after).
  bool collect(Region &region) {
    return !region
                .walk([&](Operation *op) {
                  const NameInfo &info = names.get(op->getName());
                  if (!info.handled)
                    return WalkResult::interrupt();
                  if (op->getNumRegions() != 0 && !info.neverDead &&
                      (op->hasTrait<OpTrait::HasRecursiveMemoryEffects>() ||
                       wouldOpBeTriviallyDead(op)))
                    return WalkResult::interrupt();
                  if (info.constantLike)
                    if (Attribute value = constantOf(op, info)) {
                      originalConstants.push_back({op, value});
                      return WalkResult::advance();
                    }
                  ops.push_back(op);
                  return WalkResult::advance();
                })
                .wasInterrupted();
  }

  /// Runs on the region listed by `collect`.
  void run() {
    // 1. Constants into the map, in walk order.
    std::vector<Operation *> constants;
    for (auto [op, value] : originalConstants)
      if (insertOriginalConstant(op, value))
        constants.push_back(op);

    // 2. Dead code and folds.
    for (Operation *op : ops) {
      if (isErased(op))
        continue;
      if (isDead(op)) {
        eraseDead(op);
        continue;
      }
      fold(op);
    }

    // 3. Folded operations that nobody uses go; the others are replaced by
    // constants. Constants that were never used go first.
    for (Operation *op : constants)
      if (!isErased(op) && isDead(op))
        eraseDead(op);
    std::vector<const FoldedOp *> needed;
    for (const FoldedOp &entry : foldedOps) {
      if (llvm::any_of(entry.op->getResults(),
                       [](Value v) { return !v.use_empty(); }))
        needed.push_back(&entry);
      else
        eraseFolded(entry.op);
    }
    for (const FoldedOp *entry : needed)
      replaceByConstants(*entry);
    for (Operation *op : graveyard)
      op->erase();
  }

private:
  using ConstantKey = std::tuple<Dialect *, Attribute, Type>;

  /// What materializing a value of one kind and type gives, per folding
  /// dialect: whether it works, and whether the constant has exactly the
  /// folded value, and its dialect.
  struct Materialization {
    bool works = false;
    bool sameValue = false;
    Dialect *dialect = nullptr;
  };
  using MaterializationKey = std::tuple<Dialect *, TypeID, Type, Type>;
  struct RecentMaterialization {
    Dialect *dialect = nullptr;
    Attribute value;
    Type type;
    unsigned how = 0;
  };

  /// A folded value not materialized yet, and how to materialize it (an
  /// index into `materializationList`).
  struct FoldedValue {
    Attribute value;
    unsigned how = 0;
  };
  /// A folded operation and the index of its first result's fold.
  struct FoldedOp {
    Operation *op;
    unsigned firstValue;
  };

  /// The region whose entry block takes the constants of `block`: the first
  /// region upwards whose parent is isolated from above, is a top-level
  /// operation, or asks for them.
  Region *getInsertionRegion(Block *block) {
    if (block == lastBlock)
      return lastInsertionRegion;
    lastBlock = block;
    lastInsertionRegion = findInsertionRegion(block);
    return lastInsertionRegion;
  }
  Region *findInsertionRegion(Block *block) {
    while (Region *region = block->getParent()) {
      Operation *parent = region->getParentOp();
      if (parent->mightHaveTrait<OpTrait::IsIsolatedFromAbove>() ||
          !parent->getBlock())
        return region;
      if (auto *interface = interfaces.getInterfaceFor(parent))
        if (interface->shouldMaterializeInto(region))
          return region;
      block = parent->getBlock();
    }
    llvm_unreachable("a block inside the pass's region has a parent region");
  }

  /// Takes a constant met by the first walk into the map; returns false if
  /// it was replaced by a known one.
  bool insertOriginalConstant(Operation *op, Attribute value) {
    Region *insertRegion = getInsertionRegion(op->getBlock());
    ConstantKey key(op->getDialect(), value, op->getResult(0).getType());
    auto [it, inserted] = scopes[insertRegion].try_emplace(key, op);
    if (!inserted) {
      Operation *known = it->second;
      op->getResult(0).replaceAllUsesWith(known->getResult(0));
      op->erase();
      known->setLoc(unknownLoc);
      return false;
    }
    placeInMap(op, insertRegion);
    return true;
  }

  /// Moves a constant that just entered the map of `insertRegion` to the
  /// front of the region's entry block, unless it already is at the front
  /// or right behind a constant of the map. Only a constant that comes from
  /// another block loses its location. Every constant in the region is in
  /// the map from the first walk on, so a constant before it is one of the
  /// map.
  void placeInMap(Operation *op, Region *insertRegion) {
    Block *insertBlock = &insertRegion->front();
    if (op->getBlock() != insertBlock) {
      op->moveBefore(&insertBlock->front());
      op->setLoc(unknownLoc);
    } else if (&insertBlock->front() != op &&
               !isConstant(op->getPrevNode())) {
      op->moveBefore(&insertBlock->front());
    }
  }

  /// Folded operations stay, with their results, until the constants are
  /// placed; cascades of dead code do not take them.
  bool isFolded(Operation *op) {
    return op->getNumResults() != 0 && names.get(op->getName()).folds &&
           findFolded(op->getResult(0));
  }

  /// The recorded fold of `value`, if its operation was folded. Users
  /// mostly come right after the operation they use, so a small cache of
  /// the last lookups and records, then the last records themselves, answer
  /// most questions. The map behind them takes the records only when they do
  /// not: a large map filled at random is the most expensive part of folding
  /// many operations.
  const FoldedValue *findFolded(Value value) {
    auto &slot = slotFor(foldedCache, value.getAsOpaquePointer());
    if (slot.first == value)
      return &foldedValues[slot.second];
    unsigned numKeys = foldedKeys.size();
    for (unsigned i = numKeys, e = numKeys - std::min(numKeys, 32u); i != e;
         --i)
      if (foldedKeys[i - 1] == value) {
        slot = {value, i - 1};
        return &foldedValues[i - 1];
      }
    for (unsigned e = foldedKeys.size(); indexedKeys != e; ++indexedKeys)
      foldedIndex.try_emplace(foldedKeys[indexedKeys], indexedKeys);
    auto it = foldedIndex.find(value);
    if (it == foldedIndex.end())
      return nullptr;
    slot = {value, it->second};
    return &foldedValues[it->second];
  }

  void recordFolded(Value value, FoldedValue folded) {
    unsigned index = foldedValues.size();
    foldedValues.push_back(folded);
    foldedKeys.push_back(value);
    slotFor(foldedCache, value.getAsOpaquePointer()) = {value, index};
  }

  bool isErased(Operation *op) const {
    return !op->getBlock() || (!erasedNested.empty() && erasedNested.count(op));
  }

  /// Whether `op` is trivially dead. An unused operation without regions
  /// that declares no memory effects is, and most unused operations here
  /// are constants: that much is told without the general test, which looks
  /// up several traits of the operation again.
  bool isDead(Operation *op) {
    NameInfo &info = names.get(op->getName());
    if (info.neverDead || !op->use_empty())
      return false;
    if (info.declaresEffects && !info.sawEffects && op->getNumRegions() == 0) {
      SmallVector<MemoryEffects::EffectInstance, 4> effects;
      cast<MemoryEffectOpInterface>(op).getEffects(effects);
      if (effects.empty())
        return true;
      info.sawEffects = true;
    }
    return wouldOpBeTriviallyDead(op);
  }

  /// The operations that define the operands of `op` and of the operations
  /// nested in it, outside of it.
  SmallVector<Operation *, 4> producersOf(Operation *op) {
    SmallVector<Operation *, 4> producers;
    if (op->getNumRegions() == 0) {
      // Nothing is nested in `op`: every producer but `op` itself is outside.
      for (Value operand : op->getOperands())
        if (Operation *def = operand.getDefiningOp())
          if (def != op)
            producers.push_back(def);
      return producers;
    }
    op->walk([&](Operation *user) {
      for (Value operand : user->getOperands())
        if (Operation *def = operand.getDefiningOp())
          if (!op->isAncestor(def))
            producers.push_back(def);
    });
    return producers;
  }

  /// Erases `op`, after its operands. An erased constant stays in the map
  /// until its key is taken again, and counts as absent there: it is
  /// unlinked, not freed.
  void eraseOne(Operation *op) {
    if (op->getNumRegions() != 0)
      op->walk([&](Operation *nested) {
        if (nested != op)
          erasedNested.insert(nested);
      });
    // Unlinked now, freed at the end: operations listed for the sweep stay
    // valid to look at.
    op->dropAllReferences();
    op->remove();
    graveyard.push_back(op);
  }

  /// Erases a folded operation once its values are placed. Nothing looks at
  /// a folded operation after that (no map holds it, and the sweep is over),
  /// so one is freed at once, while it is still in the cache, instead of with
  /// the others at the end. Not one with regions, nor one inside an erased
  /// operation: the addresses of those ops are in `erasedNested` and must not
  /// come back for a new constant.
  void eraseFolded(Operation *op) {
    if (op->getNumRegions() != 0 || isErased(op)) {
      eraseOne(op);
      return;
    }
    op->dropAllReferences();
    op->erase();
  }

  /// Erases the dead `op` and, transitively, what fed only it.
  void eraseDead(Operation *op) {
    SmallVector<Operation *, 8> worklist{op};
    while (!worklist.empty()) {
      Operation *dead = worklist.pop_back_val();
      // An operation that used the same producer twice put it here twice.
      if (isErased(dead))
        continue;
      SmallVector<Operation *, 4> producers = producersOf(dead);
      eraseOne(dead);
      for (Operation *producer : producers)
        if (!isErased(producer) && !isFolded(producer) &&
            isDead(producer))
          worklist.push_back(producer);
    }
  }

  void eraseIfDead(ArrayRef<Operation *> candidates) {
    for (Operation *op : candidates)
      if (!isErased(op) && !isFolded(op) && isDead(op))
        eraseDead(op);
  }

  /// The constant value of `value`, if it has one.
  Attribute constantValue(Value value) {
    Operation *def = value.getDefiningOp();
    if (!def)
      return {};
    const NameInfo &info = names.get(def->getName());
    if (info.constantLike)
      return constantOf(def, info);
    if (info.folds)
      if (const FoldedValue *folded = findFolded(value))
        return folded->value;
    return {};
  }

  bool isConstant(Operation *op) {
    const NameInfo &info = names.get(op->getName());
    return info.constantLike && constantOf(op, info);
  }

  /// The value of the constant-like `op` of the name described by `info`.
  static Attribute constantOf(Operation *op, const NameInfo &info) {
    if (info.zelConstant)
      return cast<vaskor::zel::ConstantOp>(op).getValueAttr();
    return foldConstant(op);
  }

  /// The value of a constant-like operation, as `m_Constant` finds it.
  static Attribute foldConstant(Operation *op) {
    SmallVector<OpFoldResult, 1> results;
    if (failed(op->fold(/*operands=*/{}, results)) || results.size() != 1)
      return {};
    return dyn_cast_if_present<Attribute>(results.front());
  }

  /// Whether `dialect` materializes `value` as a constant of `type`, and
  /// how: tried once per dialect, kind of value and types. The same values
  /// come back often (the parts of an address), and a small table of recent
  /// questions answers them before the type of the value is asked for.
  unsigned materialization(Dialect *dialect, Attribute value, Type type,
                           Location loc) {
    RecentMaterialization &recent =
        slotFor(recentMaterializations, value.getAsOpaquePointer());
    if (recent.value == value && recent.type == type &&
        recent.dialect == dialect)
      return recent.how;
    unsigned how = materializationOf(dialect, value, type, loc);
    recent = {dialect, value, type, how};
    return how;
  }
  unsigned materializationOf(Dialect *dialect, Attribute value, Type type,
                             Location loc) {
    Type valueType;
    if (auto typed = dyn_cast<TypedAttr>(value))
      valueType = typed.getType();
    MaterializationKey key(dialect, value.getTypeID(), valueType, type);
    auto [it, inserted] =
        materializations.try_emplace(key, materializationList.size());
    if (inserted) {
      Materialization how;
      OpBuilder::InsertionGuard guard(builder);
      builder.setInsertionPointToEnd(&scratch);
      if (Operation *op =
              dialect->materializeConstant(builder, value, type, loc)) {
        Attribute made;
        (void)matchPattern(op, m_Constant(&made));
        how.works = true;
        how.sameValue = made && made == value;
        how.dialect = op->getDialect();
        op->erase();
      }
      materializationList.push_back(how);
    }
    return it->second;
  }

  /// Folds `op` with the constant values of its operands. A folded value is
  /// recorded; a value that the fold forwards replaces the result at once.
  void fold(Operation *op) {
    // A constant-like operation that did not fold to a value in the first
    // walk is not folded either: the greedy driver never folds constants.
    if (names.get(op->getName()).constantLike)
      return;
    SmallVector<Attribute, 4> operands;
    SmallVector<OpFoldResult, 2> results;
    while (true) {
      operands.clear();
      results.clear();
      for (Value operand : op->getOperands())
        operands.push_back(constantValue(operand));
      if (failed(op->fold(operands, results)))
        return;
      // Updated in place: fold again, as the greedy driver does.
      if (!results.empty())
        break;
    }
    Dialect *dialect = op->getDialect();
    SmallVector<unsigned, 2> hows;
    for (auto [result, type] : llvm::zip_equal(results, op->getResultTypes()))
      if (auto attr = dyn_cast<Attribute>(result)) {
        hows.push_back(materialization(dialect, attr, type, op->getLoc()));
        if (!materializationList[hows.back()].works)
          return;
      }
    const unsigned *how = hows.begin();
    foldedOps.push_back({op, unsigned(foldedValues.size())});
    // The operation goes once its values are placed: its operands are not
    // needed any more, and what fed only it is dead now.
    SmallVector<Operation *, 4> producers = producersOf(op);
    op->dropAllReferences();
    eraseIfDead(producers);
    names.get(op->getName()).folds = true;
    for (auto [result, value] : llvm::zip_equal(results, op->getResults())) {
      if (auto attr = dyn_cast<Attribute>(result)) {
        recordFolded(value, FoldedValue{attr, *how++});
      } else {
        value.replaceAllUsesWith(cast<Value>(result));
        recordFolded(value, FoldedValue{});
      }
    }
  }

  /// Replaces the folded values of `op` that are still used by constants,
  /// then erases `op`.
  void replaceByConstants(const FoldedOp &entry) {
    Operation *op = entry.op;
    Region *insertRegion = getInsertionRegion(op->getBlock());
    auto &constantsHere = scopes[insertRegion];
    Dialect *dialect = op->getDialect();
    for (auto [index, result] : llvm::enumerate(op->getResults())) {
      if (result.use_empty())
        continue;
      const FoldedValue &folded = foldedValues[entry.firstValue + index];
      Attribute value = folded.value;
      const Materialization &how = materializationList[folded.how];
      Type type = result.getType();
      if (how.sameValue) {
        auto it = constantsHere.find(ConstantKey(how.dialect, value, type));
        if (it != constantsHere.end() && !isErased(it->second)) {
          result.replaceAllUsesWith(it->second->getResult(0));
          it->second->setLoc(unknownLoc);
          continue;
        }
      }
      builder.setInsertionPoint(op);
      Operation *constant =
          dialect->materializeConstant(builder, value, type, op->getLoc());
      Attribute made;
      // A constant that does not fold to its value is not one for the map:
      // it stays where it was made.
      if (!matchPattern(constant, m_Constant(&made))) {
        result.replaceAllUsesWith(constant->getResult(0));
        continue;
      }
      ConstantKey key(constant->getDialect(), made,
                      constant->getResult(0).getType());
      auto [it, inserted] = constantsHere.try_emplace(key, constant);
      if (!inserted && !isErased(it->second)) {
        constant->erase();
        result.replaceAllUsesWith(it->second->getResult(0));
        it->second->setLoc(unknownLoc);
        continue;
      }
      it->second = constant;
      placeInMap(constant, insertRegion);
      result.replaceAllUsesWith(constant->getResult(0));
    }
    eraseFolded(op);
  }

  /// The constants of the region with their values, and its other
  /// operations, in walk order.
  std::vector<std::pair<Operation *, Attribute>> originalConstants;
  std::vector<Operation *> ops;

  UnknownLoc unknownLoc;
  DialectInterfaceCollection<DialectFoldInterface> interfaces;
  OpBuilder builder;
  NameInfoCache &names;
  /// The block whose insertion region was looked up last, and that region.
  Block *lastBlock = nullptr;
  Region *lastInsertionRegion = nullptr;
  /// Holds the constants made to learn how a dialect materializes a value.
  Block scratch;

  /// The known constants of each insertion region.
  llvm::DenseMap<Region *, llvm::DenseMap<ConstantKey, Operation *>> scopes;
  llvm::DenseMap<MaterializationKey, unsigned> materializations;
  std::vector<Materialization> materializationList;
  std::array<RecentMaterialization, 1024> recentMaterializations{};

  /// Folded operations in walk order.
  std::vector<FoldedOp> foldedOps;
  /// The results of the folded operations: the folded value still to
  /// replace, or none if the fold forwarded another value.
  std::vector<FoldedValue> foldedValues;
  /// The value of each record, and the map from values to records, which
  /// holds the first `indexedKeys` of them.
  std::vector<Value> foldedKeys;
  llvm::DenseMap<Value, unsigned> foldedIndex;
  unsigned indexedKeys = 0;
  std::array<std::pair<Value, unsigned>, 1024> foldedCache{};
  /// Operations erased with an operation that holds them.
  llvm::DenseSet<Operation *> erasedNested;
  /// Erased operations, unlinked, to free at the end.
  std::vector<Operation *> graveyard;
};

/// Folds, removes dead operations and applies the canonicalization patterns
/// of every loaded dialect and every registered operation to the regions of
/// the operation it runs on.
class SimpleCanonicalizerPass
    : public vaskor::impl::SimpleCanonicalizerPassBase<
          SimpleCanonicalizerPass> {
public:
  using Base::Base;

  LogicalResult initialize(MLIRContext *context) override {
    RewritePatternSet owning(context);
    // Dialects in name order, so that patterns of equal benefit are always
    // tried in the same order.
    std::vector<Dialect *> dialects = context->getLoadedDialects();
    std::sort(dialects.begin(), dialects.end(), [](Dialect *a, Dialect *b) {
      return a->getNamespace() < b->getNamespace();
    });
    for (Dialect *dialect : dialects)
      dialect->getCanonicalizationPatterns(owning);
    for (RegisteredOperationName op : context->getRegisteredOperations())
      op.getCanonicalizationPatterns(owning, context);
    patterns = std::make_shared<FrozenRewritePatternSet>(std::move(owning));
    fastPossible = !forceGreedy &&
                   patterns->getMatchAnyOpNativePatterns().empty() &&
                   !patterns->getPDLByteCode();
    return success();
  }

  void runOnOperation() override {
    NameInfoCache names(*patterns);
    for (Region &region : getOperation()->getRegions()) {
      if (fastPossible) {
        FastDriver driver(&getContext(), names);
        if (driver.collect(region)) {
          driver.run();
          continue;
        }
      }
      // Not reaching a fixed point within the driver's limits is not an
      // error here: the IR is valid after every step.
      // Test bodies are single blocks without control flow between blocks,
      // so there is nothing for region simplification to do but walk them
      // again.
      (void)applyPatternsGreedily(
          region, *patterns,
          GreedyRewriteConfig().setRegionSimplificationLevel(
              GreedySimplifyRegionLevel::Disabled));
    }
  }

private:
  std::shared_ptr<const FrozenRewritePatternSet> patterns;
  bool fastPossible = false;
};
} // namespace
