//===- ElaboratorValue.h - values computed while elaborating tests --------===//
//
// The elaboration pass interprets test bodies and gives every SSA value an
// elaborated value: a plain attribute, a boolean, an integer, or a pointer to
// a storage record. Structural storages (sets, bags, arrays, tuples,
// sequences, interleavings, memory-effect-free symbolic computations) are
// uniqued by the Internalizer, so equal contents give the same pointer and
// every later comparison is a pointer comparison. Identity storages (virtual
// registers, unique labels, memories, randomized sequences, effectful
// symbolic computations) are fresh objects on every creation.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_ELABORATORVALUE_H
#define ZEL_TRANSFORMS_ELABORATORVALUE_H

#include "zel/Dialect/Zel/ZelOps.h"

#include "mlir/IR/BuiltinAttributes.h"
#include "mlir/IR/Location.h"
#include "mlir/IR/OperationSupport.h"
#include "llvm/ADT/APInt.h"
#include "llvm/ADT/DenseSet.h"
#include "llvm/ADT/Hashing.h"
#include "llvm/ADT/MapVector.h"
#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/SetVector.h"
#include "llvm/ADT/SmallVector.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/Allocator.h"
#include "llvm/Support/ErrorHandling.h"
#include "llvm/Support/MathExtras.h"

