#ifndef ZEL_DIALECT_RISCV_RISCVOPS_TD
#define ZEL_DIALECT_RISCV_RISCVOPS_TD

include "mlir/IR/OpBase.td"
include "zel/Dialect/RISCV/RISCVDialect.td"
include "zel/Dialect/RISCV/RISCVAttributes.td"
include "zel/Dialect/RISCV/RISCVTypes.td"
include "zel/Dialect/Zel/ZelInterfaces.td"

//===----------------------------------------------------------------------===//
// Operand constraints
//===----------------------------------------------------------------------===//

class RISCV_Imm<int width>
    : Type<And<[CPred<"::llvm::isa<::vaskor::zel::ImmediateType>($_self)">,
                CPred<"::llvm::cast<::vaskor::zel::ImmediateType>($_self)"
                      ".getWidth() == " # width>]>,
           "a " # width # "-bit immediate", "::vaskor::zel::ImmediateType">,
      BuildableType<"::vaskor::zel::ImmediateType::get($_builder.getContext(), "
                    # width # ")">;

def RISCV_Label
    : Type<CPred<"::llvm::isa<::vaskor::zel::LabelType>($_self)">, "a label",
           "::vaskor::zel::LabelType">,
      BuildableType<"$_builder.getType<::vaskor::zel::LabelType>()">;

// A branch or jump target: a label, or the pc-relative offset in bytes.
class RISCV_Target<int width>
    : AnyTypeOf<[RISCV_Label, RISCV_Imm<width>],
                "a label or a " # width # "-bit offset">;


//===----------------------------------------------------------------------===//
// Instruction base class
//===----------------------------------------------------------------------===//

// `format`, `opcode`, `funct3`, `funct7`, `rs2` and `hasRm` fill the InstInfo
// that printing, encoding and verification work from (see RISCVEncoding.h).
// The modifiers (the `rm` rounding mode, the `aq` and `rl` bits) are read
// from the operation's attributes of those names; only an instruction with a
// rounding mode declares `rm`, and only the atomic formats `aq` and `rl`.
class RISCV_InstBase<string mnemonic, string format, int opcode, int funct3,
                     int funct7, int rs2, bit hasRm, dag args,
                     string asmFormat, list<Trait> traits = []>
    : RISCV_Op<mnemonic, traits # [
          DeclareOpInterfaceMethods<InstructionOpInterface>,
          RegisterAllocationOpInterface]> {
  let summary = "the `" # mnemonic # "` instruction";
  let arguments = args;
  let assemblyFormat = asmFormat;
  let hasVerifier = 1;
  bit isAtomic = !or(!eq(format, "Amo"), !eq(format, "Lr"));
  let extraClassDeclaration = [{
    static ::vaskor::riscv::InstInfo getInstInfo() {
      return {::vaskor::riscv::Format::}] # format # [{, "}] # mnemonic #
      [{", }] # opcode # [{u, }] # funct3 # [{u, }] # funct7 # [{u, }] #
      rs2 # [{u, }] # !if(hasRm, "true", "false") # [{};
    }
    /// The rounding mode and the acquire/release bits, read through the
    /// accessors of the attributes this instruction declares; the others
    /// keep their defaults, which printing and encoding do not look at.
    ::vaskor::riscv::Modifiers getModifiers() {
      ::vaskor::riscv::Modifiers modifiers;
  }] # !if(hasRm, [{
      if (auto rm = getRmAttr())
        modifiers.roundingMode = static_cast<::vaskor::riscv::RoundingModeField>(
            static_cast<uint32_t>(rm.getValue()));
  }], "") # !if(isAtomic, [{
      modifiers.aq = getAq();
      modifiers.rl = getRl();
  }], "") # [{
      return modifiers;
    }
  }];
  code extraDefinitions = "";
  let extraClassDefinition = [{
    void $cppClass::printInstructionAssembly(
        ::llvm::raw_ostream &os, ::llvm::ArrayRef<::mlir::Attribute> operands) {
      ::vaskor::riscv::printInstructionAssembly(os, getInstInfo(),
                                                getModifiers(), operands);
    }
    void $cppClass::printInstructionBinary(
        ::llvm::raw_ostream &os, ::llvm::ArrayRef<::mlir::Attribute> operands) {
      ::vaskor::riscv::printInstructionBinary(os, getInstInfo(), getModifiers(),
                                              operands);
    }
    ::llvm::LogicalResult $cppClass::verify() {
      return ::vaskor::riscv::verifyInstruction(getOperation(), getInstInfo());
    }
  }] # extraDefinitions;
}

// An instruction without rounding mode and with no fixed rs2 field.
class RISCV_InstOp<string mnemonic, string format, int opcode, int funct3,
                   int funct7, dag args, string asmFormat,
                   list<Trait> traits = []>
    : RISCV_InstBase<mnemonic, format, opcode, funct3, funct7, 0, 0, args,
                     asmFormat, traits>;

//===----------------------------------------------------------------------===//
// Formats
//===----------------------------------------------------------------------===//

class RISCV_RTypeOp<string mnemonic, int opcode, int funct3, int funct7>
    : RISCV_InstOp<mnemonic, "R", opcode, funct3, funct7,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1, RISCV_RegType:$rs2),
                   "$rd `,` $rs1 `,` $rs2 attr-dict">;

// rd, rs1 with the rs2 field fixed (count, sign-extend, byte-reverse, ...).
class RISCV_UnaryOp<string mnemonic, int opcode, int funct3, int funct7,
                    int rs2>
    : RISCV_InstBase<mnemonic, "Unary", opcode, funct3, funct7, rs2, 0,
                     (ins RISCV_RegType:$rd, RISCV_RegType:$rs1),
                     "$rd `,` $rs1 attr-dict">;

