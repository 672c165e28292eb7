/*
 * Checks the RISC-V register types, register attributes and the lui and auipc instructions through
 * the interfaces of the zel dialect. Register numbers are turned into attributes and back,
 * observed register text is parsed into immediates, and labels are built from a register and an
 * ID. The last tests parse small modules and look at the constraint that keeps x0 from being a
 * destination: first as a chain of operations folded once per register, then on destinations that
 * are already fixed. The tests share a fixture whose context owns the types and attributes they
 * compare, so equality of two handles means equality of what they stand for.
 */
#include "zel/Dialect/RISCV/RISCVDialect.h"
#include "zel/Dialect/RISCV/RISCVAttributes.h"
#include "zel/Dialect/RISCV/RISCVOps.h"
#include "zel/Dialect/RISCV/RISCVTypes.h"
#include "zel/Dialect/Zel/ZelDialect.h"
#include "zel/Dialect/Zel/ZelOps.h"

#include "mlir/Dialect/Index/IR/IndexOps.h"
#include "mlir/IR/BuiltinOps.h"
#include "mlir/IR/MLIRContext.h"
#include "mlir/Parser/Parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace mlir;
using namespace vaskor;

namespace {

class RISCVDialectTest : public ::testing::Test {
protected:
  // The parsed modules wrap their code in "test.body" and "test.end", which no dialect defines,
  // hence the unregistered operations. The dialects have to be loaded before a test creates their
  // types or attributes in this context; the index dialect is needed for the constant and
  // comparison of the materialized constraint.
  RISCVDialectTest() {
    ctx.allowUnregisteredDialects();
    ctx.loadDialect<zel::ZelDialect, riscv::RISCVDialect,
                    index::IndexDialect>();
  }

  // Types are uniqued in the context, so repeated calls return equal types and the result can be
  // compared directly.
  riscv::RegType regType() { return riscv::RegType::get(&ctx); }

