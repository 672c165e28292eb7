//===- ZelDialectTest.cpp - builders, set order, register folds, visitor --===//

#include "mlir/IR/Builders.h"
#include "mlir/IR/OpImplementation.h"

#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/Diagnostics.h"
#include "mlir/IR/DialectImplementation.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/IR/Verifier.h"
#include "llvm/ADT/DenseSet.h"

#include "zel/Dialect/RISCV/RISCVAttributes.h"
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOpVisitors.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include "gtest/gtest.h"

using namespace mlir;
using namespace vaskor::zel;

//===----------------------------------------------------------------------===//
// A tiny register class for the tests: registers r0 ... r3.
//===----------------------------------------------------------------------===//

namespace {

// Instances are uniqued by the context with the index as the whole key, so two requests for the
// same index yield the same attribute. The equality checks on registers in the tests below come
// down to comparing storage pointers.
struct RegStorage : public AttributeStorage {
  using KeyTy = unsigned;
  explicit RegStorage(unsigned index) : index(index) {}
  bool operator==(const KeyTy &key) const { return key == index; }
  // Called when no storage with this key exists yet. The memory comes from the context's allocator
  // and lives as long as the context, so nothing here frees it.
  static RegStorage *construct(AttributeStorageAllocator &allocator,
                               const KeyTy &key) {
    return new (allocator.allocate<RegStorage>()) RegStorage(key);
  }
  unsigned index;
};

// Has no parameters, so there is one instance per context. It refers to RegAttr and RegAttr refers
// back to it, which is why getRegisterFromClassIndex is only declared here and gets its body after
// RegAttr.
class RegType
    : public Type::TypeBase<RegType, Type, TypeStorage,
                            RegisterTypeInterface::Trait> {
public:
  using Base::Base;
  static constexpr StringLiteral name = "regtest.reg";
  Attribute getRegisterFromClassIndex(unsigned index);
};

class RegAttr
    : public Attribute::AttrBase<RegAttr, Attribute, RegStorage,
                                 TypedAttr::Trait,
                                 RegisterAttrInterface::Trait> {
public:
  using Base::Base;
  static constexpr StringLiteral name = "regtest.reg";
  static RegAttr get(MLIRContext *ctx, unsigned index) {
    return Base::get(ctx, index);
  }
  // Every register reports the same type whatever its index. The agreement checks on virtual
  // registers compare this type.
  Type getType() { return RegType::get(getContext()); }
  // The text a register formats to: index 2 gives "r2", which RegisterFolds expects.
  std::string getRegisterAssembly() {
    return "r" + std::to_string(getImpl()->index);
  }
  unsigned getClassIndex() { return getImpl()->index; }
};

Attribute RegType::getRegisterFromClassIndex(unsigned index) {
  // RegAttr::get accepts any index, so the bound of the class is enforced here. Index 3 gives r3,
  // while 4 gives a null attribute that callers must check for.
  if (index >= 4)
    return {};
  return RegAttr::get(getContext(), index);
}

class RegTestDialect : public Dialect {
public:
  explicit RegTestDialect(MLIRContext *ctx)
      : Dialect(getDialectNamespace(), ctx, TypeID::get<RegTestDialect>()) {
    addTypes<RegType>();
    addAttributes<RegAttr>();
  }
  static StringRef getDialectNamespace() { return "regtest"; }
  // The dialect prefix is added by the printer, so this yields !regtest.reg in full. The expected
  // diagnostics below contain that exact text.
  void printType(Type, DialectAsmPrinter &printer) const override {
    printer << "reg";
  }
  // The cast holds because RegAttr is the only attribute this dialect registers.
  void printAttribute(Attribute attr, DialectAsmPrinter &printer) const override {
    printer << "reg<" << cast<RegAttr>(attr).getClassIndex() << ">";
  }
};

} // namespace

// A class in an anonymous namespace has no name that is unique across the program, so the dialect
// needs an explicit type ID. The macros specialize templates in the mlir namespace and must stand
// at global scope, hence the break in the anonymous namespace.
MLIR_DECLARE_EXPLICIT_TYPE_ID(RegTestDialect)
MLIR_DEFINE_EXPLICIT_TYPE_ID(RegTestDialect)