#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace vaskor {
namespace zel {
namespace elab {

struct BagStorage;
struct SequenceStorage;
struct RandomizedSequenceStorage;
struct InterleavedSequenceStorage;
struct SetStorage;
struct VirtualRegisterStorage;
struct UniqueLabelStorage;
struct ArrayStorage;
struct TupleStorage;
struct MemoryStorage;
struct MemoryBlockStorage;
struct SymbolicComputationWithIdentityStorage;
struct SymbolicComputationWithIdentityValue;
struct SymbolicComputationStorage;

/// The elaborated value. The position of an alternative is part of its hash.
using ElaboratorValue =
    std::variant<mlir::TypedAttr, BagStorage *, bool, size_t, SequenceStorage *,
                 RandomizedSequenceStorage *, InterleavedSequenceStorage *,
                 SetStorage *, VirtualRegisterStorage *, UniqueLabelStorage *,
                 ArrayStorage *, TupleStorage *, MemoryStorage *,
                 MemoryBlockStorage *, SymbolicComputationWithIdentityStorage *,
                 SymbolicComputationWithIdentityValue *,
                 SymbolicComputationStorage *>;

/// Kind indices of the alternatives above.
enum ValueKind : size_t {
  KindAttr = 0,
  KindBag = 1,
  KindBool = 2,
  KindInt = 3,
  KindSequence = 4,
  KindRandomizedSequence = 5,
  KindInterleavedSequence = 6,
  KindSet = 7,
  KindVirtualRegister = 8,
  KindUniqueLabel = 9,
  KindArray = 10,
  KindTuple = 11,
  KindMemory = 12,
  KindMemoryBlock = 13,
  KindSymbolicWithIdentity = 14,
  KindSymbolicWithIdentityValue = 15,
  KindSymbolic = 16,
};

/// The number of kinds: every alternative of ElaboratorValue has its kind.
inline constexpr size_t kNumValueKinds = 17;
static_assert(std::variant_size_v<ElaboratorValue> == kNumValueKinds,
              "a new alternative needs its ValueKind, and every switch over "
              "the kinds its case");

/// Pins each kind to its alternative.
template <ValueKind K, typename T>
inline constexpr bool kKindIs =
    std::is_same_v<std::variant_alternative_t<K, ElaboratorValue>, T>;
static_assert(kKindIs<KindAttr, mlir::TypedAttr>);
static_assert(kKindIs<KindBag, BagStorage *>);
static_assert(kKindIs<KindBool, bool>);
static_assert(kKindIs<KindInt, size_t>);
static_assert(kKindIs<KindSequence, SequenceStorage *>);
static_assert(kKindIs<KindRandomizedSequence, RandomizedSequenceStorage *>);
static_assert(kKindIs<KindInterleavedSequence, InterleavedSequenceStorage *>);
static_assert(kKindIs<KindSet, SetStorage *>);
static_assert(kKindIs<KindVirtualRegister, VirtualRegisterStorage *>);
static_assert(kKindIs<KindUniqueLabel, UniqueLabelStorage *>);
static_assert(kKindIs<KindArray, ArrayStorage *>);
static_assert(kKindIs<KindTuple, TupleStorage *>);
static_assert(kKindIs<KindMemory, MemoryStorage *>);
static_assert(kKindIs<KindMemoryBlock, MemoryBlockStorage *>);
static_assert(kKindIs<KindSymbolicWithIdentity,
                      SymbolicComputationWithIdentityStorage *>);
static_assert(kKindIs<KindSymbolicWithIdentityValue,
                      SymbolicComputationWithIdentityValue *>);
static_assert(kKindIs<KindSymbolic, SymbolicComputationStorage *>);

inline ValueKind getKind(const ElaboratorValue &value) {
  return static_cast<ValueKind>(value.index());
}

/// The name of a kind, for diagnostics.
inline llvm::StringRef getKindName(ValueKind kind) {
  switch (kind) {
  case KindAttr:
    return "attribute";
  case KindBag:
    return "bag";
  case KindBool:
    return "boolean";
  case KindInt:
    return "integer";
  case KindSequence:
    return "sequence";
  case KindRandomizedSequence:
    return "randomized sequence";
  case KindInterleavedSequence:
    return "interleaved sequence";
  case KindSet:
    return "set";
  case KindVirtualRegister:
    return "virtual register";
  case KindUniqueLabel:
    return "unique label";
  case KindArray:
    return "array";
  case KindTuple:
    return "tuple";
  case KindMemory:
    return "memory";
  case KindMemoryBlock:
    return "memory block";
  case KindSymbolicWithIdentity:
    return "symbolic computation with identity";
  case KindSymbolicWithIdentityValue:
    return "result of a symbolic computation with identity";
  case KindSymbolic:
    return "symbolic computation";
  }
  llvm_unreachable("unknown value kind");
}

/// Hash of an elaborated value: the kind index mixed with the hash that a
/// DenseMap gives the alternative (the attribute's or storage's pointer, the
/// plain value). Only ever compared with other hashes, never ordered by, so
/// the cheap mix of DenseMap's pair keys is enough; the general hash_combine
/// costs several times as much and elaborated values are hashed on every
/// cache probe and internalization.
inline llvm::hash_code hashValue(const ElaboratorValue &value) {
  unsigned payload = std::visit(
      [](const auto &alt) -> unsigned {
        using T = std::decay_t<decltype(alt)>;
        if constexpr (std::is_same_v<T, mlir::TypedAttr>)
          return llvm::DenseMapInfo<mlir::Attribute>::getHashValue(alt);
        else if constexpr (std::is_same_v<T, bool>)
          return alt ? 1 : 0;
        else if constexpr (std::is_same_v<T, size_t>)
          return llvm::DenseMapInfo<uint64_t>::getHashValue(alt);
        else
          return llvm::DenseMapInfo<T>::getHashValue(alt);
      },
      value);
  return llvm::detail::combineHashValue(static_cast<unsigned>(value.index()),
                                        payload);
}

/// True for the values held in the variant itself rather than in a storage:
/// attributes, booleans and integers.
inline bool isPlainValue(const ElaboratorValue &value) {
  ValueKind kind = getKind(value);
  return kind == KindAttr || kind == KindBool || kind == KindInt;
}

/// True for the values whose content is not known during elaboration.
inline bool isSymbolic(const ElaboratorValue &value) {
  switch (getKind(value)) {
  case KindSymbolicWithIdentity:
  case KindSymbolicWithIdentityValue:
  case KindSymbolic:
    return true;
  case KindAttr:
  case KindBag:
  case KindBool:
  case KindInt:
  case KindSequence:
  case KindRandomizedSequence:
  case KindInterleavedSequence:
  case KindSet:
  case KindVirtualRegister:
  case KindUniqueLabel:
  case KindArray:
  case KindTuple:
  case KindMemory:
  case KindMemoryBlock:
    return false;
  }
  llvm_unreachable("unknown value kind");
}

} // namespace elab
} // namespace zel
} // namespace vaskor