class RISCV_ITypeOp<string mnemonic, int opcode, int funct3>
    : RISCV_InstOp<mnemonic, "I", opcode, funct3, 0,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
                   "$rd `,` $rs1 `,` $imm attr-dict">;

class RISCV_ShiftOp<string mnemonic, int opcode, int funct3, int funct7,
                    int shamtWidth>
    : RISCV_InstOp<mnemonic, "Shift", opcode, funct3, funct7,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1,
                        RISCV_Imm<shamtWidth>:$shamt),
                   "$rd `,` $rs1 `,` $shamt attr-dict">;

class RISCV_LoadOp<string mnemonic, int funct3, int opcode = 0x03,
                   Type rdType = RISCV_RegType>
    : RISCV_InstOp<mnemonic, "Load", opcode, funct3, 0,
                   (ins rdType:$rd, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
                   "$rd `,` $imm `(` $rs1 `)` attr-dict">;

class RISCV_StoreOp<string mnemonic, int funct3, int opcode = 0x23,
                    Type rs2Type = RISCV_RegType>
    : RISCV_InstOp<mnemonic, "Store", opcode, funct3, 0,
                   (ins rs2Type:$rs2, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
                   "$rs2 `,` $imm `(` $rs1 `)` attr-dict">;

class RISCV_BranchOp<string mnemonic, int funct3>
    : RISCV_InstOp<mnemonic, "Branch", 0x63, funct3, 0,
                   (ins RISCV_RegType:$rs1, RISCV_RegType:$rs2,
                        RISCV_Target<13>:$target),
                   "$rs1 `,` $rs2 `,` $target `:` type($target) attr-dict">;

class RISCV_CsrOp<string mnemonic, int funct3>
    : RISCV_InstOp<mnemonic, "Csr", 0x73, funct3, 0,
                   (ins RISCV_RegType:$rd, RISCV_Imm<12>:$csr, RISCV_RegType:$rs1),
                   "$rd `,` $csr `,` $rs1 attr-dict">;

class RISCV_CsrIOp<string mnemonic, int funct3>
    : RISCV_InstOp<mnemonic, "CsrI", 0x73, funct3, 0,
                   (ins RISCV_RegType:$rd, RISCV_Imm<12>:$csr,
                        RISCV_Imm<5>:$uimm),
                   "$rd `,` $csr `,` $uimm attr-dict">;

class RISCV_FixedOp<string mnemonic, int word>
    : RISCV_InstOp<mnemonic, "Fixed", word, 0, 0, (ins), "attr-dict">;

// lui and auipc carry the implicit constraint "rd is not x0" (see the
// dialect description).
class RISCV_UTypeOp<string mnemonic, int opcode>
    : RISCV_InstOp<mnemonic, "U", opcode, 0, 0,
                   (ins RISCV_RegType:$rd, RISCV_Imm<20>:$imm,
                        UnitAttr:$constrained),
                   "$rd `,` $imm (`constrained` $constrained^)? attr-dict",
                   [DeclareOpInterfaceMethods<ImplicitConstraintOpInterface>]> {
  let extraDefinitions = [{
    // A destination that is already a fixed register other than x0 meets the
    // constraint as it stands; only a register still to be chosen (or x0)
    // needs the explicit check.
    bool $cppClass::isConstraintMaterialized() {
      if (getConstrained())
        return true;
      auto regAttr = ::llvm::dyn_cast_or_null<::vaskor::zel::RegisterAttrInterface>(
          ::vaskor::zel::getConstantValue(getRd()));
      return regAttr && regAttr.getClassIndex() != 0;
    }
    ::mlir::Operation *$cppClass::materializeConstraint(
        ::mlir::OpBuilder &builder) {
      ::vaskor::riscv::materializeNonZeroRegister(builder, getLoc(), getRd());
      setConstrained(true);
      return getOperation();
    }
  }];
}

//===----------------------------------------------------------------------===//
// RV64I
//===----------------------------------------------------------------------===//

def RISCV_AddOp  : RISCV_RTypeOp<"add",  0x33, 0, 0x00>;
def RISCV_SubOp  : RISCV_RTypeOp<"sub",  0x33, 0, 0x20>;
def RISCV_SllOp  : RISCV_RTypeOp<"sll",  0x33, 1, 0x00>;
def RISCV_SltOp  : RISCV_RTypeOp<"slt",  0x33, 2, 0x00>;
def RISCV_SltuOp : RISCV_RTypeOp<"sltu", 0x33, 3, 0x00>;
def RISCV_XorOp  : RISCV_RTypeOp<"xor",  0x33, 4, 0x00>;
def RISCV_SrlOp  : RISCV_RTypeOp<"srl",  0x33, 5, 0x00>;
def RISCV_SraOp  : RISCV_RTypeOp<"sra",  0x33, 5, 0x20>;
def RISCV_OrOp   : RISCV_RTypeOp<"or",   0x33, 6, 0x00>;
def RISCV_AndOp  : RISCV_RTypeOp<"and",  0x33, 7, 0x00>;
def RISCV_AddwOp : RISCV_RTypeOp<"addw", 0x3b, 0, 0x00>;
def RISCV_SubwOp : RISCV_RTypeOp<"subw", 0x3b, 0, 0x20>;
def RISCV_SllwOp : RISCV_RTypeOp<"sllw", 0x3b, 1, 0x00>;
def RISCV_SrlwOp : RISCV_RTypeOp<"srlw", 0x3b, 5, 0x00>;
def RISCV_SrawOp : RISCV_RTypeOp<"sraw", 0x3b, 5, 0x20>;

def RISCV_AddiOp  : RISCV_ITypeOp<"addi",  0x13, 0>;
def RISCV_SltiOp  : RISCV_ITypeOp<"slti",  0x13, 2>;
def RISCV_SltiuOp : RISCV_ITypeOp<"sltiu", 0x13, 3>;
def RISCV_XoriOp  : RISCV_ITypeOp<"xori",  0x13, 4>;
def RISCV_OriOp   : RISCV_ITypeOp<"ori",   0x13, 6>;
def RISCV_AndiOp  : RISCV_ITypeOp<"andi",  0x13, 7>;
def RISCV_AddiwOp : RISCV_ITypeOp<"addiw", 0x1b, 0>;

def RISCV_SlliOp  : RISCV_ShiftOp<"slli",  0x13, 1, 0x00, 6>;
def RISCV_SrliOp  : RISCV_ShiftOp<"srli",  0x13, 5, 0x00, 6>;
def RISCV_SraiOp  : RISCV_ShiftOp<"srai",  0x13, 5, 0x20, 6>;
def RISCV_SlliwOp : RISCV_ShiftOp<"slliw", 0x1b, 1, 0x00, 5>;
def RISCV_SrliwOp : RISCV_ShiftOp<"srliw", 0x1b, 5, 0x00, 5>;
def RISCV_SraiwOp : RISCV_ShiftOp<"sraiw", 0x1b, 5, 0x20, 5>;

def RISCV_LbOp  : RISCV_LoadOp<"lb",  0>;
def RISCV_LhOp  : RISCV_LoadOp<"lh",  1>;
def RISCV_LwOp  : RISCV_LoadOp<"lw",  2>;
def RISCV_LdOp  : RISCV_LoadOp<"ld",  3>;
def RISCV_LbuOp : RISCV_LoadOp<"lbu", 4>;
def RISCV_LhuOp : RISCV_LoadOp<"lhu", 5>;
def RISCV_LwuOp : RISCV_LoadOp<"lwu", 6>;

def RISCV_SbOp : RISCV_StoreOp<"sb", 0>;
def RISCV_ShOp : RISCV_StoreOp<"sh", 1>;
def RISCV_SwOp : RISCV_StoreOp<"sw", 2>;
def RISCV_SdOp : RISCV_StoreOp<"sd", 3>;

def RISCV_BeqOp  : RISCV_BranchOp<"beq",  0>;
def RISCV_BneOp  : RISCV_BranchOp<"bne",  1>;
def RISCV_BltOp  : RISCV_BranchOp<"blt",  4>;
def RISCV_BgeOp  : RISCV_BranchOp<"bge",  5>;
def RISCV_BltuOp : RISCV_BranchOp<"bltu", 6>;
def RISCV_BgeuOp : RISCV_BranchOp<"bgeu", 7>;

def RISCV_JalOp
    : RISCV_InstOp<"jal", "Jal", 0x6f, 0, 0,
                   (ins RISCV_RegType:$rd, RISCV_Target<21>:$target),
                   "$rd `,` $target `:` type($target) attr-dict">;

def RISCV_JalrOp
    : RISCV_InstOp<"jalr", "Jalr", 0x67, 0, 0,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
                   "$rd `,` $imm `(` $rs1 `)` attr-dict">;

def RISCV_LuiOp   : RISCV_UTypeOp<"lui",   0x37>;
def RISCV_AuipcOp : RISCV_UTypeOp<"auipc", 0x17>;

// pred and succ are the iorw sets as 4-bit masks: i = 8, o = 4, r = 2, w = 1.
def RISCV_FenceOp
    : RISCV_InstOp<"fence", "Fence", 0x0f, 0, 0,
                   (ins RISCV_Imm<4>:$pred, RISCV_Imm<4>:$succ),
                   "$pred `,` $succ attr-dict">;

def RISCV_FenceTsoOp : RISCV_FixedOp<"fence.tso", 0x8330000f>;
def RISCV_FenceIOp   : RISCV_FixedOp<"fence.i",   0x0000100f>;
def RISCV_EcallOp    : RISCV_FixedOp<"ecall",     0x00000073>;
def RISCV_EbreakOp   : RISCV_FixedOp<"ebreak",    0x00100073>;

//===----------------------------------------------------------------------===//
// M extension
//===----------------------------------------------------------------------===//

def RISCV_MulOp    : RISCV_RTypeOp<"mul",    0x33, 0, 0x01>;
def RISCV_MulhOp   : RISCV_RTypeOp<"mulh",   0x33, 1, 0x01>;
def RISCV_MulhsuOp : RISCV_RTypeOp<"mulhsu", 0x33, 2, 0x01>;
def RISCV_MulhuOp  : RISCV_RTypeOp<"mulhu",  0x33, 3, 0x01>;
def RISCV_DivOp    : RISCV_RTypeOp<"div",    0x33, 4, 0x01>;
def RISCV_DivuOp   : RISCV_RTypeOp<"divu",   0x33, 5, 0x01>;
def RISCV_RemOp    : RISCV_RTypeOp<"rem",    0x33, 6, 0x01>;
def RISCV_RemuOp   : RISCV_RTypeOp<"remu",   0x33, 7, 0x01>;
def RISCV_MulwOp   : RISCV_RTypeOp<"mulw",   0x3b, 0, 0x01>;
def RISCV_DivwOp   : RISCV_RTypeOp<"divw",   0x3b, 4, 0x01>;
def RISCV_DivuwOp  : RISCV_RTypeOp<"divuw",  0x3b, 5, 0x01>;
def RISCV_RemwOp   : RISCV_RTypeOp<"remw",   0x3b, 6, 0x01>;
def RISCV_RemuwOp  : RISCV_RTypeOp<"remuw",  0x3b, 7, 0x01>;

//===----------------------------------------------------------------------===//
// Zicsr
//===----------------------------------------------------------------------===//

def RISCV_CsrrwOp  : RISCV_CsrOp<"csrrw", 1>;
def RISCV_CsrrsOp  : RISCV_CsrOp<"csrrs", 2>;
def RISCV_CsrrcOp  : RISCV_CsrOp<"csrrc", 3>;
def RISCV_CsrrwiOp : RISCV_CsrIOp<"csrrwi", 5>;
def RISCV_CsrrsiOp : RISCV_CsrIOp<"csrrsi", 6>;
def RISCV_CsrrciOp : RISCV_CsrIOp<"csrrci", 7>;

//===----------------------------------------------------------------------===//
// Zba, Zbb and Zbs: address generation and basic and single-bit manipulation
//===----------------------------------------------------------------------===//

// Integer register operations as in RV64I, each with its own summary.
class RISCV_BitROp<string mnemonic, int opcode, int funct3, int funct7,
                   string brief>
    : RISCV_RTypeOp<mnemonic, opcode, funct3, funct7> {
  let summary = brief;
}
class RISCV_BitUnaryOp<string mnemonic, int opcode, int funct3, int funct7,
                       int rs2, string brief>
    : RISCV_UnaryOp<mnemonic, opcode, funct3, funct7, rs2> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs1`
  }];
}
class RISCV_BitShiftOp<string mnemonic, int opcode, int funct3, int funct7,
                       int shamtWidth, string brief>
    : RISCV_ShiftOp<mnemonic, opcode, funct3, funct7, shamtWidth> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs1, %shamt` with a }] # shamtWidth #
    [{-bit shift amount.
  }];
}

