//===- ElaboratorValueTest.cpp - internalizer and random draws -----------===//

#include "ElaboratorValue.h"

#include "zel/Dialect/Zel/ZelDialect.h"

#include "mlir/IR/Builders.h"
#include "mlir/IR/MLIRContext.h"

#include <gtest/gtest.h>

#include <random>

using namespace mlir;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

namespace {

// Internalized storage is compared by pointer in these tests: equal content must give back the
// very same object, different content another one.
class InternalizerTest : public ::testing::Test {
protected:
  // The dialect has to be loaded before a test asks the context for one of its types, such as
  // SetType.
  InternalizerTest() : builder(&ctx) { ctx.loadDialect<ZelDialect>(); }

  ElaboratorValue i32(int64_t v) {
    return ElaboratorValue(TypedAttr(builder.getI32IntegerAttr(v)));
  }
  // Takes a size_t and no attribute, which makes it an index value, distinct from the typed
  // integer attribute that i32() wraps.
  static ElaboratorValue idx(size_t v) { return ElaboratorValue(v); }

  // Inserts the elements in the order given, so a test controls the order in which the storage is
  // first created.
  SetStorage *set(SetType type, ArrayRef<ElaboratorValue> elements) {
    ValueSet values;
    values.insert(elements.begin(), elements.end());
    return internalizer.internalize<SetStorage>(std::move(values), type);
  }

  // Counts of a repeated value add up: the pairs {1, 2} and {1, 3} give value 1 the count 5. The
  // order of first insertion is kept.
  BagStorage *bag(BagType type,
                  ArrayRef<std::pair<ElaboratorValue, uint64_t>> pairs) {
    ValueBag values;
    for (auto [value, count] : pairs)
      values[value] += count;
    return internalizer.internalize<BagStorage>(std::move(values), type);
  }