namespace llvm {
template <> struct DenseMapInfo<vaskor::zel::elab::ElaboratorValue> {
  using Value = vaskor::zel::elab::ElaboratorValue;
  static Value getEmptyKey() {
    return Value(std::in_place_index<vaskor::zel::elab::KindBag>,
                 DenseMapInfo<vaskor::zel::elab::BagStorage *>::getEmptyKey());
  }
  static Value getTombstoneKey() {
    return Value(
        std::in_place_index<vaskor::zel::elab::KindBag>,
        DenseMapInfo<vaskor::zel::elab::BagStorage *>::getTombstoneKey());
  }
  static unsigned getHashValue(const Value &value) {
    return static_cast<unsigned>(vaskor::zel::elab::hashValue(value));
  }
  static bool isEqual(const Value &lhs, const Value &rhs) { return lhs == rhs; }
};
} // namespace llvm

namespace vaskor {
namespace zel {
namespace elab {

using ValueList = llvm::SmallVector<ElaboratorValue, 4>;
using ValueSet = llvm::SetVector<ElaboratorValue>;
using ValueBag = llvm::MapVector<ElaboratorValue, uint64_t>;

/// Where a materializer keeps the SSA value it built for a storage, so that
/// finding it again takes no hash lookup. The first materializer to build the
/// storage owns the slot; any other keeps its value in its own map.
struct MaterializedSlot {
  mlir::Value value;
  /// The number of the owning materializer; 0 while the slot is free.
  unsigned materializer = 0;
};

//===----------------------------------------------------------------------===//
// Structural storages
//===----------------------------------------------------------------------===//

/// A copy of `array` in `allocator`, for the storages whose arrays live in
/// the internalizer's arena: such a storage owns no heap memory and needs no
/// destructor.
template <typename T>
llvm::ArrayRef<T> copyToArena(llvm::BumpPtrAllocator &allocator,
                              llvm::ArrayRef<T> array) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (array.empty())
    return {};
  T *copy = allocator.Allocate<T>(array.size());
  std::uninitialized_copy(array.begin(), array.end(), copy);
  return {copy, array.size()};
}

/// Hashes the elements of a list in order.
inline llvm::hash_code hashValues(llvm::ArrayRef<ElaboratorValue> values) {
  llvm::SmallVector<llvm::hash_code, 8> codes;
  codes.reserve(values.size());
  for (const ElaboratorValue &value : values)
    codes.push_back(hashValue(value));
  return llvm::hash_combine_range(codes.begin(), codes.end());
}

/// Hashes the elements of a list in order, starting from `seed`, with the
/// mix of hashValue: for the sequences and interleavings, of which a test
/// makes one or more per randomization.
inline unsigned foldHashes(llvm::ArrayRef<ElaboratorValue> values,
                           unsigned seed) {
  unsigned hash = seed;
  for (const ElaboratorValue &value : values)
    hash = llvm::detail::combineHashValue(
        hash, static_cast<unsigned>(hashValue(value)));
  return hash;
}

struct SetStorage {
  SetStorage(ValueSet &&set, SetType type)
      : hashcode(computeHash(set, type)), set(std::move(set)), type(type) {}

  static unsigned computeHash(const ValueSet &set, SetType type) {
    // Xor of the element hashes: independent of the insertion order.
    llvm::hash_code elements = 0;
    for (const ElaboratorValue &value : set)
      elements = elements ^ llvm::hash_combine(hashValue(value));
    return static_cast<unsigned>(llvm::hash_combine(type, elements));
  }

  bool isEqual(const SetStorage *other) const {
    return hashcode == other->hashcode && type == other->type &&
           set.size() == other->set.size() &&
           llvm::all_of(set, [&](const ElaboratorValue &value) {
             return other->set.contains(value);
           });
  }