// Zba
def RISCV_AddUwOp : RISCV_BitROp<"add.uw", 0x3b, 0, 0x04,
    "add the zero-extended low word of rs1 to rs2">;
def RISCV_Sh1addOp : RISCV_BitROp<"sh1add", 0x33, 2, 0x10,
    "shift rs1 left by 1 and add rs2">;
def RISCV_Sh2addOp : RISCV_BitROp<"sh2add", 0x33, 4, 0x10,
    "shift rs1 left by 2 and add rs2">;
def RISCV_Sh3addOp : RISCV_BitROp<"sh3add", 0x33, 6, 0x10,
    "shift rs1 left by 3 and add rs2">;
def RISCV_Sh1addUwOp : RISCV_BitROp<"sh1add.uw", 0x3b, 2, 0x10,
    "shift the zero-extended low word of rs1 left by 1 and add rs2">;
def RISCV_Sh2addUwOp : RISCV_BitROp<"sh2add.uw", 0x3b, 4, 0x10,
    "shift the zero-extended low word of rs1 left by 2 and add rs2">;
def RISCV_Sh3addUwOp : RISCV_BitROp<"sh3add.uw", 0x3b, 6, 0x10,
    "shift the zero-extended low word of rs1 left by 3 and add rs2">;
def RISCV_SlliUwOp : RISCV_BitShiftOp<"slli.uw", 0x1b, 1, 0x04, 6,
    "shift the zero-extended low word of rs1 left by an immediate">;

