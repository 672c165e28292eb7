//===- RISCVEncoding.cpp - RISC-V instruction formats and encodings -------===//

#include "zel/Dialect/RISCV/RISCVEncoding.h"

#include "llvm/ADT/STLExtras.h"
#include "llvm/ADT/StringExtras.h"

using namespace vaskor::riscv;

// StringLiterals carry their lengths: a name is written without measuring it.
static const llvm::StringLiteral kRegisterNames[32] = {
    "zero", "ra", "sp", "gp", "tp",  "t0",  "t1", "t2", "s0", "s1", "a0",
    "a1",   "a2", "a3", "a4", "a5",  "a6",  "a7", "s2", "s3", "s4", "s5",
    "s6",   "s7", "s8", "s9", "s10", "s11", "t3", "t4", "t5", "t6"};

// The position in the table is the register number, so the order must follow the ABI numbering:
// ft8 to ft11 come last because they are registers 28 to 31, after fs11 at 27. The table serves
// both directions, number to name and name to number.
static const llvm::StringLiteral kFloatRegisterNames[32] = {
    "ft0", "ft1", "ft2",  "ft3",  "ft4", "ft5", "ft6",  "ft7",
    "fs0", "fs1", "fa0",  "fa1",  "fa2", "fa3", "fa4",  "fa5",
    "fa6", "fa7", "fs2",  "fs3",  "fs4", "fs5", "fs6",  "fs7",
    "fs8", "fs9", "fs10", "fs11", "ft8", "ft9", "ft10", "ft11"};

// Anything other than RegClass::Int selects the floating-point table. Callers must keep their
// index below 32, the length of both tables.
static const llvm::StringLiteral *getNames(RegClass regClass) {
  return regClass == RegClass::Int ? kRegisterNames : kFloatRegisterNames;
}

// Sign-extends the low `width` bits by flipping the sign bit and subtracting its weight. With
// width 12 and bits 0xfff, the flip gives 0x7ff (2047), and 2047 - 2048 is -1; 0x7ff becomes 4095
// - 2048 = 2047.
int64_t OperandValue::signedValue() const {
  // The shift by width - 1 below needs a width of at least 1.
  if (width == 0)
    return 0;
  // Shifting a 64-bit value by 64 or more is undefined, and at this width the cast alone already
  // gives the signed value.
  if (width >= 64)
    return static_cast<int64_t>(bits);
  uint64_t sign = uint64_t(1) << (width - 1);
  uint64_t value = bits & ((uint64_t(1) << width) - 1);
  return static_cast<int64_t>(value ^ sign) - static_cast<int64_t>(sign);
}

// Counts include the destination register. printAssembly and encode compare the operand list with
// this count once and then index it freely, so a count must cover the highest slot those two use
// for the format.
unsigned vaskor::riscv::getNumOperands(Format format) {
  switch (format) {
  case Format::R4:
    return 4;
  case Format::R:
  case Format::I:
  case Format::Shift:
  case Format::Load:
  case Format::Store:
  case Format::Branch:
  case Format::Jalr:
  case Format::Csr:
  case Format::CsrI:
  case Format::Amo:
    return 3;
  case Format::Unary:
  case Format::Jal:
  case Format::U:
  case Format::Fence:
  case Format::Lr:
    return 2;
  case Format::Fixed:
    return 0;
  }
  return 0;
}

// A number of 32 or more gives an empty name instead of reading past the table.
llvm::StringRef vaskor::riscv::getRegisterName(unsigned number,
                                               RegClass regClass) {
  return number < 32 ? getNames(regClass)[number] : "";
}