  MLIRContext ctx;
};

TEST_F(RISCVDialectTest, ClassIndexRoundTrip) {
  auto type = cast<zel::RegisterTypeInterface>(regType());
  for (unsigned i = 0; i < 32; ++i) {
    // The or_null form lets a null attribute reach the assertion below, which then reports the
    // index instead of crashing in the cast.
    auto reg = dyn_cast_or_null<zel::RegisterAttrInterface>(
        type.getRegisterFromClassIndex(i));
    ASSERT_TRUE(reg) << i;
    EXPECT_EQ(reg.getClassIndex(), i);
    EXPECT_EQ(reg.getType(), regType());
  }
  EXPECT_EQ(cast<zel::RegisterAttrInterface>(type.getRegisterFromClassIndex(10))
                .getRegisterAssembly(),
            "a0");
  // Valid indices are 0 to 31; one past the end gives a null attribute.
  EXPECT_FALSE(type.getRegisterFromClassIndex(32));
}

TEST_F(RISCVDialectTest, ParseContentValue) {
  struct Case {
    const char *text;
    unsigned width; // 0: the validated value is not an immediate
    std::optional<uint64_t> expected;
  };
  // An 8-bit value accepts the signed and the unsigned range together, -128 to 255, so 256 and
  // -129 are the first values to fail on either side. Without an immediate type the limits are
  // those of 64 bits. Surrounding whitespace, a plus sign and a trailing carriage return are
  // rejected, not skipped.
  const Case cases[] = {
      // Decimal and hex, the whole unsigned range of the width.
      {"5", 0, 5},
      {"0", 8, 0},
      {"0x1f", 0, 0x1f},
      {"0XfF", 8, 0xff},
      {"255", 8, 255},
      {"18446744073709551615", 0, ~uint64_t(0)},
      {"0xffffffffffffffff", 0, ~uint64_t(0)},
      // Negatives are two's complement, down to the smallest signed value.
      {"-1", 0, ~uint64_t(0)},
      {"-1", 8, 0xff},
      {"-128", 8, 0x80},
      {"-0x80", 8, 0x80},
      {"-0", 8, 0},
      {"-9223372036854775808", 0, uint64_t(1) << 63},
      // Out of range.
      {"256", 8, std::nullopt},
      {"-129", 8, std::nullopt},
      {"18446744073709551616", 0, std::nullopt},
      {"-9223372036854775809", 0, std::nullopt},
      // Not a number.
      {"", 0, std::nullopt},
      {"-", 0, std::nullopt},
      {"0x", 0, std::nullopt},
      {"abc", 0, std::nullopt},
      {"12a", 0, std::nullopt},
      {"0x1g", 0, std::nullopt},
      {"+1", 0, std::nullopt},
      {" 1", 0, std::nullopt},
      {"1 ", 0, std::nullopt},
      {"1\r", 0, std::nullopt},
      {"--1", 0, std::nullopt},
      {"0b101", 0, std::nullopt},
  };
  auto type = cast<zel::ValidationTypeInterface>(regType());
  for (const Case &c : cases) {
    // Both branches are converted to Type because the two operands of the conditional have
    // unrelated classes.
    Type valueType = c.width ? Type(zel::ImmediateType::get(&ctx, c.width))
                             : Type(IndexType::get(&ctx));
    TypedAttr attr = type.parseContentValue(c.text, valueType);
    // A null attribute is how parseContentValue signals failure; the remaining checks would
    // dereference it.
    if (!c.expected) {
      EXPECT_FALSE(attr) << "'" << c.text << "' parsed";
      continue;
    }
    auto imm = dyn_cast_or_null<zel::ImmediateAttr>(attr);
    ASSERT_TRUE(imm) << "'" << c.text << "' did not parse";
    // A value of index type comes back as a 64-bit immediate, not as an index attribute.
    unsigned width = c.width ? c.width : 64;
    EXPECT_EQ(imm.getValue().getBitWidth(), width) << c.text;
    // The comparison is on zero-extended bits: "-128" at width 8 must give 0x80, without the sign
    // bits a 64-bit -128 would carry.
    EXPECT_EQ(imm.getValue().getZExtValue(), *c.expected) << c.text;
    EXPECT_EQ(imm.getType(), zel::ImmediateType::get(&ctx, width)) << c.text;
  }
}

TEST_F(RISCVDialectTest, IntrinsicLabel) {
  auto type = cast<zel::ValidationTypeInterface>(regType());
  // Registers are made from their numbers: 10 is a0 and 2 is sp, and the label uses the ABI name.
  Attribute a0 = riscv::RegAttr::get(&ctx, 10);
  Attribute sp = riscv::RegAttr::get(&ctx, 2);
  EXPECT_EQ(type.getIntrinsicLabel(a0, "validation_id_0"),
            "__zel_validate_a0_validation_id_0");
  EXPECT_EQ(type.getIntrinsicLabel(sp, "x.y"), "__zel_validate_sp_x.y");
  // Bytes that are no symbol characters are escaped, and the escape
  // character itself too, so distinct IDs keep distinct labels.
  EXPECT_EQ(type.getIntrinsicLabel(sp, "a b-c"), "__zel_validate_sp_a$20b$2dc");
  // An escape is '$' and the two hex digits of the byte. Here each '$' of the input becomes $24,
  // so "a$20b" turns into "a$2420b" and cannot collide with the label of "a b" above. The dot in
  // "x.y" needs no escape.
  EXPECT_EQ(type.getIntrinsicLabel(sp, "a$20b$2dc"),
            "__zel_validate_sp_a$2420b$242dc");
  // The register is part of the label, so one ID may be used for several registers.
  EXPECT_NE(type.getIntrinsicLabel(a0, "id"), type.getIntrinsicLabel(sp, "id"));
}

// The floating-point registers are a class of their own: same numbers, other
// attributes and type, so an allocator never sees an integer and a
// floating-point register as the same register.
TEST_F(RISCVDialectTest, FloatRegisterClass) {
  auto ftype = cast<zel::RegisterTypeInterface>(riscv::FRegType::get(&ctx));
  // Listed by register number, which is not grouped by kind: ft0 to ft7 are 0 to 7, while ft8 to
  // ft11 only follow at 28 to 31. The loop uses the position as the class index.
  const char *abi[32] = {"ft0", "ft1", "ft2",  "ft3",  "ft4", "ft5", "ft6",
                         "ft7", "fs0", "fs1",  "fa0",  "fa1", "fa2", "fa3",
                         "fa4", "fa5", "fa6",  "fa7",  "fs2", "fs3", "fs4",
                         "fs5", "fs6", "fs7",  "fs8",  "fs9", "fs10", "fs11",
                         "ft8", "ft9", "ft10", "ft11"};
  for (unsigned i = 0; i < 32; ++i) {
    auto reg = dyn_cast_or_null<zel::RegisterAttrInterface>(
        ftype.getRegisterFromClassIndex(i));
    ASSERT_TRUE(reg) << i;
    EXPECT_EQ(reg.getClassIndex(), i);
    EXPECT_EQ(reg.getType(), riscv::FRegType::get(&ctx));
    EXPECT_EQ(reg.getRegisterAssembly(), abi[i]);
    // Compared as plain attributes, since the integer register with the same number is of another
    // class.
    EXPECT_NE(Attribute(reg), riscv::RegAttr::get(&ctx, i));
  }
  EXPECT_FALSE(ftype.getRegisterFromClassIndex(32));
  EXPECT_NE(Type(riscv::FRegType::get(&ctx)), Type(regType()));
}

// A floating-point register's observed value is its bit pattern in hex,
// fitted to the validated value's type; a narrower type also takes the
// NaN-boxed form of its bits.
TEST_F(RISCVDialectTest, FloatParseContentValue) {
  // The type of the validated value, which decides how many bits of the register are kept.
  enum Kind { Imm, Int, F32, F64, F16 };
  struct Case {
    const char *text;
    Kind kind;
    unsigned width; // of an immediate or integer type; 0: the default
    std::optional<uint64_t> expected;
  };
  // For f32 the upper 32 bits must be all zeros or all ones: 0xffffffff3f800000 is the boxed form
  // of 0x3f800000, while 0x13f800000 has an upper half of 1 and fails. The 32-bit immediates
  // follow the same rule, so 0x7fffffff00000000 fails too. The long run of zeros ending in 1 is
  // refused although its value is small; it has more than the sixteen digits of a 64-bit register.
  const Case cases[] = {
      {"0x3ff0000000000000", F64, 0, 0x3ff0000000000000},
      {"0X7FF8000000000000", F64, 0, 0x7ff8000000000000},
      {"0x3f800000", F32, 0, 0x3f800000},
      {"0xffffffff3f800000", F32, 0, 0x3f800000},
      {"0x13f800000", F32, 0, std::nullopt},
      {"0x3c00", F16, 0, std::nullopt},
      {"0x0", Imm, 0, 0},
      {"0xffffffffffffffff", Imm, 0, ~uint64_t(0)},
      {"0xffffffff80000000", Imm, 32, 0x80000000},
      {"0x100000000", Imm, 32, std::nullopt},
      {"0x7fffffff00000000", Imm, 32, std::nullopt},
      {"0xff", Int, 8, 0xff},
      {"0x1ff", Int, 8, std::nullopt},
      {"0x0000000000000000001", Imm, 0, std::nullopt},
      // Only a hex bit pattern.
      {"1", F64, 0, std::nullopt},
      {"-0x1", F64, 0, std::nullopt},
      {"0x", F64, 0, std::nullopt},
      {"0x1g", Imm, 0, std::nullopt},
      {"1.5", F64, 0, std::nullopt},
      {" 0x1", Imm, 0, std::nullopt},
  };
  auto type = cast<zel::ValidationTypeInterface>(riscv::FRegType::get(&ctx));
  for (const Case &c : cases) {
    Type valueType;
    switch (c.kind) {
    case Imm:
      valueType = c.width ? Type(zel::ImmediateType::get(&ctx, c.width))
                          : Type(IndexType::get(&ctx));
      break;
    case Int:
      valueType = IntegerType::get(&ctx, c.width);
      break;
    case F32:
      valueType = Float32Type::get(&ctx);
      break;
    case F64:
      valueType = Float64Type::get(&ctx);
      break;
    case F16:
      valueType = Float16Type::get(&ctx);
      break;
    }
    TypedAttr attr = type.parseContentValue(c.text, valueType);
    if (!c.expected) {
      EXPECT_FALSE(attr) << "'" << c.text << "' parsed";
      continue;
    }
    ASSERT_TRUE(attr) << "'" << c.text << "' did not parse";
    // Every value is the register's bit pattern as an immediate of the
    // width of the type it is read as.
    auto imm = dyn_cast<zel::ImmediateAttr>(attr);
    ASSERT_TRUE(imm) << "'" << c.text << "' gave an unexpected attribute";
    APInt bits = imm.getValue();
    // Index and f64 values use all 64 bits. There is no branch for F16, because its row expects no
    // result and has left the loop body by now.
    unsigned width = c.width ? c.width : 64;
    if (c.kind == F32)
      width = 32;
    if (c.kind == F64)
      width = 64;
    EXPECT_EQ(bits.getBitWidth(), width) << c.text;
    EXPECT_EQ(bits.getZExtValue(), *c.expected) << c.text;
  }
  EXPECT_EQ(type.getIntrinsicLabel(riscv::FRegAttr::get(&ctx, 10), "v 1"),
            "__zel_validate_fa0_v$201");
}

/// Folds `op` with the given operand constants and returns its first result.
static Attribute foldWith(Operation *op, ArrayRef<Attribute> operands) {
  // A fold can deliver a constant attribute or an existing SSA value, so the results are of the
  // type that holds either.
  SmallVector<OpFoldResult> results;
  // An operation that folds in place succeeds with no results, which counts here as having no
  // constant.
  if (failed(op->fold(operands, results)) || results.empty())
    return {};
  // Gives a null attribute when the fold produced a value instead of a constant.
  return dyn_cast<Attribute>(results.front());
}

// The materialized constraint of lui folds, the way register allocation
// evaluates it for each candidate, to true for every register but x0.
TEST_F(RISCVDialectTest, LuiConstraintFoldsPerRegister) {
  // The destination is a block argument, so no register is fixed for it and the constraint cannot
  // be decided yet.
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(R"mlir(
    "test.body"() ({
    ^bb0(%rd: !riscv.reg, %imm: !zel.imm<20>):
      riscv.lui %rd, %imm
      "test.end"() : () -> ()
    }) : () -> ()
  )mlir",
                                                             &ctx);
  ASSERT_TRUE(module);
  riscv::LuiOp lui;
  module->walk([&](riscv::LuiOp op) { lui = op; });
  ASSERT_TRUE(lui);