// Zbb
def RISCV_AndnOp : RISCV_BitROp<"andn", 0x33, 7, 0x20,
    "and with the inverted rs2">;
def RISCV_OrnOp : RISCV_BitROp<"orn", 0x33, 6, 0x20,
    "or with the inverted rs2">;
def RISCV_XnorOp : RISCV_BitROp<"xnor", 0x33, 4, 0x20,
    "exclusive nor">;
def RISCV_ClzOp : RISCV_BitUnaryOp<"clz", 0x13, 1, 0x30, 0,
    "count leading zero bits">;
def RISCV_ClzwOp : RISCV_BitUnaryOp<"clzw", 0x1b, 1, 0x30, 0,
    "count leading zero bits of the low word">;
def RISCV_CtzOp : RISCV_BitUnaryOp<"ctz", 0x13, 1, 0x30, 1,
    "count trailing zero bits">;
def RISCV_CtzwOp : RISCV_BitUnaryOp<"ctzw", 0x1b, 1, 0x30, 1,
    "count trailing zero bits of the low word">;
def RISCV_CpopOp : RISCV_BitUnaryOp<"cpop", 0x13, 1, 0x30, 2,
    "count set bits">;
def RISCV_CpopwOp : RISCV_BitUnaryOp<"cpopw", 0x1b, 1, 0x30, 2,
    "count set bits of the low word">;
def RISCV_MaxOp : RISCV_BitROp<"max", 0x33, 6, 0x05,
    "signed maximum">;
def RISCV_MaxuOp : RISCV_BitROp<"maxu", 0x33, 7, 0x05,
    "unsigned maximum">;
def RISCV_MinOp : RISCV_BitROp<"min", 0x33, 4, 0x05,
    "signed minimum">;
def RISCV_MinuOp : RISCV_BitROp<"minu", 0x33, 5, 0x05,
    "unsigned minimum">;
def RISCV_SextBOp : RISCV_BitUnaryOp<"sext.b", 0x13, 1, 0x30, 4,
    "sign-extend the low byte">;