// Tries the ABI names first, then the `fp` alias, then the numeric form. `name` is a by-value
// view, so stripping its prefix below leaves the caller's string as it was.
std::optional<unsigned> vaskor::riscv::lookupRegister(llvm::StringRef name,
                                                      RegClass regClass) {
  const llvm::StringLiteral *names = getNames(regClass);
  for (unsigned i = 0; i < 32; ++i)
    if (name == names[i])
      return i;
  // `fp` is a second name for s0, entry 8 of the integer table; printing register 8 therefore
  // gives back `s0`.
  if (regClass == RegClass::Int && name == "fp")
    return 8;
  // x0..x31 or f0..f31, without leading zeros.
  unsigned number;
  // getAsInteger returns true on failure, hence the negation. "x7" gives 7, "x07" is refused for
  // its leading zero and "x32" by the range test.
  if (name.consume_front(regClass == RegClass::Int ? "x" : "f") &&
      !name.empty() && (name == "0" || name.front() != '0') &&
      !name.getAsInteger(10, number) && number < 32)
    return number;
  return std::nullopt;
}

llvm::StringRef vaskor::riscv::getRoundingModeName(RoundingModeField mode) {
  switch (mode) {
  case RoundingModeField::RNE:
    return "rne";
  case RoundingModeField::RTZ:
    return "rtz";
  case RoundingModeField::RDN:
    return "rdn";
  case RoundingModeField::RUP:
    return "rup";
  case RoundingModeField::RMM:
    return "rmm";
  case RoundingModeField::DYN:
    return "dyn";
  }
  return "";
}

namespace {
/// Writes operands; a malformed operand is written as a marker that no
/// assembler accepts.
struct AsmWriter {
  llvm::raw_ostream &os;

  void reg(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Register && v.bits < 32)
      os << getRegisterName(v.bits, v.regClass);
    else
      os << "<invalid register>";
  }
  // The sign comes from the operand's own width: a 12-bit 0xfff is written as -1.
  void signedImm(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Immediate)
      os << v.signedValue();
    else
      os << "<invalid immediate>";
  }
  // Writes the stored bits without sign extension, as wanted for shift amounts, CSR numbers and
  // upper immediates: 0xfffff is written as 1048575.
  void unsignedImm(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Immediate)
      os << v.bits;
    else
      os << "<invalid immediate>";
  }
  /// A branch or jump target: a label name, or a pc-relative offset written
  /// as an expression on the location counter.
  void target(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Label) {
      os << v.label;
      return;
    }
    if (v.kind != OperandValue::Kind::Immediate) {
      os << "<invalid target>";
      return;
    }
    int64_t offset = v.signedValue();
    // The sign is written as part of the expression, so an offset of -8 gives ".-8" and 0 gives
    // ".+0".
    if (offset < 0)
      os << ".-" << -offset;
    else
      os << ".+" << offset;
  }
  void fenceSet(const OperandValue &v) {
    if (v.kind != OperandValue::Kind::Immediate) {
      os << "<invalid fence set>";
      return;
    }
    // The loop below would write nothing for an empty set and leave a gap in the operand list.
    if (v.bits == 0) {
      os << "0";
      return;
    }
    // The letters run from the highest bit to the lowest: i is 8, o is 4, r is 2 and w is 1, so a
    // value of 3 is written as "rw".
    static const char flags[] = {'i', 'o', 'r', 'w'};
    for (unsigned bit = 0; bit < 4; ++bit)
      if (v.bits & (8u >> bit))
        os << flags[bit];
  }
  /// Registers separated by ", ".
  void regs(llvm::ArrayRef<OperandValue> values) {
    llvm::ListSeparator sep;
    for (const OperandValue &v : values) {
      os << sep;
      reg(v);
    }
  }
};
} // namespace

