//===- RISCVEncoding.h - RISC-V instruction formats and encodings ---------===//
//
// The bit-level side of the riscv dialect: every instruction operation
// describes itself by an InstInfo (its format and the fixed fields of its
// encoding), and the functions here turn the operand values, together with
// the instruction's modifiers (rounding mode, acquire/release bits), into the
// assembler text and the 32-bit instruction word.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_RISCV_RISCVENCODING_H
#define ZEL_DIALECT_RISCV_RISCVENCODING_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vaskor::riscv {

/// The operand layout and encoding scheme of an instruction. The comment
/// gives the operands in operand order and the assembler syntax.
enum class Format {
  R,      // rd, rs1, rs2            "op rd, rs1, rs2[, rm]"
  R4,     // rd, rs1, rs2, rs3       "op rd, rs1, rs2, rs3[, rm]"
  Unary,  // rd, rs1                 "op rd, rs1[, rm]" (rs2 field fixed)
  I,      // rd, rs1, imm12          "op rd, rs1, imm"
  Shift,  // rd, rs1, shamt          "op rd, rs1, shamt" (imm = funct7<<5|shamt)
  Load,   // rd, rs1, imm12          "op rd, imm(rs1)"
  Store,  // rs2, rs1, imm12         "op rs2, imm(rs1)"
  Branch, // rs1, rs2, target        "op rs1, rs2, target"
  Jal,    // rd, target              "op rd, target"
  Jalr,   // rd, rs1, imm12          "op rd, imm(rs1)"
  U,      // rd, imm20               "op rd, imm"
  Fence,  // pred, succ              "op pred, succ" (iorw flags)
  Fixed,  // (none)                  "op"; the word is InstInfo::opcode
  Csr,    // rd, csr, rs1            "op rd, csr, rs1"
  CsrI,   // rd, csr, uimm5          "op rd, csr, uimm"
  Amo,    // rd, rs2, rs1            "op[.aq|.rl|.aqrl] rd, rs2, (rs1)"
  Lr,     // rd, rs1                 "op[.aq|.rl|.aqrl] rd, (rs1)"
};

/// Describes one instruction: its mnemonic, format and fixed encoding
/// fields. For Format::Fixed, `opcode` holds the whole instruction word. For
/// the atomic formats `funct7` holds funct5 << 2 (the aq and rl bits clear).
/// `rs2` is the fixed rs2 field of Format::Unary and of Lr. An instruction
/// with a rounding mode takes its funct3 field from the mode instead of
/// `funct3`.
struct InstInfo {
  Format format;
  llvm::StringRef mnemonic;
  uint32_t opcode;
  uint32_t funct3;
  uint32_t funct7;
  uint32_t rs2;
  bool hasRoundingMode;
};

/// The rounding-mode field values; 5 and 6 are reserved.
enum class RoundingModeField : uint32_t {
  RNE = 0,
  RTZ = 1,
  RDN = 2,
  RUP = 3,
  RMM = 4,
  DYN = 7,
};

/// What an instruction carries besides its operands.
struct Modifiers {
  /// The rounding mode, for instructions that have one.
  RoundingModeField roundingMode = RoundingModeField::DYN;
  /// The acquire and release bits of the atomic formats.
  bool aq = false;
  bool rl = false;
};

/// The register file a register operand belongs to.
enum class RegClass { Int, Float };

/// One operand value as the encoder sees it. A register carries its number
/// and register file, an immediate its bits (zero-extended from `width`)
/// and a label its name.
struct OperandValue {
  enum class Kind { Register, Immediate, Label, Invalid };
  Kind kind = Kind::Invalid;
  uint64_t bits = 0;
  unsigned width = 0;
  llvm::StringRef label;
  RegClass regClass = RegClass::Int;

  static OperandValue reg(unsigned number, RegClass regClass = RegClass::Int) {
    return {Kind::Register, number, 5, {}, regClass};
  }
  static OperandValue imm(uint64_t bits, unsigned width) {
    return {Kind::Immediate, bits, width, {}, RegClass::Int};
  }
  static OperandValue lbl(llvm::StringRef name) {
    return {Kind::Label, 0, 0, name, RegClass::Int};
  }

  /// The immediate sign-extended from its width.
  int64_t signedValue() const;
};

/// Number of operands an instruction of the given format takes.
unsigned getNumOperands(Format format);

/// The ABI name of register `number` (0..31) of a register file, e.g. "a0"
/// for x10 and "fa0" for f10; empty for a number out of range.
llvm::StringRef getRegisterName(unsigned number,
                                RegClass regClass = RegClass::Int);

/// The register number of an ABI name ("a0", "fa0") or an architectural
/// name ("x10", "f10") of the given register file.
std::optional<unsigned> lookupRegister(llvm::StringRef name,
                                       RegClass regClass = RegClass::Int);

/// The assembler keyword of a rounding mode ("rne", ..., "dyn").
llvm::StringRef getRoundingModeName(RoundingModeField mode);

/// Writes the instruction in GNU assembler syntax. The rounding mode is
/// written only when it is not `dyn`, the assembler's default.
void printAssembly(llvm::raw_ostream &os, const InstInfo &info,
                   llvm::ArrayRef<OperandValue> operands,
                   const Modifiers &modifiers = {});

/// Returns the instruction word, or nothing when an operand is a label or
/// malformed: those have no encoding.
std::optional<uint32_t> encode(const InstInfo &info,
                               llvm::ArrayRef<OperandValue> operands,
                               const Modifiers &modifiers = {});

/// Whether checkOperand can find fault with operand `index` of an instruction
/// of `format`: only branch and jump targets and fence sets hold values that
/// their slot's type admits but the instruction cannot encode.
bool isCheckedOperand(Format format, unsigned index);

/// Checks a constant operand against what the instruction can encode.
/// Returns nothing if the value is fine, otherwise the reason.
std::optional<std::string> checkOperand(const InstInfo &info, unsigned index,
                                        const OperandValue &value);

} // namespace vaskor::riscv

#endif // ZEL_DIALECT_RISCV_RISCVENCODING_H