def RISCV_SextHOp : RISCV_BitUnaryOp<"sext.h", 0x13, 1, 0x30, 5,
    "sign-extend the low halfword">;
def RISCV_ZextHOp : RISCV_BitUnaryOp<"zext.h", 0x3b, 4, 0x04, 0,
    "zero-extend the low halfword">;
def RISCV_RolOp : RISCV_BitROp<"rol", 0x33, 1, 0x30,
    "rotate left">;
def RISCV_RolwOp : RISCV_BitROp<"rolw", 0x3b, 1, 0x30,
    "rotate the low word left">;
def RISCV_RorOp : RISCV_BitROp<"ror", 0x33, 5, 0x30,
    "rotate right">;
def RISCV_RorwOp : RISCV_BitROp<"rorw", 0x3b, 5, 0x30,
    "rotate the low word right">;
def RISCV_RoriOp : RISCV_BitShiftOp<"rori", 0x13, 5, 0x30, 6,
    "rotate right by an immediate">;
def RISCV_RoriwOp : RISCV_BitShiftOp<"roriw", 0x1b, 5, 0x30, 5,
    "rotate the low word right by an immediate">;
def RISCV_OrcBOp : RISCV_BitUnaryOp<"orc.b", 0x13, 5, 0x14, 7,
    "or-combine each byte: 0xff where the byte is not zero">;
def RISCV_Rev8Op : RISCV_BitUnaryOp<"rev8", 0x13, 5, 0x35, 24,
    "reverse the byte order">;

// Zbs
def RISCV_BclrOp : RISCV_BitROp<"bclr", 0x33, 1, 0x24,
    "clear bit rs2 of rs1">;
def RISCV_BclriOp : RISCV_BitShiftOp<"bclri", 0x13, 1, 0x24, 6,
    "clear an immediate-numbered bit">;
def RISCV_BextOp : RISCV_BitROp<"bext", 0x33, 5, 0x24,
    "extract bit rs2 of rs1">;
def RISCV_BextiOp : RISCV_BitShiftOp<"bexti", 0x13, 5, 0x24, 6,
    "extract an immediate-numbered bit">;
def RISCV_BinvOp : RISCV_BitROp<"binv", 0x33, 1, 0x34,
    "invert bit rs2 of rs1">;
def RISCV_BinviOp : RISCV_BitShiftOp<"binvi", 0x13, 1, 0x34, 6,
    "invert an immediate-numbered bit">;
def RISCV_BsetOp : RISCV_BitROp<"bset", 0x33, 1, 0x14,
    "set bit rs2 of rs1">;
def RISCV_BsetiOp : RISCV_BitShiftOp<"bseti", 0x13, 1, 0x14, 6,
    "set an immediate-numbered bit">;

//===----------------------------------------------------------------------===//
// A extension: load-reserved/store-conditional and atomic memory operations
//===----------------------------------------------------------------------===//

// The acquire and release bits are the unit attributes `aq` and `rl`,
// written after the operands and printed as the mnemonic's suffix
// (`.aq`, `.rl`, `.aqrl`).
class RISCV_AmoOp<string mnemonic, int funct5, int funct3, string brief>
    : RISCV_InstBase<mnemonic, "Amo", 0x2f, funct3, !shl(funct5, 2), 0, 0,
                     (ins RISCV_RegType:$rd, RISCV_RegType:$rs2,
                          RISCV_RegType:$rs1, UnitAttr:$aq, UnitAttr:$rl),
                     "$rd `,` $rs2 `,` `(` $rs1 `)` (`aq` $aq^)? (`rl` $rl^)? "
                     "attr-dict"> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs2, (%rs1) aq rl`, printed as
    `}] # mnemonic # [{.aqrl rd, rs2, (rs1)`; `aq` and `rl` are optional.
  }];
}

class RISCV_LrOp<string mnemonic, int funct3>
    : RISCV_InstBase<mnemonic, "Lr", 0x2f, funct3, !shl(0x02, 2), 0, 0,
                     (ins RISCV_RegType:$rd, RISCV_RegType:$rs1,
                          UnitAttr:$aq, UnitAttr:$rl),
                     "$rd `,` `(` $rs1 `)` (`aq` $aq^)? (`rl` $rl^)? "
                     "attr-dict"> {
  let summary = "load-reserved " # !if(!eq(funct3, 2), "word", "doubleword");
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, (%rs1) aq rl`, printed as
    `}] # mnemonic # [{.aqrl rd, (rs1)`; `aq` and `rl` are optional.
  }];
}

def RISCV_LrWOp : RISCV_LrOp<"lr.w", 2>;
def RISCV_LrDOp : RISCV_LrOp<"lr.d", 3>;
def RISCV_ScWOp : RISCV_AmoOp<"sc.w", 0x03, 2,
    "store-conditional (word)">;
def RISCV_AmoswapWOp : RISCV_AmoOp<"amoswap.w", 0x01, 2,
    "atomic swap (word)">;
def RISCV_AmoaddWOp : RISCV_AmoOp<"amoadd.w", 0x00, 2,
    "atomic add (word)">;
def RISCV_AmoxorWOp : RISCV_AmoOp<"amoxor.w", 0x04, 2,
    "atomic exclusive or (word)">;
def RISCV_AmoandWOp : RISCV_AmoOp<"amoand.w", 0x0c, 2,
    "atomic and (word)">;
def RISCV_AmoorWOp : RISCV_AmoOp<"amoor.w", 0x08, 2,
    "atomic or (word)">;
def RISCV_AmominWOp : RISCV_AmoOp<"amomin.w", 0x10, 2,
    "atomic signed minimum (word)">;
