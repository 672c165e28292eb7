//===- RISCVEncoding.cpp - RISC-V instruction formats and encodings -------===//

#include "zel/Dialect/RISCV/RISCVEncoding.h"

using namespace vaskor::riscv;

static const char *const kRegisterNames[32] = {
    "zero", "ra", "sp", "gp", "tp",  "t0",  "t1", "t2", "s0", "s1", "a0",
    "a1",   "a2", "a3", "a4", "a5",  "a6",  "a7", "s2", "s3", "s4", "s5",
    "s6",   "s7", "s8", "s9", "s10", "s11", "t3", "t4", "t5", "t6"};

int64_t OperandValue::signedValue() const {
  if (width == 0)
    return 0;
  if (width >= 64)
    return static_cast<int64_t>(bits);
  uint64_t sign = uint64_t(1) << (width - 1);
  uint64_t value = bits & ((uint64_t(1) << width) - 1);
  return static_cast<int64_t>(value ^ sign) - static_cast<int64_t>(sign);
}

unsigned vaskor::riscv::getNumOperands(Format format) {
  switch (format) {
  case Format::R:
  case Format::I:
  case Format::Shift:
  case Format::Load:
  case Format::Store:
  case Format::Branch:
  case Format::Jalr:
  case Format::Csr:
  case Format::CsrI:
    return 3;
  case Format::Jal:
  case Format::U:
  case Format::Fence:
    return 2;
  case Format::Fixed:
    return 0;
  }
  return 0;
}

llvm::StringRef vaskor::riscv::getRegisterName(unsigned number) {
  return number < 32 ? kRegisterNames[number] : "";
}

int vaskor::riscv::lookupRegister(llvm::StringRef name) {
  for (unsigned i = 0; i < 32; ++i)
    if (name == kRegisterNames[i])
      return i;
  if (name == "fp")
    return 8;
  unsigned number;
  if (name.consume_front("x") && !name.empty() &&
      (name == "0" || name.front() != '0') && !name.getAsInteger(10, number) &&
      number < 32)
    return number;
  return -1;
}

namespace {
/// Writes operands and keeps track of whether all of them were usable.
struct AsmWriter {
  llvm::raw_ostream &os;

  void reg(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Register && v.bits < 32)
      os << kRegisterNames[v.bits];
    else
      os << "<invalid register>";
  }
  void signedImm(const OperandValue &v) {
    if (v.kind == OperandValue::Kind::Immediate)
      os << v.signedValue();
    else
      os << "<invalid immediate>";
  }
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
    if (v.bits == 0) {
      os << "0";
      return;
    }
    static const char flags[] = {'i', 'o', 'r', 'w'};
    for (unsigned bit = 0; bit < 4; ++bit)
      if (v.bits & (8u >> bit))
        os << flags[bit];
  }
};
} // namespace

void vaskor::riscv::printAssembly(llvm::raw_ostream &os, const InstInfo &info,
                                  llvm::ArrayRef<OperandValue> operands) {
  os << info.mnemonic;
  unsigned expected = getNumOperands(info.format);
  if (operands.size() != expected) {
    os << " <expected " << expected << " operands>";
    return;
  }
  AsmWriter w{os};
  switch (info.format) {
  case Format::R:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.reg(operands[1]);
    os << ", ";
    w.reg(operands[2]);
    return;
  case Format::I:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.reg(operands[1]);
    os << ", ";
    w.signedImm(operands[2]);
    return;
  case Format::Shift:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.reg(operands[1]);
    os << ", ";
    w.unsignedImm(operands[2]);
    return;
  case Format::Load:
  case Format::Store:
  case Format::Jalr:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.signedImm(operands[2]);
    os << '(';
    w.reg(operands[1]);
    os << ')';
    return;
  case Format::Branch:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.reg(operands[1]);
    os << ", ";
    w.target(operands[2]);
    return;
  case Format::Jal:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.target(operands[1]);
    return;
  case Format::U:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.unsignedImm(operands[1]);
    return;
  case Format::Fence:
    os << ' ';
    w.fenceSet(operands[0]);
    os << ", ";
    w.fenceSet(operands[1]);
    return;
  case Format::Fixed:
    return;
  case Format::Csr:
  case Format::CsrI:
    os << ' ';
    w.reg(operands[0]);
    os << ", ";
    w.unsignedImm(operands[1]);
    os << ", ";
    if (info.format == Format::Csr)
      w.reg(operands[2]);
    else
      w.unsignedImm(operands[2]);
    return;
  }
}

static uint32_t rType(uint32_t opcode, uint32_t rd, uint32_t funct3,
                      uint32_t rs1, uint32_t rs2, uint32_t funct7) {
  return opcode | rd << 7 | funct3 << 12 | rs1 << 15 | rs2 << 20 | funct7 << 25;
}