  unsigned hashcode;
  ValueSet set;
  SetType type;
  mutable MaterializedSlot materialized;
};

struct BagStorage {
  BagStorage(ValueBag &&bag, BagType type)
      : hashcode(computeHash(bag, type)), bag(std::move(bag)), type(type) {}

  static unsigned computeHash(const ValueBag &bag, BagType type) {
    llvm::SmallVector<llvm::hash_code, 8> codes;
    codes.reserve(bag.size());
    for (const auto &[value, count] : bag)
      codes.push_back(llvm::hash_combine(hashValue(value), count));
    return static_cast<unsigned>(llvm::hash_combine(
        type, llvm::hash_combine_range(codes.begin(), codes.end())));
  }

  bool isEqual(const BagStorage *other) const {
    return hashcode == other->hashcode && type == other->type &&
           bag.size() == other->bag.size() &&
           std::equal(bag.begin(), bag.end(), other->bag.begin());
  }

  unsigned hashcode;
  ValueBag bag;
  BagType type;
  /// Running sums of the multiplicities for random selection, computed on
  /// the first selection from this bag. Not part of the bag's identity.
  mutable llvm::SmallVector<uint32_t, 0> runningSums;
  mutable MaterializedSlot materialized;
};

/// A sequence with the values substituted for its first arguments. Like an
/// interleaving, it keeps its values in the internalizer's arena once it is
/// kept (see SymbolicComputationStorage): a test makes one or more of each
/// per randomization, and a key built for a lookup only refers to the
/// caller's array instead of copying it.
struct SequenceStorage {
  SequenceStorage(mlir::StringAttr familyName,
                  llvm::ArrayRef<ElaboratorValue> args)
      : hashcode(foldHashes(
            args, llvm::DenseMapInfo<mlir::Attribute>::getHashValue(familyName))),
        familyName(familyName), args(args) {}

  bool isEqual(const SequenceStorage *other) const {
    return hashcode == other->hashcode && familyName == other->familyName &&
           args == other->args;
  }

  void persist(llvm::BumpPtrAllocator &allocator) {
    args = copyToArena(allocator, args);
  }

  unsigned hashcode;
  mlir::StringAttr familyName;
  llvm::ArrayRef<ElaboratorValue> args;
  mutable MaterializedSlot materialized;
};

struct InterleavedSequenceStorage {
  InterleavedSequenceStorage(llvm::ArrayRef<ElaboratorValue> sequences,
                             uint32_t batchSize)
      : sequences(sequences), batchSize(batchSize),
        hashcode(foldHashes(sequences, batchSize)) {}

  bool isEqual(const InterleavedSequenceStorage *other) const {
    return hashcode == other->hashcode && batchSize == other->batchSize &&
           sequences == other->sequences;
  }

  void persist(llvm::BumpPtrAllocator &allocator) {
    sequences = copyToArena(allocator, sequences);
  }

  llvm::ArrayRef<ElaboratorValue> sequences;
  uint32_t batchSize;
  unsigned hashcode;
  mutable MaterializedSlot materialized;
};

struct ArrayStorage {
  ArrayStorage(ArrayType type, ValueList &&elements)
      : hashcode(static_cast<unsigned>(
            llvm::hash_combine(type, hashValues(elements)))),
        type(type), elements(std::move(elements)) {}

  bool isEqual(const ArrayStorage *other) const {
    return hashcode == other->hashcode && type == other->type &&
           elements == other->elements;
  }

  unsigned hashcode;
  ArrayType type;
  ValueList elements;
  mutable MaterializedSlot materialized;
};

struct TupleStorage {
  explicit TupleStorage(ValueList &&values)
      : hashcode(static_cast<unsigned>(hashValues(values))),
        values(std::move(values)) {}

  bool isEqual(const TupleStorage *other) const {
    return hashcode == other->hashcode && values == other->values;
  }