def RISCV_AmomaxWOp : RISCV_AmoOp<"amomax.w", 0x14, 2,
    "atomic signed maximum (word)">;
def RISCV_AmominuWOp : RISCV_AmoOp<"amominu.w", 0x18, 2,
    "atomic unsigned minimum (word)">;
def RISCV_AmomaxuWOp : RISCV_AmoOp<"amomaxu.w", 0x1c, 2,
    "atomic unsigned maximum (word)">;
def RISCV_ScDOp : RISCV_AmoOp<"sc.d", 0x03, 3,
    "store-conditional (doubleword)">;
def RISCV_AmoswapDOp : RISCV_AmoOp<"amoswap.d", 0x01, 3,
    "atomic swap (doubleword)">;
def RISCV_AmoaddDOp : RISCV_AmoOp<"amoadd.d", 0x00, 3,
    "atomic add (doubleword)">;
def RISCV_AmoxorDOp : RISCV_AmoOp<"amoxor.d", 0x04, 3,
    "atomic exclusive or (doubleword)">;
def RISCV_AmoandDOp : RISCV_AmoOp<"amoand.d", 0x0c, 3,
    "atomic and (doubleword)">;
def RISCV_AmoorDOp : RISCV_AmoOp<"amoor.d", 0x08, 3,
    "atomic or (doubleword)">;
def RISCV_AmominDOp : RISCV_AmoOp<"amomin.d", 0x10, 3,
    "atomic signed minimum (doubleword)">;
def RISCV_AmomaxDOp : RISCV_AmoOp<"amomax.d", 0x14, 3,
    "atomic signed maximum (doubleword)">;
def RISCV_AmominuDOp : RISCV_AmoOp<"amominu.d", 0x18, 3,
    "atomic unsigned minimum (doubleword)">;
def RISCV_AmomaxuDOp : RISCV_AmoOp<"amomaxu.d", 0x1c, 3,
    "atomic unsigned maximum (doubleword)">;

//===----------------------------------------------------------------------===//
// F and D extensions: single- and double-precision floating point
//===----------------------------------------------------------------------===//

// The rounding mode is the optional attribute `rm`, written after the
// operands (`riscv.fadd.d %rd, %rs1, %rs2, rtz`); without it the
// instruction uses the dynamic mode of the fcsr, `dyn`, which the assembler
// text leaves out.
class RISCV_FpROp<string mnemonic, int funct7, int funct3, bit hasRm,
                  Type rdType, string brief>
    : RISCV_InstBase<mnemonic, "R", 0x53, funct3, funct7, 0, hasRm,
                     !con((ins rdType:$rd, RISCV_FRegType:$rs1,
                               RISCV_FRegType:$rs2),
                          !if(hasRm,
                              (ins OptionalAttr<RISCV_RoundingMode>:$rm),
                              (ins))),
                     "$rd `,` $rs1 `,` $rs2 " # !if(hasRm, "(`,` $rm^)? ", "")
                     # "attr-dict"> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs1, %rs2}] # !if(hasRm, "[, rm]", "") #
    [{`
  }];
}

// rd, rs1 with the rs2 field fixed: square root, conversions, moves and
// classification.
class RISCV_FpUnaryOp<string mnemonic, int funct7, int funct3, int rs2,
                      bit hasRm, Type rdType, Type rs1Type, string brief>
    : RISCV_InstBase<mnemonic, "Unary", 0x53, funct3, funct7, rs2, hasRm,
                     !con((ins rdType:$rd, rs1Type:$rs1),
                          !if(hasRm,
                              (ins OptionalAttr<RISCV_RoundingMode>:$rm),
                              (ins))),
                     "$rd `,` $rs1 " # !if(hasRm, "(`,` $rm^)? ", "")
                     # "attr-dict"> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs1}] # !if(hasRm, "[, rm]", "") # [{`
  }];
}

// The fused multiply-add family, rd = ±(rs1 * rs2) ± rs3.
class RISCV_FpR4Op<string mnemonic, int opcode, int fmt, string brief>
    : RISCV_InstBase<mnemonic, "R4", opcode, 0, fmt, 0, 1,
                     (ins RISCV_FRegType:$rd, RISCV_FRegType:$rs1,
                          RISCV_FRegType:$rs2, RISCV_FRegType:$rs3,
                          OptionalAttr<RISCV_RoundingMode>:$rm),
                     "$rd `,` $rs1 `,` $rs2 `,` $rs3 (`,` $rm^)? attr-dict"> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %rs1, %rs2, %rs3[, rm]`
  }];
}

class RISCV_FpLoadOp<string mnemonic, int funct3, string brief>
    : RISCV_LoadOp<mnemonic, funct3, 0x07, RISCV_FRegType> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rd, %imm(%rs1)` with a floating-point `rd`.
  }];
}

class RISCV_FpStoreOp<string mnemonic, int funct3, string brief>
    : RISCV_StoreOp<mnemonic, funct3, 0x27, RISCV_FRegType> {
  let summary = brief;
  let description = [{
    `riscv.}] # mnemonic # [{ %rs2, %imm(%rs1)` with a floating-point `rs2`.
  }];
}


// single precision
def RISCV_FlwOp : RISCV_FpLoadOp<"flw", 2, "load a single-precision value">;
def RISCV_FswOp : RISCV_FpStoreOp<"fsw", 2, "store a single-precision value">;
def RISCV_FaddSOp : RISCV_FpROp<"fadd.s", 0x00, 0, 1, RISCV_FRegType,
    "add (single precision)">;
def RISCV_FsubSOp : RISCV_FpROp<"fsub.s", 0x04, 0, 1, RISCV_FRegType,
    "subtract (single precision)">;