  // Declared first because the builder is constructed from it. Members are destroyed in reverse,
  // so the context also outlives the internalizer, whose storages refer to its types and
  // attributes.
  MLIRContext ctx;
  Builder builder;
  Internalizer internalizer;
};

// The second request lists the members as 2, 3, 1 but gets the first storage back, so reading it
// shows 3, 1, 2. Code that iterates over a set therefore sees the order of whichever equal set was
// internalized first.
TEST_F(InternalizerTest, SetsIgnoreOrderAndKeepTheFirstOrder) {
  auto type = SetType::get(&ctx, builder.getIndexType());
  SetStorage *first = set(type, {idx(3), idx(1), idx(2)});
  SetStorage *second = set(type, {idx(2), idx(3), idx(1)});
  EXPECT_EQ(first, second);
  ASSERT_EQ(second->set.size(), 3u);
  EXPECT_EQ(second->set[0], idx(3));
  EXPECT_EQ(second->set[1], idx(1));
  EXPECT_EQ(second->set[2], idx(2));

  // Same size, different members; a subset; another type.
  EXPECT_NE(first, set(type, {idx(3), idx(1), idx(4)}));
  EXPECT_NE(first, set(type, {idx(3), idx(1)}));
  auto i32Type = SetType::get(&ctx, builder.getI32Type());
  EXPECT_NE(ElaboratorValue(set(i32Type, {i32(1), i32(2)})),
            ElaboratorValue(set(type, {idx(1), idx(2)})));
}

// Unlike sets, these kinds treat order as part of their content.
TEST_F(InternalizerTest, BagsArraysAndSequencesKeepTheirOrder) {
  auto bagType = BagType::get(&ctx, builder.getI32Type());
  BagStorage *ab = bag(bagType, {{i32(1), 2}, {i32(2), 1}});
  EXPECT_EQ(ab, bag(bagType, {{i32(1), 2}, {i32(2), 1}}));
  // Same pairs with the same counts, only swapped: still a different bag.
  EXPECT_NE(ab, bag(bagType, {{i32(2), 1}, {i32(1), 2}}));
  // Only the count of the second value differs, 2 instead of 1.
  EXPECT_NE(ab, bag(bagType, {{i32(1), 2}, {i32(2), 2}}));

  auto arrayType = ArrayType::get(&ctx, builder.getIndexType());
  auto array = [&](ValueList values) {
    return internalizer.internalize<ArrayStorage>(arrayType, std::move(values));
  };
  EXPECT_EQ(array({idx(1), idx(2)}), array({idx(1), idx(2)}));
  EXPECT_NE(array({idx(1), idx(2)}), array({idx(2), idx(1)}));

  auto tuple = [&](ValueList values) {
    return internalizer.internalize<TupleStorage>(std::move(values));
  };
  EXPECT_EQ(tuple({idx(1), i32(1)}), tuple({idx(1), i32(1)}));
  EXPECT_NE(tuple({idx(1), i32(1)}), tuple({i32(1), idx(1)}));

  auto name = builder.getStringAttr("seq");
  auto sequence = [&](ValueList values) {
    return internalizer.internalize<SequenceStorage>(name, std::move(values));
  };
  EXPECT_EQ(sequence({idx(1)}), sequence({idx(1)}));
  EXPECT_NE(sequence({idx(1)}), sequence({}));
  // The name belongs to the identity of a sequence, so equal arguments under another name do not
  // match.
  EXPECT_NE(sequence({idx(1)}),
            internalizer.internalize<SequenceStorage>(
                builder.getStringAttr("other"), ValueList{idx(1)}));
}

TEST_F(InternalizerTest, PlainValuesCompareByKindAndValue) {
  // index 1, i1 true, i64 1 and i32 1 are four different values.
  ElaboratorValue values[] = {
      idx(1), ElaboratorValue(true),
      ElaboratorValue(TypedAttr(builder.getI64IntegerAttr(1))), i32(1)};
  // Compares all 16 ordered pairs, so both directions of each comparison are covered; only the
  // four pairs on the diagonal may be equal.
  for (unsigned i = 0; i < 4; ++i)
    for (unsigned j = 0; j < 4; ++j)
      EXPECT_EQ(values[i] == values[j], i == j) << i << " vs " << j;
  EXPECT_EQ(i32(7), i32(7));
}

// Storage made with create() is new on each call, even for identical arguments, whereas
// internalize() looks for an equal one first. Two labels with the same name arguments thus stay
// two labels.
TEST_F(InternalizerTest, IdentityValuesAreNeverEqual) {
  Location loc = builder.getUnknownLoc();
  auto labelType = LabelType::get(&ctx);
  auto *a = internalizer.create<UniqueLabelStorage>(labelType, loc, idx(0));
  auto *b = internalizer.create<UniqueLabelStorage>(labelType, loc, idx(0));
  EXPECT_NE(ElaboratorValue(a), ElaboratorValue(b));
  EXPECT_EQ(ElaboratorValue(a), ElaboratorValue(a));

  // Sets holding them differ accordingly.
  auto setType = SetType::get(&ctx, labelType);
  EXPECT_NE(set(setType, {ElaboratorValue(a)}),
            set(setType, {ElaboratorValue(b)}));
  // Order is still ignored for members that are compared by identity.
  EXPECT_EQ(set(setType, {ElaboratorValue(a), ElaboratorValue(b)}),
            set(setType, {ElaboratorValue(b), ElaboratorValue(a)}));
}

TEST_F(InternalizerTest, SymbolicComputationsAreUniqued) {
  OperationName name("arith.addi", &ctx);
  // Name, operands, attributes and the hash argument are the same in each call, so the result type
  // alone decides whether two requests match.
  auto make = [&](Type type) {
    return internalizer.internalize<SymbolicComputationStorage>(
        name, SmallVector<Type, 1>{type}, ValueList{idx(1), idx(2)},
        builder.getDictionaryAttr({}), Attribute(), llvm::hash_code(0));
  };
  EXPECT_EQ(make(builder.getI32Type()), make(builder.getI32Type()));
  EXPECT_NE(make(builder.getI32Type()), make(builder.getI64Type()));

  // The kept storage holds its own copy of the arrays it was made from, not
  // the temporaries of the first call.
  SymbolicComputationStorage *kept = make(builder.getI32Type());
  // An i32 request was already made above, so this returns the storage created then. The vectors
  // passed in that call are gone by now, and a storage that merely pointed at them would read
  // freed memory here.
  ASSERT_EQ(kept->resultTypes.size(), 1u);
  EXPECT_EQ(kept->resultTypes[0], builder.getI32Type());
  EXPECT_EQ(llvm::to_vector(kept->operands),
            (SmallVector<ElaboratorValue>{idx(1), idx(2)}));
}

TEST_F(InternalizerTest, SequencesKeepTheirOwnValues) {
  // Keys refer to the caller's buffer: a kept storage must not. The buffer
  // is overwritten between the calls, as a caller reusing it would.
  auto name = builder.getStringAttr("seq");
  ValueList buffer{idx(1), idx(2), idx(3), idx(4), idx(5)};
  auto *sequence = internalizer.internalize<SequenceStorage>(
      name, ArrayRef<ElaboratorValue>(buffer));
  auto *interleaved = internalizer.internalize<InterleavedSequenceStorage>(
      ArrayRef<ElaboratorValue>(buffer), /*batchSize=*/2);
  auto *unique = internalizer.createUnique<InterleavedSequenceStorage>(
      ArrayRef<ElaboratorValue>(buffer).take_front(), /*batchSize=*/1);
  ValueList original = buffer;
  for (ElaboratorValue &value : buffer)
    value = i32(7);

  EXPECT_EQ(llvm::to_vector(sequence->args), llvm::to_vector(original));
  EXPECT_EQ(llvm::to_vector(interleaved->sequences),
            llvm::to_vector(original));
  EXPECT_EQ(llvm::to_vector(unique->sequences),
            (SmallVector<ElaboratorValue>{idx(1)}));
  EXPECT_EQ(sequence, internalizer.internalize<SequenceStorage>(
                          name, ArrayRef<ElaboratorValue>(original)));
  EXPECT_EQ(interleaved, internalizer.internalize<InterleavedSequenceStorage>(
                             ArrayRef<ElaboratorValue>(original), 2));
  EXPECT_NE(sequence, internalizer.internalize<SequenceStorage>(
                          name, ArrayRef<ElaboratorValue>(buffer)));
}

//===----------------------------------------------------------------------===//
// drawUniform
//===----------------------------------------------------------------------===//

TEST(DrawUniformTest, MasksAndRejects) {
  // Find a seed whose first draw is rejected for the range 0..4 (its low
  // three bits are 5, 6 or 7), then replay the rejection by hand.
  uint32_t seed = 0;
  // Each try looks at the first draw of a freshly seeded engine. Three of the eight masked values
  // are rejected, so a fitting seed turns up quickly.
  while ((std::mt19937(seed)() & 7) < 5)
    ++seed;
  // Two engines in the same state: drawUniform advances one, the loop below the other.
  std::mt19937 rng(seed), reference(seed);
  uint32_t expected;
  unsigned draws = 0;
  // The range 0..4 needs three bits, hence the mask 7. Values above 4 are drawn again rather than
  // folded back, which would favor some results.
  do {
    expected = static_cast<uint32_t>(reference()) & 7;
    ++draws;
  } while (expected >= 5);
  // Holds by the choice of the seed, and makes sure that the rejection path is really exercised.
  EXPECT_GE(draws, 2u);
  EXPECT_EQ(drawUniform(rng, 0, 4), expected);
  // Engines compare by state, so this catches an extra or a missing draw even when the returned
  // value is right.
  EXPECT_TRUE(rng == reference) << "consumed a different number of draws";

  // An offset range draws over its width and adds the lower bound.
  std::mt19937 offset(seed), offsetReference(seed);
  uint32_t x;
  do {
    x = static_cast<uint32_t>(offsetReference()) & 7;
  } while (x >= 5);
  // The width 14 - 10 = 4 leads to the same mask and limit as before; an accepted x of 3 becomes
  // 13.
  EXPECT_EQ(drawUniform(offset, 10, 14), x + 10);
  EXPECT_TRUE(offset == offsetReference);

  // A power-of-two range never rejects: 0..7 is one draw masked with 7.
  std::mt19937 pow2(seed), pow2Reference(seed);
  // The seed is the one rejected above: its first draw masks to 5, 6 or 7, which is a valid result
  // here and must be returned at once.
  EXPECT_EQ(drawUniform(pow2, 0, 7),
            static_cast<uint32_t>(pow2Reference()) & 7);
  EXPECT_TRUE(pow2 == pow2Reference);
}

TEST(DrawUniformTest, SingleValueAndFullRange) {
  std::mt19937 rng(5), reference(5);
  EXPECT_EQ(drawUniform(rng, 9, 9), 9u);
  // The same case at the top of the value range, where adding one to the bound would wrap to 0.
  EXPECT_EQ(drawUniform(rng, 0xffffffffu, 0xffffffffu), 0xffffffffu);
  EXPECT_TRUE(rng == reference) << "a range of one value must not draw";

  // This range holds 2^32 values, a count that does not fit in 32 bits. The raw draw has to come
  // back unchanged.
  EXPECT_EQ(drawUniform(rng, 0, 0xffffffffu),
            static_cast<uint32_t>(reference()));
  EXPECT_TRUE(rng == reference) << "the full range draws exactly once";
}

} // namespace