  unsigned hashcode;
  ValueList values;
  mutable MaterializedSlot materialized;
};

/// A memory-effect-free operation whose operands are not all known. Its
/// result types and operands live in the internalizer's arena once the
/// storage is kept: a key built for a lookup refers to the caller's arrays.
struct SymbolicComputationStorage {
  SymbolicComputationStorage(mlir::OperationName name,
                             llvm::ArrayRef<mlir::Type> resultTypes,
                             llvm::ArrayRef<ElaboratorValue> operands,
                             mlir::DictionaryAttr attrs,
                             mlir::Attribute properties,
                             llvm::hash_code propertiesHash)
      : name(name), resultTypes(resultTypes), operands(operands), attrs(attrs),
        properties(properties),
        hashcode(static_cast<unsigned>(llvm::hash_combine(
            name,
            llvm::hash_combine_range(resultTypes.begin(), resultTypes.end()),
            hashValues(operands), attrs, propertiesHash))) {}

  bool isEqual(const SymbolicComputationStorage *other) const {
    return hashcode == other->hashcode && name == other->name &&
           resultTypes == other->resultTypes && operands == other->operands &&
           attrs == other->attrs && properties == other->properties;
  }

  /// Copies the arrays into `allocator`; called once, when the storage is
  /// kept. The storage then owns no heap memory and needs no destructor.
  void persist(llvm::BumpPtrAllocator &allocator) {
    resultTypes = copyToArena(allocator, resultTypes);
    operands = copyToArena(allocator, operands);
  }

  mlir::OperationName name;
  llvm::ArrayRef<mlir::Type> resultTypes;
  llvm::ArrayRef<ElaboratorValue> operands;
  mlir::DictionaryAttr attrs;
  mlir::Attribute properties;
  unsigned hashcode;
  mutable MaterializedSlot materialized;
};

//===----------------------------------------------------------------------===//
// Identity storages
//===----------------------------------------------------------------------===//

/// Base of the values that stand for something created at one place during
/// elaboration. Two of them are never equal.
struct IdentityValue {
  IdentityValue(mlir::Type type, mlir::Location loc) : type(type), loc(loc) {}

  mlir::Type type;
  mlir::Location loc;
  /// The materializer that builds this value where it was created (see
  /// Materializer::registerIdentityValue); 0 for none. Every other
  /// materializer passes it in from outside.
  unsigned creator = 0;
  mutable MaterializedSlot materialized;
};

struct RandomizedSequenceStorage : IdentityValue {
  RandomizedSequenceStorage(mlir::Type type, mlir::Location loc,
                            ContextResourceAttrInterface context,
                            SequenceStorage *sequence)
      : IdentityValue(type, loc), context(context), sequence(sequence) {}

  /// Null for the default context.
  ContextResourceAttrInterface context;
  SequenceStorage *sequence;
};

struct VirtualRegisterStorage : IdentityValue {
  VirtualRegisterStorage(mlir::Type type, mlir::Location loc,
                         VirtualRegisterConfigAttr allowedRegs)
      : IdentityValue(type, loc), allowedRegs(allowedRegs) {}

  VirtualRegisterConfigAttr allowedRegs;
};

struct UniqueLabelStorage : IdentityValue {
  UniqueLabelStorage(mlir::Type type, mlir::Location loc, ElaboratorValue name)
      : IdentityValue(type, loc), name(name) {}

  ElaboratorValue name;
};

struct MemoryBlockStorage : IdentityValue {
  MemoryBlockStorage(mlir::Type type, mlir::Location loc, llvm::APInt base,
                     llvm::APInt end)
      : IdentityValue(type, loc), baseAddress(std::move(base)),
        endAddress(std::move(end)) {}

  llvm::APInt baseAddress;
  llvm::APInt endAddress;
};

struct MemoryStorage : IdentityValue {
  MemoryStorage(mlir::Type type, mlir::Location loc, MemoryBlockStorage *block,
                size_t size, size_t alignment)
      : IdentityValue(type, loc), memoryBlock(block), size(size),
        alignment(alignment) {}