  auto constrained = cast<zel::ImplicitConstraintOpInterface>(*lui);
  EXPECT_FALSE(constrained.isConstraintMaterialized());
  OpBuilder builder(&ctx);
  builder.setInsertionPointAfter(lui);
  // materializeConstraint returns the instruction itself here, not a replacement, so `lui` stays
  // valid for the checks below.
  EXPECT_EQ(constrained.materializeConstraint(builder), lui.getOperation());
  EXPECT_TRUE(constrained.isConstraintMaterialized());

  // The chain directly follows the instruction, in this order.
  Operation *toIndex = lui->getNextNode();
  // The nodes are taken one by one from the instruction onwards: register to index, constant zero,
  // comparison, constraint. An extra operation in between would make one of the casts fail.
  auto regToIndex = dyn_cast<zel::RegisterToIndexOp>(toIndex);
  ASSERT_TRUE(regToIndex);
  EXPECT_EQ(regToIndex.getReg(), lui.getRd());
  auto zero = dyn_cast<index::ConstantOp>(toIndex->getNextNode());
  ASSERT_TRUE(zero);
  auto cmp = dyn_cast<index::CmpOp>(zero->getNextNode());
  ASSERT_TRUE(cmp);
  auto constraint = dyn_cast<zel::ConstraintOp>(cmp->getNextNode());
  ASSERT_TRUE(constraint);
  EXPECT_EQ(constraint.getCondition(), cmp.getResult());