namespace {

class ZelDialectTest : public ::testing::Test {
protected:
  ZelDialectTest() : builder(&ctx), loc(builder.getUnknownLoc()) {
    // Dialects must be loaded before any of their operations, types or attributes are created, so
    // this precedes everything else that a test builds.
    ctx.loadDialect<ZelDialect, RegTestDialect, vaskor::riscv::RISCVDialect>();
    module = ModuleOp::create(loc);
    builder.setInsertionPointToEnd(module->getBody());
  }

  /// A test with no entries; the builder is left at the start of its body.
  TestOp createTest(StringRef name) {
    auto test = TestOp::create(builder, loc, name,
                               DictType::get(&ctx, ArrayRef<DictEntry>{}));
    builder.setInsertionPointToStart(test.getBody());
    return test;
  }

  // Each call inserts a new constant at the builder's current position, so it must run where the
  // constant dominates its users.
  Value index(uint64_t value) {
    return ConstantOp::create(builder, loc, builder.getIndexAttr(value));
  }

  /// Folds `op` and returns the single attribute it folds to, or null.
  Attribute foldToAttr(Operation *op) {
    // This overload of fold looks up the constant operands itself. An in-place fold succeeds with
    // no results, so the size is checked before indexing. A fold to an existing Value ends up as
    // null through the dyn_cast.
    SmallVector<OpFoldResult> results;
    if (failed(op->fold(results)) || results.size() != 1)
      return {};
    return dyn_cast<Attribute>(results[0]);
  }