  MemoryBlockStorage *memoryBlock;
  size_t size;
  size_t alignment;
};

struct SymbolicComputationWithIdentityStorage : IdentityValue {
  SymbolicComputationWithIdentityStorage(
      mlir::Type type, mlir::Location loc, mlir::OperationName name,
      llvm::SmallVector<mlir::Type, 1> &&resultTypes, ValueList &&operands,
      mlir::DictionaryAttr attrs, mlir::Attribute properties)
      : IdentityValue(type, loc), name(name),
        resultTypes(std::move(resultTypes)), operands(std::move(operands)),
        attrs(attrs), properties(properties) {}

  mlir::OperationName name;
  llvm::SmallVector<mlir::Type, 1> resultTypes;
  ValueList operands;
  mlir::DictionaryAttr attrs;
  mlir::Attribute properties;
};

struct SymbolicComputationWithIdentityValue : IdentityValue {
  SymbolicComputationWithIdentityValue(
      mlir::Type type, mlir::Location loc,
      SymbolicComputationWithIdentityStorage *computation, uint32_t index)
      : IdentityValue(type, loc), computation(computation), index(index) {}

  SymbolicComputationWithIdentityStorage *computation;
  uint32_t index;
};

/// The identity storage behind a value, or null for the other kinds.
inline IdentityValue *getIdentityValue(const ElaboratorValue &value) {
  return std::visit(
      [](const auto &alt) -> IdentityValue * {
        using T = std::remove_pointer_t<std::decay_t<decltype(alt)>>;
        if constexpr (std::is_base_of_v<IdentityValue, T>)
          return alt;
        else
          return nullptr;
      },
      value);
}

/// The materialization slot of the storage behind a value, or null for the
/// plain values (attributes, booleans, integers).
inline MaterializedSlot *getMaterializedSlot(const ElaboratorValue &value) {
  return std::visit(
      [](const auto &alt) -> MaterializedSlot * {
        using T = std::decay_t<decltype(alt)>;
        if constexpr (std::is_pointer_v<T>)
          return &alt->materialized;
        else
          return nullptr;
      },
      value);
}

//===----------------------------------------------------------------------===//
// Operands of the storages
//===----------------------------------------------------------------------===//

/// Calls `fn` on each value that `value` is built from, in the order in which
/// the materializer passes them to the operation it builds: the elements of
/// a set, array or tuple; each element of a bag followed by its multiplicity;
/// the parts of an interleaving; the operands of a symbolic computation; the
/// name of a unique label; the block, size and alignment of a memory; the
/// computation that a result of a computation with identity belongs to.
/// Plain values, sequences, randomized sequences, virtual registers and
/// memory blocks are built from no other value.
template <typename Fn>
void forEachOperand(const ElaboratorValue &value, Fn &&fn) {
  switch (getKind(value)) {
  case KindAttr:
  case KindBool:
  case KindInt:
  case KindSequence:
  case KindRandomizedSequence:
  case KindVirtualRegister:
  case KindMemoryBlock:
    return;
  case KindBag:
    for (const auto &[element, count] : std::get<BagStorage *>(value)->bag) {
      fn(element);
      fn(ElaboratorValue(static_cast<size_t>(count)));
    }
    return;
  case KindSet:
    for (const ElaboratorValue &element : std::get<SetStorage *>(value)->set)
      fn(element);
    return;
  case KindArray:
    for (const ElaboratorValue &element :
         std::get<ArrayStorage *>(value)->elements)
      fn(element);
    return;
  case KindTuple:
    for (const ElaboratorValue &element :
         std::get<TupleStorage *>(value)->values)
      fn(element);
    return;
  case KindInterleavedSequence:
    for (const ElaboratorValue &element :
         std::get<InterleavedSequenceStorage *>(value)->sequences)
      fn(element);
    return;
  case KindSymbolic:
    for (const ElaboratorValue &operand :
         std::get<SymbolicComputationStorage *>(value)->operands)
      fn(operand);
    return;
  case KindUniqueLabel:
    fn(std::get<UniqueLabelStorage *>(value)->name);
    return;
  case KindMemory: {
    auto *memory = std::get<MemoryStorage *>(value);
    fn(ElaboratorValue(memory->memoryBlock));
    fn(ElaboratorValue(memory->size));
    fn(ElaboratorValue(memory->alignment));
    return;
  }
  case KindSymbolicWithIdentity:
    for (const ElaboratorValue &operand :
         std::get<SymbolicComputationWithIdentityStorage *>(value)->operands)
      fn(operand);
    return;
  case KindSymbolicWithIdentityValue:
    fn(ElaboratorValue(
        std::get<SymbolicComputationWithIdentityValue *>(value)->computation));
    return;
  }
  llvm_unreachable("unknown value kind");
}

//===----------------------------------------------------------------------===//
// Internalizer
//===----------------------------------------------------------------------===//

/// True for the storages whose arrays refer to the caller's until `persist`
/// copies them into the arena.
template <typename T, typename = void> struct HasArenaArrays : std::false_type {};
template <typename T>
struct HasArenaArrays<T, std::void_t<decltype(std::declval<T &>().persist(
                             std::declval<llvm::BumpPtrAllocator &>()))>>
    : std::true_type {};

/// An entry of the uniquing sets: the storage's hash, kept next to the
/// pointer so probing compares hashes before any content.
template <typename T> struct HashedStorage {
  unsigned hashcode;
  T *storage;
};

template <typename T> struct StorageKeyInfo {
  static HashedStorage<T> getEmptyKey() {
    return {0, llvm::DenseMapInfo<T *>::getEmptyKey()};
  }
  static HashedStorage<T> getTombstoneKey() {
    return {0, llvm::DenseMapInfo<T *>::getTombstoneKey()};
  }
  static unsigned getHashValue(const HashedStorage<T> &entry) {
    return entry.hashcode;
  }
  static unsigned getHashValue(const T &key) { return key.hashcode; }
  static bool isEqual(const HashedStorage<T> &lhs,
                      const HashedStorage<T> &rhs) {
    return lhs.storage == rhs.storage;
  }
  static bool isEqual(const T &key, const HashedStorage<T> &entry) {
    if (entry.storage == getEmptyKey().storage ||
        entry.storage == getTombstoneKey().storage)
      return false;
    return entry.hashcode == key.hashcode && key.isEqual(entry.storage);
  }
};

/// Owns every storage of one pass run (one arena) and keeps exactly one
/// structural storage per content.
class Internalizer {
public:
  Internalizer() = default;
  Internalizer(const Internalizer &) = delete;
  Internalizer &operator=(const Internalizer &) = delete;
  ~Internalizer() {
    for (auto &[object, destroy] : llvm::reverse(destructors))
      destroy(object);
  }