  // The constant has no operands, so it is folded once and reused for all 32 registers.
  Attribute zeroAttr = foldWith(zero, {});
  ASSERT_TRUE(zeroAttr);
  for (unsigned i = 0; i < 32; ++i) {
    Attribute index = foldWith(regToIndex, {riscv::RegAttr::get(&ctx, i)});
    ASSERT_TRUE(index) << i;
    // The comparison may have the register index on either side, and fold takes its constants in
    // operand order, so the pair is arranged to match.
    Attribute holds = foldWith(cmp, cmp.getLhs() == regToIndex.getResult()
                                        ? ArrayRef<Attribute>{index, zeroAttr}
                                        : ArrayRef<Attribute>{zeroAttr, index});
    auto value = dyn_cast_or_null<IntegerAttr>(holds);
    ASSERT_TRUE(value) << i;
    // For x10 the chain compares 10 with 0 and gives true; for x0 it compares 0 with 0 and gives
    // false.
    EXPECT_EQ(!value.getValue().isZero(), i != 0) << "register x" << i;
  }
}

// A fixed destination other than x0 already meets the constraint; x0 does not.
TEST_F(RISCVDialectTest, LuiWithFixedDestination) {
  OwningOpRef<ModuleOp> module = parseSourceString<ModuleOp>(R"mlir(
    "test.body"() ({
    ^bb0(%imm: !zel.imm<20>):
      %a0 = zel.constant #riscv.reg<a0>
      %zero = zel.constant #riscv.reg<zero>
      riscv.lui %a0, %imm
      riscv.auipc %zero, %imm
      "test.end"() : () -> ()
    }) : () -> ()
  )mlir",
                                                             &ctx);
  ASSERT_TRUE(module);
  SmallVector<bool> materialized;
  // The walk calls this only for operations that implement the interface and meets lui before
  // auipc, so the result is true for a0 followed by false for zero.
  module->walk([&](zel::ImplicitConstraintOpInterface op) {
    materialized.push_back(op.isConstraintMaterialized());
  });
  EXPECT_EQ(materialized, (SmallVector<bool>{true, false}));
}

} // namespace