static uint32_t iType(uint32_t opcode, uint32_t rd, uint32_t funct3,
                      uint32_t rs1, uint32_t imm) {
  return opcode | rd << 7 | funct3 << 12 | rs1 << 15 | (imm & 0xfff) << 20;
}

static uint32_t sType(uint32_t opcode, uint32_t funct3, uint32_t rs1,
                      uint32_t rs2, uint32_t imm) {
  return opcode | (imm & 0x1f) << 7 | funct3 << 12 | rs1 << 15 | rs2 << 20 |
         ((imm >> 5) & 0x7f) << 25;
}

static uint32_t bType(uint32_t opcode, uint32_t funct3, uint32_t rs1,
                      uint32_t rs2, uint32_t imm) {
  return opcode | ((imm >> 11) & 1) << 7 | ((imm >> 1) & 0xf) << 8 |
         funct3 << 12 | rs1 << 15 | rs2 << 20 | ((imm >> 5) & 0x3f) << 25 |
         ((imm >> 12) & 1) << 31;
}

static uint32_t jType(uint32_t opcode, uint32_t rd, uint32_t imm) {
  return opcode | rd << 7 | ((imm >> 12) & 0xff) << 12 |
         ((imm >> 11) & 1) << 20 | ((imm >> 1) & 0x3ff) << 21 |
         ((imm >> 20) & 1) << 31;
}

bool vaskor::riscv::encode(const InstInfo &info,
                           llvm::ArrayRef<OperandValue> operands,
                           uint32_t &word) {
  if (operands.size() != getNumOperands(info.format))
    return false;
  // Every operand must be a register or an immediate of the kind its slot
  // expects; labels have no encoding of their own.
  auto isReg = [&](unsigned i) {
    return operands[i].kind == OperandValue::Kind::Register &&
           operands[i].bits < 32;
  };
  auto isImm = [&](unsigned i) {
    return operands[i].kind == OperandValue::Kind::Immediate;
  };
  auto r = [&](unsigned i) { return static_cast<uint32_t>(operands[i].bits); };
  auto imm = [&](unsigned i) {
    return static_cast<uint32_t>(operands[i].bits);
  };

  switch (info.format) {
  case Format::R:
    if (!isReg(0) || !isReg(1) || !isReg(2))
      return false;
    word = rType(info.opcode, r(0), info.funct3, r(1), r(2), info.funct7);
    return true;
  case Format::I:
  case Format::Load:
  case Format::Jalr:
    if (!isReg(0) || !isReg(1) || !isImm(2))
      return false;
    word = iType(info.opcode, r(0), info.funct3, r(1), imm(2));
    return true;
  case Format::Shift:
    if (!isReg(0) || !isReg(1) || !isImm(2))
      return false;
    word = iType(info.opcode, r(0), info.funct3, r(1),
                 info.funct7 << 5 | (imm(2) & 0x3f));
    return true;
  case Format::Store:
    if (!isReg(0) || !isReg(1) || !isImm(2))
      return false;
    word = sType(info.opcode, info.funct3, r(1), r(0), imm(2));
    return true;
  case Format::Branch:
    if (!isReg(0) || !isReg(1) || !isImm(2))
      return false;
    word = bType(info.opcode, info.funct3, r(0), r(1), imm(2));
    return true;
  case Format::Jal:
    if (!isReg(0) || !isImm(1))
      return false;
    word = jType(info.opcode, r(0), imm(1));
    return true;
  case Format::U:
    if (!isReg(0) || !isImm(1))
      return false;
    word = info.opcode | r(0) << 7 | (imm(1) & 0xfffff) << 12;
    return true;
  case Format::Fence:
    if (!isImm(0) || !isImm(1))
      return false;
    word = info.opcode | info.funct3 << 12 | (imm(1) & 0xf) << 20 |
           (imm(0) & 0xf) << 24;
    return true;
  case Format::Fixed:
    word = info.opcode;
    return true;
  case Format::Csr:
    if (!isReg(0) || !isImm(1) || !isReg(2))
      return false;
    word = iType(info.opcode, r(0), info.funct3, r(2), imm(1));
    return true;
  case Format::CsrI:
    if (!isReg(0) || !isImm(1) || !isImm(2))
      return false;
    word = iType(info.opcode, r(0), info.funct3, imm(2) & 0x1f, imm(1));
    return true;
  }
  return false;
}

std::string vaskor::riscv::checkOperand(const InstInfo &info, unsigned index,
                                        const OperandValue &value) {
  if (value.kind != OperandValue::Kind::Immediate)
    return {};
  bool isTarget = (info.format == Format::Branch && index == 2) ||
                  (info.format == Format::Jal && index == 1);
  if (isTarget && (value.bits & 1))
    return "target offset must be a multiple of 2";
  if (info.format == Format::Fence && (value.bits & 0xf) == 0)
    return "fence predecessor and successor sets must not be empty";
  return {};
}