  /// Returns the unique storage with the given contents. The contents are
  /// consumed; the hash is computed once, when the key is built.
  template <typename T, typename... Args> T *internalize(Args &&...args) {
    T key(std::forward<Args>(args)...);
    auto &set = getSet<T>();
    auto it = set.find_as(key);
    if (it != set.end())
      return it->storage;
    unsigned hashcode = key.hashcode;
    T *storage = allocate<T>(std::move(key));
    if constexpr (HasArenaArrays<T>::value)
      storage->persist(allocator);
    set.insert(HashedStorage<T>{hashcode, storage});
    return storage;
  }

  /// Allocates a structural storage that holds an identity value created
  /// just before: no storage with these contents exists, and the only way
  /// to reach them again is through the pointer returned, so the storage
  /// stays out of the uniquing set.
  template <typename T, typename... Args> T *createUnique(Args &&...args) {
    static_assert(!std::is_base_of_v<IdentityValue, T>,
                  "identity values are made with create");
    T *storage = allocate<T>(std::forward<Args>(args)...);
    if constexpr (HasArenaArrays<T>::value)
      storage->persist(allocator);
    return storage;
  }

  /// Allocates a fresh identity storage.
  template <typename T, typename... Args> T *create(Args &&...args) {
    static_assert(std::is_base_of_v<IdentityValue, T>,
                  "only identity values are created without uniquing");
    return allocate<T>(std::forward<Args>(args)...);
  }

private:
  template <typename T, typename... Args> T *allocate(Args &&...args) {
    static_assert(alignof(T) <= 8, "storages are 8-byte aligned");
    void *memory = allocator.Allocate(sizeof(T), llvm::Align(8));
    T *object = new (memory) T(std::forward<Args>(args)...);
    if constexpr (!std::is_trivially_destructible_v<T>)
      destructors.emplace_back(object,
                               [](void *p) { static_cast<T *>(p)->~T(); });
    return object;
  }