  // Declaration order matters: builder and loc are initialized from the context, and module,
  // declared last, is destroyed before the context that owns its types and attributes.
  MLIRContext ctx;
  OpBuilder builder;
  Location loc;
  OwningOpRef<ModuleOp> module;
};

// The set's element order follows the printed form of the elements, so it is
// the same however the set was built and however the attributes were laid
// out in memory.
TEST_F(ZelDialectTest, SetAttrOrderIsDeterministic) {
  auto setType = SetType::get(builder.getI32Type());
  SmallVector<TypedAttr> values;
  // The values are picked so that numeric and textual order differ: as text, "10 : i32" sorts
  // before "2 : i32", giving 1, 10, 2, 3.
  for (int v : {3, 10, 1, 2})
    values.push_back(builder.getI32IntegerAttr(v));

  llvm::DenseSet<TypedAttr> forward(values.begin(), values.end());
  llvm::DenseSet<TypedAttr> backward(values.rbegin(), values.rend());
  SetAttr a = SetAttr::get(setType, &forward);
  SetAttr b = SetAttr::get(setType, &backward);
  EXPECT_EQ(a, b);

  // Eight elements, each value twice, must collapse to the same four-element attribute.
  SmallVector<TypedAttr> withDuplicates(values);
  withDuplicates.append(values.begin(), values.end());
  EXPECT_EQ(SetAttr::get(setType, withDuplicates), a);

  std::string printed;
  llvm::raw_string_ostream os(printed);
  cast<Attribute>(a).print(os);
  EXPECT_EQ(printed,
            "#zel.set<i32, [1 : i32, 10 : i32, 2 : i32, 3 : i32]> : "
            "!zel.set<i32>");
  EXPECT_EQ(a.getType(), setType);
}

// The operations that the passes create, built the way they build them,
// form a module that verifies.
TEST_F(ZelDialectTest, BuildersUsedByThePassesVerify) {
  MLIRContext *c = &ctx;
  auto blockType = MemoryBlockType::get(c, 32);
  auto target = TargetOp::create(
      builder, loc, "board",
      DictType::get(c, {DictEntry{builder.getStringAttr("mem"), blockType}}));
  {
    // Restores the insertion point after the target at the end of this scope, so the sequence and
    // the test land in the module and not in the target's body.
    OpBuilder::InsertionGuard guard(builder);
    // The block declaration has to come before the terminator, which takes it as the operand for
    // the "mem" entry.
    builder.setInsertionPoint(target.getBody()->getTerminator());
    IntegerAttr base = builder.getI32IntegerAttr(0x1000);
    IntegerAttr end = builder.getI32IntegerAttr(0x1fff);
    Value block =
        MemoryBlockDeclareOp::create(builder, loc, blockType, base, end);
    target.getBody()->getTerminator()->setOperands(block);
  }

  auto seqType = SequenceType::get(c, {builder.getIndexType()});
  auto seq = SequenceOp::create(builder, loc, "s", seqType);
  EXPECT_EQ(seq.getBody()->getNumArguments(), 1u);

  auto test = TestOp::create(
      builder, loc, "t",
      DictType::get(c, {DictEntry{builder.getStringAttr("mem"), blockType}}));
  // The test's single entry has the same name and type as the one the target "board" provides, and
  // it shows up as argument 0 of the test's body.
  test.setTargetAttr(builder.getStringAttr("board"));
  EXPECT_EQ(test.getTemplateName(), "t");
  builder.setInsertionPointToStart(test.getBody());
  Value memBlock = test.getBody()->getArgument(0);

  Value one = index(1);
  Value str = ConstantOp::create(
      builder, loc, StringAttr::get("x", StringType::get(c)));
  Value bag = BagCreateOp::create(builder, loc,
                                  BagType::get(builder.getIndexType()),
                                  ValueRange{one}, ValueRange{one});
  Value set = SetCreateOp::create(builder, loc,
                                  SetType::get(builder.getIndexType()),
                                  ValueRange{one, one});
  Value array = ArrayCreateOp::create(
      builder, loc, ArrayType::get(builder.getIndexType()), ValueRange{one});
  auto tuple = TupleCreateOp::create(builder, loc, ValueRange{one, set});
  // The builder is given no result type; it derives one from the operands, here index and set of
  // index.
  EXPECT_EQ(tuple.getType(),
            TupleType::get(c, {builder.getIndexType(), set.getType()}));
  (void)bag;
  (void)array;

  Value get = GetSequenceOp::create(builder, loc, seqType, "s");
  // Supplying the sequence's only index parameter leaves a sequence type with no parameters, the
  // form that is then randomized.
  auto substituted =
      SubstituteSequenceOp::create(builder, loc, get, ValueRange{one});
  EXPECT_EQ(substituted.getType(), SequenceType::get(c, {}));
  Value r0 = RandomizeSequenceOp::create(builder, loc, substituted);
  Value r1 = RandomizeSequenceOp::create(builder, loc, substituted);
  Value both = InterleaveSequencesOp::create(builder, loc, ValueRange{r0, r1},
                                             /*batchSize=*/2);
  EmbedSequenceOp::create(builder, loc, both);

  Value label = LabelUniqueDeclOp::create(builder, loc, str);
  LabelOp::create(builder, loc, LabelVisibility::global, label);
  // The 32 given to blockType carries through: the allocation gets a 32-bit memory type and its
  // base address a 32-bit immediate type.
  Value mem = MemoryAllocOp::create(builder, loc, memBlock, one, one);
  EXPECT_EQ(mem.getType(), MemoryType::get(c, 32));
  auto base = MemoryBaseAddressOp::create(builder, loc, mem);
  EXPECT_EQ(base.getType(), ImmediateType::get(c, 32));

  auto regType = RegType::get(c);
  auto config = VirtualRegisterConfigAttr::get(
      c, {cast<RegisterAttrInterface>(RegAttr::get(c, 2)),
          cast<RegisterAttrInterface>(RegAttr::get(c, 1))});
  VirtualRegisterOp::create(builder, loc, regType, config);

  auto segment = SegmentOp::create(builder, loc, SegmentKind::Text);
  // The segment's region needs a block before front() can be used as an insertion point.
  segment.getBodyRegion().emplaceBlock();
  builder.setInsertionPointToStart(&segment.getBodyRegion().front());
  CommentOp::create(builder, loc, str);

  EXPECT_TRUE(succeeded(verify(*module)));
  EXPECT_EQ(stringifySegmentKind(SegmentKind::Text), "text");
}

TEST_F(ZelDialectTest, RegisterFolds) {
  createTest("t");
  auto regType = RegType::get(&ctx);

  // Index 3 is the last one the class accepts, so together with index 4 below it covers both sides
  // of the bound.
  auto toReg = IndexToRegisterOp::create(builder, loc, regType, index(3));
  EXPECT_EQ(foldToAttr(toReg), RegAttr::get(&ctx, 3));
  // No register 4 in this class: nothing to fold to.
  auto missing = IndexToRegisterOp::create(builder, loc, regType, index(4));
  EXPECT_FALSE(foldToAttr(missing));

  Value reg = ConstantOp::create(builder, loc,
                                 cast<TypedAttr>(RegAttr::get(&ctx, 2)));
  auto toIndex = RegisterToIndexOp::create(builder, loc, reg);
  EXPECT_EQ(foldToAttr(toIndex), builder.getIndexAttr(2));
  auto format = RegisterFormatOp::create(builder, loc, reg);
  EXPECT_EQ(foldToAttr(format),
            StringAttr::get("r2", StringType::get(&ctx)));

  // A virtual register has no value to fold with.
  auto config = VirtualRegisterConfigAttr::get(
      &ctx, {cast<RegisterAttrInterface>(RegAttr::get(&ctx, 0))});
  Value vreg = VirtualRegisterOp::create(builder, loc, regType, config);
  EXPECT_FALSE(foldToAttr(RegisterToIndexOp::create(builder, loc, vreg)));
}

// The registers a virtual register may become belong to one register class,
// the class of the virtual register.
TEST_F(ZelDialectTest, VirtualRegisterClassesMustAgree) {
  createTest("t");
  auto riscvReg = cast<RegisterAttrInterface>(
      Attribute(vaskor::riscv::RegAttr::get(&ctx, 10)));
  auto testReg = cast<RegisterAttrInterface>(Attribute(RegAttr::get(&ctx, 0)));

  std::string message;
  // Returning success marks the diagnostic as handled, so it is not printed. Each new diagnostic
  // overwrites message, which lets the second half of the test reuse it.
  ScopedDiagnosticHandler handler(&ctx, [&](Diagnostic &diag) {
    message = diag.str();
    return success();
  });
  // getChecked reports a failed check and returns null, where get would assert. The first register
  // sets the expected type, so the message complains about the second.
  EXPECT_FALSE(VirtualRegisterConfigAttr::getChecked(
      [&] { return emitError(loc); }, &ctx,
      ArrayRef<RegisterAttrInterface>{riscvReg, testReg}));
  EXPECT_EQ(message, "allowed registers must all have the same type, but "
                     "#regtest.reg<0> : !regtest.reg is not of type '!riscv.reg'");

  // With one register the config is consistent in itself. The clash is with the operation's result
  // type, and creating the operation does not check that, so it surfaces only in verify.
  auto config = VirtualRegisterConfigAttr::get(&ctx, {riscvReg});
  VirtualRegisterOp::create(builder, loc, RegType::get(&ctx), config);
  EXPECT_TRUE(failed(verify(*module)));
  EXPECT_EQ(message, "'zel.virtual_reg' op allowed register #riscv.reg<a0> : !riscv.reg "
                     "is not of the result type '!regtest.reg'");
}

/// Handles constants and reports everything else.
struct ConstantsOnly
    : public ZelOpVisitor<ConstantsOnly, FailureOr<int>, int> {
  using ZelOpVisitor::visitOp;
  // The using declaration above keeps the base class's visitOp overloads visible, which this one
  // would otherwise hide. Operations without an overload here fall back to those.
  FailureOr<int> visitOp(ConstantOp, int offset) { return 1 + offset; }
  // Reached for operations outside the Zel dialect, such as the builtin module.
  FailureOr<int> visitExternalOp(Operation *, int offset) {
    return 100 + offset;
  }
};

TEST_F(ZelDialectTest, VisitorDispatch) {
  TestOp test = createTest("t");
  Value str = ConstantOp::create(
      builder, loc, StringAttr::get("x", StringType::get(&ctx)));
  auto comment = CommentOp::create(builder, loc, str);

  std::string message;
  ScopedDiagnosticHandler handler(&ctx, [&](Diagnostic &diag) {
    message = diag.str();
    return success();
  });
  ConstantsOnly visitor;
  // The extra argument is passed through to the handler: 1 + 10 for the constant, 100 + 10 for the
  // module. The comment is a Zel operation without a handler, so it fails with a diagnostic
  // instead of going to visitExternalOp.
  EXPECT_EQ(visitor.dispatchOpVisitor(str.getDefiningOp(), 10), 11);
  EXPECT_EQ(visitor.dispatchOpVisitor(*module, 10), 110);
  EXPECT_TRUE(failed(visitor.dispatchOpVisitor(comment, 10)));
  EXPECT_EQ(message, "'zel.comment' op Unknown ZEL operation: zel.comment");
  (void)test;
}

} // namespace