// Writes the mnemonic and its suffix before checking the operand count, so that even a mismatch
// names the instruction in the output.
void vaskor::riscv::printAssembly(llvm::raw_ostream &os, const InstInfo &info,
                                  llvm::ArrayRef<OperandValue> operands,
                                  const Modifiers &modifiers) {
  os << info.mnemonic;
  if (info.format == Format::Amo || info.format == Format::Lr) {
    // One dot introduces the whole suffix: with both flags set the result is ".aqrl", not
    // ".aq.rl".
    if (modifiers.aq || modifiers.rl)
      os << '.';
    if (modifiers.aq)
      os << "aq";
    if (modifiers.rl)
      os << "rl";
  }
  unsigned expected = getNumOperands(info.format);
  if (operands.size() != expected) {
    os << " <expected " << expected << " operands>";
    return;
  }
  // Instructions without operands end right after the mnemonic, with no trailing space.
  if (expected != 0)
    os << ' ';
  AsmWriter w{os};
  switch (info.format) {
  case Format::R:
  case Format::R4:
  case Format::Unary:
    w.regs(operands);
    // The assembler's default mode, dyn, is left out, the way the GNU
    // disassembler prints it.
    if (info.hasRoundingMode &&
        modifiers.roundingMode != RoundingModeField::DYN)
      os << ", " << getRoundingModeName(modifiers.roundingMode);
    return;
  case Format::I:
    w.regs(operands.take_front(2));
    os << ", ";
    w.signedImm(operands[2]);
    return;
  case Format::Shift:
    w.regs(operands.take_front(2));
    os << ", ";
    w.unsignedImm(operands[2]);
    return;
  // The text order differs from the operand order: the offset is operand 2 but stands before the
  // base register, operand 1. Operands a0, sp, 8 are written as "a0, 8(sp)".
  case Format::Load:
  case Format::Store:
  case Format::Jalr:
    w.reg(operands[0]);
    os << ", ";
    w.signedImm(operands[2]);
    os << '(';
    w.reg(operands[1]);
    os << ')';
    return;
  case Format::Branch:
    w.regs(operands.take_front(2));
    os << ", ";
    w.target(operands[2]);
    return;
  case Format::Jal:
    w.reg(operands[0]);
    os << ", ";
    w.target(operands[1]);
    return;
  case Format::U:
    w.reg(operands[0]);
    os << ", ";
    w.unsignedImm(operands[1]);
    return;
  case Format::Fence:
    w.fenceSet(operands[0]);
    os << ", ";
    w.fenceSet(operands[1]);
    return;
  case Format::Fixed:
    return;
  case Format::Csr:
  case Format::CsrI:
    w.reg(operands[0]);
    os << ", ";
    w.unsignedImm(operands[1]);
    os << ", ";
    if (info.format == Format::Csr)
      w.reg(operands[2]);
    else
      w.unsignedImm(operands[2]);
    return;
  // The address register is the last operand and goes in parentheses; operand 1 is the source
  // value.
  case Format::Amo:
    w.regs(operands.take_front(2));
    os << ", (";
    w.reg(operands[2]);
    os << ')';
    return;
  case Format::Lr:
    w.reg(operands[0]);
    os << ", (";
    w.reg(operands[1]);
    os << ')';
    return;
  }
}

// The fields are shifted into place without masking, so a value too large for its field would
// spill into the next one. encode admits only register numbers below 32 for this reason.
static uint32_t rType(uint32_t opcode, uint32_t rd, uint32_t funct3,
                      uint32_t rs1, uint32_t rs2, uint32_t funct7) {
  return opcode | rd << 7 | funct3 << 12 | rs1 << 15 | rs2 << 20 | funct7 << 25;
}

// Masking to 12 bits lets a negative immediate through in two's complement: -1 arrives as
// 0xffffffff and fills the field with 0xfff.
static uint32_t iType(uint32_t opcode, uint32_t rd, uint32_t funct3,
                      uint32_t rs1, uint32_t imm) {
  return opcode | rd << 7 | funct3 << 12 | rs1 << 15 | (imm & 0xfff) << 20;
}

// The immediate is split so that rs1 and rs2 keep their usual places: bits 0 to 4 go where rd
// would be and bits 5 to 11 where funct7 would be. An offset of 36 gives 4 in the low part and 1
// in the high part.
static uint32_t sType(uint32_t opcode, uint32_t funct3, uint32_t rs1,
                      uint32_t rs2, uint32_t imm) {
  return opcode | (imm & 0x1f) << 7 | funct3 << 12 | rs1 << 15 | rs2 << 20 |
         ((imm >> 5) & 0x7f) << 25;
}