def RISCV_FmulSOp : RISCV_FpROp<"fmul.s", 0x08, 0, 1, RISCV_FRegType,
    "multiply (single precision)">;
def RISCV_FdivSOp : RISCV_FpROp<"fdiv.s", 0x0c, 0, 1, RISCV_FRegType,
    "divide (single precision)">;
def RISCV_FsqrtSOp : RISCV_FpUnaryOp<"fsqrt.s", 0x2c, 0, 0, 1,
    RISCV_FRegType, RISCV_FRegType,
    "square root (single precision)">;
def RISCV_FmaddSOp : RISCV_FpR4Op<"fmadd.s", 0x43, 0,
    "fused rs1 * rs2 + rs3 (single precision)">;
def RISCV_FmsubSOp : RISCV_FpR4Op<"fmsub.s", 0x47, 0,
    "fused rs1 * rs2 - rs3 (single precision)">;
def RISCV_FnmsubSOp : RISCV_FpR4Op<"fnmsub.s", 0x4b, 0,
    "fused -(rs1 * rs2) + rs3 (single precision)">;
def RISCV_FnmaddSOp : RISCV_FpR4Op<"fnmadd.s", 0x4f, 0,
    "fused -(rs1 * rs2) - rs3 (single precision)">;
def RISCV_FsgnjSOp : RISCV_FpROp<"fsgnj.s", 0x10, 0, 0, RISCV_FRegType,
    "rs1 with the sign of rs2 (single precision)">;
def RISCV_FsgnjnSOp : RISCV_FpROp<"fsgnjn.s", 0x10, 1, 0, RISCV_FRegType,
    "rs1 with the inverted sign of rs2 (single precision)">;
def RISCV_FsgnjxSOp : RISCV_FpROp<"fsgnjx.s", 0x10, 2, 0, RISCV_FRegType,
    "rs1 with the sign of rs1 xor the sign of rs2 (single precision)">;
def RISCV_FminSOp : RISCV_FpROp<"fmin.s", 0x14, 0, 0, RISCV_FRegType,
    "minimum (single precision)">;
def RISCV_FmaxSOp : RISCV_FpROp<"fmax.s", 0x14, 1, 0, RISCV_FRegType,
    "maximum (single precision)">;
def RISCV_FeqSOp : RISCV_FpROp<"feq.s", 0x50, 2, 0, RISCV_RegType,
    "1 if rs1 == rs2, else 0 (single precision)">;
def RISCV_FltSOp : RISCV_FpROp<"flt.s", 0x50, 1, 0, RISCV_RegType,
    "1 if rs1 < rs2, else 0 (single precision)">;
def RISCV_FleSOp : RISCV_FpROp<"fle.s", 0x50, 0, 0, RISCV_RegType,
    "1 if rs1 <= rs2, else 0 (single precision)">;
def RISCV_FclassSOp : RISCV_FpUnaryOp<"fclass.s", 0x70, 1, 0, 0,
    RISCV_RegType, RISCV_FRegType,
    "the class of rs1 as a one-hot mask (single precision)">;
def RISCV_FcvtWSOp : RISCV_FpUnaryOp<"fcvt.w.s", 0x60, 0, 0, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert single precision to a signed word">;
def RISCV_FcvtWuSOp : RISCV_FpUnaryOp<"fcvt.wu.s", 0x60, 0, 1, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert single precision to an unsigned word">;
def RISCV_FcvtLSOp : RISCV_FpUnaryOp<"fcvt.l.s", 0x60, 0, 2, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert single precision to a signed doubleword">;
def RISCV_FcvtLuSOp : RISCV_FpUnaryOp<"fcvt.lu.s", 0x60, 0, 3, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert single precision to an unsigned doubleword">;
def RISCV_FcvtSWOp : RISCV_FpUnaryOp<"fcvt.s.w", 0x68, 0, 0, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert a signed word to single precision">;
def RISCV_FcvtSWuOp : RISCV_FpUnaryOp<"fcvt.s.wu", 0x68, 0, 1, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert an unsigned word to single precision">;
def RISCV_FcvtSLOp : RISCV_FpUnaryOp<"fcvt.s.l", 0x68, 0, 2, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert a signed doubleword to single precision">;
def RISCV_FcvtSLuOp : RISCV_FpUnaryOp<"fcvt.s.lu", 0x68, 0, 3, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert an unsigned doubleword to single precision">;
def RISCV_FmvXWOp : RISCV_FpUnaryOp<"fmv.x.w", 0x70, 0, 0, 0,
    RISCV_RegType, RISCV_FRegType,
    "move the single-precision bits into an integer register">;
def RISCV_FmvWXOp : RISCV_FpUnaryOp<"fmv.w.x", 0x78, 0, 0, 0,
    RISCV_FRegType, RISCV_RegType,
    "move integer register bits into a single-precision register">;

// double precision
def RISCV_FldOp : RISCV_FpLoadOp<"fld", 3, "load a double-precision value">;
def RISCV_FsdOp : RISCV_FpStoreOp<"fsd", 3, "store a double-precision value">;
def RISCV_FaddDOp : RISCV_FpROp<"fadd.d", 0x01, 0, 1, RISCV_FRegType,
    "add (double precision)">;
def RISCV_FsubDOp : RISCV_FpROp<"fsub.d", 0x05, 0, 1, RISCV_FRegType,
    "subtract (double precision)">;
def RISCV_FmulDOp : RISCV_FpROp<"fmul.d", 0x09, 0, 1, RISCV_FRegType,
    "multiply (double precision)">;