  template <typename T>
  llvm::DenseSet<HashedStorage<T>, StorageKeyInfo<T>> &getSet() {
    if constexpr (std::is_same_v<T, SetStorage>)
      return sets;
    else if constexpr (std::is_same_v<T, BagStorage>)
      return bags;
    else if constexpr (std::is_same_v<T, TupleStorage>)
      return tuples;
    else if constexpr (std::is_same_v<T, ArrayStorage>)
      return arrays;
    else if constexpr (std::is_same_v<T, SequenceStorage>)
      return sequences;
    else if constexpr (std::is_same_v<T, InterleavedSequenceStorage>)
      return interleavedSequences;
    else {
      static_assert(std::is_same_v<T, SymbolicComputationStorage>,
                    "not a structural storage");
      return symbolicComputations;
    }
  }

  llvm::BumpPtrAllocator allocator;
  llvm::DenseSet<HashedStorage<SetStorage>, StorageKeyInfo<SetStorage>> sets;
  llvm::DenseSet<HashedStorage<BagStorage>, StorageKeyInfo<BagStorage>> bags;
  llvm::DenseSet<HashedStorage<TupleStorage>, StorageKeyInfo<TupleStorage>>
      tuples;
  llvm::DenseSet<HashedStorage<ArrayStorage>, StorageKeyInfo<ArrayStorage>>
      arrays;
  llvm::DenseSet<HashedStorage<SequenceStorage>,
                 StorageKeyInfo<SequenceStorage>>
      sequences;
  llvm::DenseSet<HashedStorage<InterleavedSequenceStorage>,
                 StorageKeyInfo<InterleavedSequenceStorage>>
      interleavedSequences;
  llvm::DenseSet<HashedStorage<SymbolicComputationStorage>,
                 StorageKeyInfo<SymbolicComputationStorage>>
      symbolicComputations;
  /// Storages own heap memory (vectors, hash indices, wide integers); the
  /// arena does not run destructors, so they are recorded here.
  std::vector<std::pair<void *, void (*)(void *)>> destructors;
};

//===----------------------------------------------------------------------===//
// Random draws
//===----------------------------------------------------------------------===//

/// Draws a number uniformly from [a, b] (a <= b, modulo 2^32 arithmetic) by
/// masking and rejection. A range of one value consumes no draw; the full
/// 32-bit range consumes exactly one draw and returns it unchanged.
template <typename Generator>
uint32_t drawUniform(Generator &rng, uint32_t a, uint32_t b) {
  uint32_t d = b - a;
  if (d == 0)
    return a;
  uint32_t n = d + 1;
  if (n == 0)
    return static_cast<uint32_t>(rng());
  uint32_t mask = ~uint32_t(0) >> llvm::countl_zero(d);
  uint32_t x;
  do {
    x = static_cast<uint32_t>(rng()) & mask;
  } while (x >= n);
  return x + a;
}

//===----------------------------------------------------------------------===//
// Per-body state
//===----------------------------------------------------------------------===//

/// The state of the elaboration of one target or test body.
struct TestState {
  /// Symbol name of the test; null while a target is elaborated.
  mlir::StringAttr name;
  /// Sequences registered for switching from one context to another.
  llvm::MapVector<std::pair<mlir::Attribute, mlir::Attribute>,
                  SequenceStorage *>
      contextSwitches;
  std::mt19937 rng;
};

} // namespace elab
} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_ELABORATORVALUE_H
