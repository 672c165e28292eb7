//===- RISCVEncoding.h - RISC-V instruction formats and encodings ---------===//
//
// The bit-level side of the riscv dialect: every instruction operation
// describes itself by an InstInfo (its format and the fixed fields of its
// encoding), and the functions here turn the operand values into the
// assembler text and the 32-bit instruction word.
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_DIALECT_RISCV_RISCVENCODING_H
#define ZEL_DIALECT_RISCV_RISCVENCODING_H

#include "llvm/ADT/ArrayRef.h"
#include "llvm/ADT/StringRef.h"
#include "llvm/Support/raw_ostream.h"

#include <cstdint>
#include <string>

namespace vaskor::riscv {

/// The operand layout and encoding scheme of an instruction. The comment
/// gives the operands in operand order and the assembler syntax.
enum class Format {
  R,      // rd, rs1, rs2            "op rd, rs1, rs2"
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
};

/// Describes one instruction: its mnemonic, format and fixed encoding
/// fields. For Format::Fixed, `opcode` holds the whole instruction word.
struct InstInfo {
  Format format;
  const char *mnemonic;
  uint32_t opcode;
  uint32_t funct3;
  uint32_t funct7;
};

/// One operand value as the encoder sees it. A register carries its number,
/// an immediate its bits (zero-extended from `width`) and a label its name.
struct OperandValue {
  enum class Kind { Register, Immediate, Label, Invalid };
  Kind kind = Kind::Invalid;
  uint64_t bits = 0;
  unsigned width = 0;
  llvm::StringRef label;

  static OperandValue reg(unsigned number) {
    return {Kind::Register, number, 5, {}};
  }
  static OperandValue imm(uint64_t bits, unsigned width) {
    return {Kind::Immediate, bits, width, {}};
  }
  static OperandValue lbl(llvm::StringRef name) {
    return {Kind::Label, 0, 0, name};
  }

  /// The immediate sign-extended from its width.
  int64_t signedValue() const;
};

/// Number of operands an instruction of the given format takes.
unsigned getNumOperands(Format format);

/// The ABI name of integer register `number` (0..31), e.g. "a0" for x10.
llvm::StringRef getRegisterName(unsigned number);

/// The register number of an ABI name ("a0") or an x-name ("x10"); -1 if the
/// name is not an integer register.
int lookupRegister(llvm::StringRef name);

/// Writes the instruction in GNU assembler syntax.
void printAssembly(llvm::raw_ostream &os, const InstInfo &info,
                   llvm::ArrayRef<OperandValue> operands);

/// Returns the instruction word. Fails (returns false) when an operand is a
/// label or malformed: those have no encoding.
bool encode(const InstInfo &info, llvm::ArrayRef<OperandValue> operands,
            uint32_t &word);

/// Checks a constant operand against what the instruction can encode.
/// Returns an empty string if the value is fine, otherwise the reason.
std::string checkOperand(const InstInfo &info, unsigned index,
                         const OperandValue &value);

} // namespace vaskor::riscv

#endif // ZEL_DIALECT_RISCV_RISCVENCODING_H