def RISCV_FdivDOp : RISCV_FpROp<"fdiv.d", 0x0d, 0, 1, RISCV_FRegType,
    "divide (double precision)">;
def RISCV_FsqrtDOp : RISCV_FpUnaryOp<"fsqrt.d", 0x2d, 0, 0, 1,
    RISCV_FRegType, RISCV_FRegType,
    "square root (double precision)">;
def RISCV_FmaddDOp : RISCV_FpR4Op<"fmadd.d", 0x43, 1,
    "fused rs1 * rs2 + rs3 (double precision)">;
def RISCV_FmsubDOp : RISCV_FpR4Op<"fmsub.d", 0x47, 1,
    "fused rs1 * rs2 - rs3 (double precision)">;
def RISCV_FnmsubDOp : RISCV_FpR4Op<"fnmsub.d", 0x4b, 1,
    "fused -(rs1 * rs2) + rs3 (double precision)">;
def RISCV_FnmaddDOp : RISCV_FpR4Op<"fnmadd.d", 0x4f, 1,
    "fused -(rs1 * rs2) - rs3 (double precision)">;
def RISCV_FsgnjDOp : RISCV_FpROp<"fsgnj.d", 0x11, 0, 0, RISCV_FRegType,
    "rs1 with the sign of rs2 (double precision)">;
def RISCV_FsgnjnDOp : RISCV_FpROp<"fsgnjn.d", 0x11, 1, 0, RISCV_FRegType,
    "rs1 with the inverted sign of rs2 (double precision)">;
def RISCV_FsgnjxDOp : RISCV_FpROp<"fsgnjx.d", 0x11, 2, 0, RISCV_FRegType,
    "rs1 with the sign of rs1 xor the sign of rs2 (double precision)">;
def RISCV_FminDOp : RISCV_FpROp<"fmin.d", 0x15, 0, 0, RISCV_FRegType,
    "minimum (double precision)">;
def RISCV_FmaxDOp : RISCV_FpROp<"fmax.d", 0x15, 1, 0, RISCV_FRegType,
    "maximum (double precision)">;
def RISCV_FeqDOp : RISCV_FpROp<"feq.d", 0x51, 2, 0, RISCV_RegType,
    "1 if rs1 == rs2, else 0 (double precision)">;
def RISCV_FltDOp : RISCV_FpROp<"flt.d", 0x51, 1, 0, RISCV_RegType,
    "1 if rs1 < rs2, else 0 (double precision)">;
def RISCV_FleDOp : RISCV_FpROp<"fle.d", 0x51, 0, 0, RISCV_RegType,
    "1 if rs1 <= rs2, else 0 (double precision)">;
def RISCV_FclassDOp : RISCV_FpUnaryOp<"fclass.d", 0x71, 1, 0, 0,
    RISCV_RegType, RISCV_FRegType,
    "the class of rs1 as a one-hot mask (double precision)">;
def RISCV_FcvtWDOp : RISCV_FpUnaryOp<"fcvt.w.d", 0x61, 0, 0, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert double precision to a signed word">;
def RISCV_FcvtWuDOp : RISCV_FpUnaryOp<"fcvt.wu.d", 0x61, 0, 1, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert double precision to an unsigned word">;
def RISCV_FcvtLDOp : RISCV_FpUnaryOp<"fcvt.l.d", 0x61, 0, 2, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert double precision to a signed doubleword">;
def RISCV_FcvtLuDOp : RISCV_FpUnaryOp<"fcvt.lu.d", 0x61, 0, 3, 1,
    RISCV_RegType, RISCV_FRegType,
    "convert double precision to an unsigned doubleword">;
def RISCV_FcvtDWOp : RISCV_FpUnaryOp<"fcvt.d.w", 0x69, 0, 0, 0,
    RISCV_FRegType, RISCV_RegType,
    "convert a signed word to double precision">;
def RISCV_FcvtDWuOp : RISCV_FpUnaryOp<"fcvt.d.wu", 0x69, 0, 1, 0,
    RISCV_FRegType, RISCV_RegType,
    "convert an unsigned word to double precision">;
def RISCV_FcvtDLOp : RISCV_FpUnaryOp<"fcvt.d.l", 0x69, 0, 2, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert a signed doubleword to double precision">;
def RISCV_FcvtDLuOp : RISCV_FpUnaryOp<"fcvt.d.lu", 0x69, 0, 3, 1,
    RISCV_FRegType, RISCV_RegType,
    "convert an unsigned doubleword to double precision">;
def RISCV_FmvXDOp : RISCV_FpUnaryOp<"fmv.x.d", 0x71, 0, 0, 0,
    RISCV_RegType, RISCV_FRegType,
    "move the double-precision bits into an integer register">;
def RISCV_FmvDXOp : RISCV_FpUnaryOp<"fmv.d.x", 0x79, 0, 0, 0,
    RISCV_FRegType, RISCV_RegType,
    "move integer register bits into a double-precision register">;

// Between the precisions. Widening is exact: fcvt.d.s takes no rounding mode.
def RISCV_FcvtSDOp : RISCV_FpUnaryOp<"fcvt.s.d", 0x20, 0, 1, 1,
    RISCV_FRegType, RISCV_FRegType,
    "convert double precision to single precision">;
def RISCV_FcvtDSOp : RISCV_FpUnaryOp<"fcvt.d.s", 0x21, 0, 0, 0,
    RISCV_FRegType, RISCV_FRegType,
    "convert single precision to double precision">;

#endif // ZEL_DIALECT_RISCV_RISCVOPS_TD