// Bit 0 of the offset has no place in the word and is dropped, which is why checkOperand demands
// even offsets. Bit 11 moves to instruction bit 7 and the sign, bit 12, to bit 31. An offset of 8
// puts 4 into the field at bit 8.
static uint32_t bType(uint32_t opcode, uint32_t funct3, uint32_t rs1,
                      uint32_t rs2, uint32_t imm) {
  return opcode | ((imm >> 11) & 1) << 7 | ((imm >> 1) & 0xf) << 8 |
         funct3 << 12 | rs1 << 15 | rs2 << 20 | ((imm >> 5) & 0x3f) << 25 |
         ((imm >> 12) & 1) << 31;
}

// The offset is scattered as 20, 10 to 1, 11, 19 to 12 from bit 31 downwards, again without bit 0.
// An offset of 2048 sets only its bit 11, which lands at instruction bit 20.
static uint32_t jType(uint32_t opcode, uint32_t rd, uint32_t imm) {
  return opcode | rd << 7 | ((imm >> 12) & 0xff) << 12 |
         ((imm >> 11) & 1) << 20 | ((imm >> 1) & 0x3ff) << 21 |
         ((imm >> 20) & 1) << 31;
}

std::optional<uint32_t>
vaskor::riscv::encode(const InstInfo &info,
                      llvm::ArrayRef<OperandValue> operands,
                      const Modifiers &modifiers) {
  // This check must come first: the lambdas below index `operands` without testing bounds.
  if (operands.size() != getNumOperands(info.format))
    return std::nullopt;
  // Every operand must be a register or an immediate of the kind its slot
  // expects; labels have no encoding of their own.
  auto isReg = [&](unsigned i) {
    return operands[i].kind == OperandValue::Kind::Register &&
           operands[i].bits < 32;
  };
  auto isImm = [&](unsigned i) {
    return operands[i].kind == OperandValue::Kind::Immediate;
  };
  auto allRegs = [&](std::initializer_list<unsigned> slots) {
    return llvm::all_of(slots, isReg);
  };
  auto r = [&](unsigned i) { return static_cast<uint32_t>(operands[i].bits); };
  auto imm = [&](unsigned i) {
    return static_cast<uint32_t>(operands[i].bits);
  };
  // Instructions with a rounding mode carry it in the funct3 position, so the table's funct3 is
  // not used for them.
  uint32_t funct3 = info.hasRoundingMode
                        ? static_cast<uint32_t>(modifiers.roundingMode)
                        : info.funct3;
  // aq is bit 1 and rl bit 0. ORed into funct7, which starts at bit 25, they become instruction
  // bits 26 and 25.
  uint32_t ordering = uint32_t(modifiers.aq) << 1 | uint32_t(modifiers.rl);

  switch (info.format) {
  case Format::R:
    if (!allRegs({0, 1, 2}))
      return std::nullopt;
    return rType(info.opcode, r(0), funct3, r(1), r(2), info.funct7);
  case Format::R4:
    // funct7 holds the format field in its low two bits.
    if (!allRegs({0, 1, 2, 3}))
      return std::nullopt;
    // The third source register takes the upper five bits of the funct7 position: register 5 with
    // format 1 gives 5 << 2 | 1 = 21.
    return rType(info.opcode, r(0), funct3, r(1), r(2),
                 r(3) << 2 | (info.funct7 & 3));
  case Format::Unary:
    if (!allRegs({0, 1}))
      return std::nullopt;
    // With a single source register, the rs2 field is free to select the operation and comes from
    // the instruction table.
    return rType(info.opcode, r(0), funct3, r(1), info.rs2, info.funct7);
  case Format::I:
  case Format::Load:
  case Format::Jalr:
    if (!allRegs({0, 1}) || !isImm(2))
      return std::nullopt;
    return iType(info.opcode, r(0), funct3, r(1), imm(2));
  case Format::Shift:
    if (!allRegs({0, 1}) || !isImm(2))
      return std::nullopt;
    // The upper part of the 12-bit immediate tells shifts apart: funct7 0x20 with an amount of 3
    // gives 0x400 | 3 = 0x403.
    return iType(info.opcode, r(0), funct3, r(1),
                 info.funct7 << 5 | (imm(2) & 0x3f));
  case Format::Store:
    if (!allRegs({0, 1}) || !isImm(2))
      return std::nullopt;
    // Operand 0 is the stored value (rs2) and operand 1 the base address (rs1), the reverse of the
    // parameter order.
    return sType(info.opcode, funct3, r(1), r(0), imm(2));
  case Format::Branch:
    if (!allRegs({0, 1}) || !isImm(2))
      return std::nullopt;
    return bType(info.opcode, funct3, r(0), r(1), imm(2));
  case Format::Jal:
    if (!isReg(0) || !isImm(1))
      return std::nullopt;
    return jType(info.opcode, r(0), imm(1));
  case Format::U:
    if (!isReg(0) || !isImm(1))
      return std::nullopt;
    // The operand is the 20-bit field itself, not the value it produces: 1 sets instruction bit 12
    // and stands for 0x1000.
    return info.opcode | r(0) << 7 | (imm(1) & 0xfffff) << 12;
  case Format::Fence:
    if (!isImm(0) || !isImm(1))
      return std::nullopt;
    // Operand 0 is the predecessor set, at bits 24 to 27, and operand 1 the successor set, at bits
    // 20 to 23.
    return info.opcode | funct3 << 12 | (imm(1) & 0xf) << 20 |
           (imm(0) & 0xf) << 24;
  case Format::Fixed:
    // For this format `opcode` holds the complete instruction word.
    return info.opcode;
  case Format::Csr:
    if (!allRegs({0, 2}) || !isImm(1))
      return std::nullopt;
    return iType(info.opcode, r(0), funct3, r(2), imm(1));
  case Format::CsrI:
    if (!isReg(0) || !isImm(1) || !isImm(2))
      return std::nullopt;
    // The 5-bit immediate takes the place of rs1, while the CSR number fills the 12-bit immediate
    // field.
    return iType(info.opcode, r(0), funct3, imm(2) & 0x1f, imm(1));
  case Format::Amo:
    if (!allRegs({0, 1, 2}))
      return std::nullopt;
    // Operand 2 is the address and goes into rs1; operand 1 is the source value and goes into rs2.
    return rType(info.opcode, r(0), funct3, r(2), r(1),
                 info.funct7 | ordering);
  case Format::Lr:
    if (!allRegs({0, 1}))
      return std::nullopt;
    return rType(info.opcode, r(0), funct3, r(1), info.rs2,
                 info.funct7 | ordering);
  }
  return std::nullopt;
}

// Tells callers which slots checkOperand has a rule for, so that verifyInstruction can skip
// looking up a constant for the others.
bool vaskor::riscv::isCheckedOperand(Format format, unsigned index) {
  switch (format) {
  case Format::Branch:
    return index == 2;
  case Format::Jal:
    return index == 1;
  case Format::Fence:
    return true;
  default:
    return false;
  }
}

// Returns a message when the operand breaks a rule and nullopt when there is no objection. Labels
// pass, since they have no offset to test yet.
std::optional<std::string>
vaskor::riscv::checkOperand(const InstInfo &info, unsigned index,
                            const OperandValue &value) {
  if (value.kind != OperandValue::Kind::Immediate ||
      !isCheckedOperand(info.format, index))
    return std::nullopt;
  // Only the branch and jal target slots get this far besides fences. An offset of 6 passes; 7
  // would lose its lowest bit in the encoding.
  if (info.format != Format::Fence && (value.bits & 1))
    return std::string("target offset must be a multiple of 2");
  if (info.format == Format::Fence && (value.bits & 0xf) == 0)
    return std::string(
        "fence predecessor and successor sets must not be empty");
  return std::nullopt;
}
