#ifndef ZEL_DIALECT_RISCV_RISCVOPS_TD
#define ZEL_DIALECT_RISCV_RISCVOPS_TD

include "mlir/IR/OpBase.td"
include "zel/Dialect/RISCV/RISCVDialect.td"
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

// `format`, `opcode`, `funct3` and `funct7` fill the InstInfo that printing,
// encoding and verification work from (see RISCVEncoding.h).
class RISCV_InstOp<string mnemonic, string format, int opcode, int funct3,
                   int funct7, dag args, string asmFormat,
                   list<Trait> traits = []>
    : RISCV_Op<mnemonic, traits # [
          DeclareOpInterfaceMethods<InstructionOpInterface>,
          RegisterAllocationOpInterface]> {
  let summary = "the `" # mnemonic # "` instruction";
  let arguments = args;
  let assemblyFormat = asmFormat;
  let hasVerifier = 1;
  let extraClassDeclaration = [{
    static ::vaskor::riscv::InstInfo getInstInfo() {
      return {::vaskor::riscv::Format::}] # format # [{, "}] # mnemonic #
      [{", }] # opcode # [{u, }] # funct3 # [{u, }] # funct7 # [{u};
    }
  }];
  code extraDefinitions = "";
  let extraClassDefinition = [{
    void $cppClass::printInstructionAssembly(
        ::llvm::raw_ostream &os, ::llvm::ArrayRef<::mlir::Attribute> operands) {
      ::vaskor::riscv::printInstructionAssembly(os, getInstInfo(), operands);
    }
    void $cppClass::printInstructionBinary(
        ::llvm::raw_ostream &os, ::llvm::ArrayRef<::mlir::Attribute> operands) {
      ::vaskor::riscv::printInstructionBinary(os, getInstInfo(), operands);
    }
    ::llvm::LogicalResult $cppClass::verify() {
      return ::vaskor::riscv::verifyInstruction(getOperation(), getInstInfo());
    }
  }] # extraDefinitions;
}

//===----------------------------------------------------------------------===//
// Formats
//===----------------------------------------------------------------------===//

class RISCV_RTypeOp<string mnemonic, int opcode, int funct3, int funct7>
    : RISCV_InstOp<mnemonic, "R", opcode, funct3, funct7,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1, RISCV_RegType:$rs2),
                   "$rd `,` $rs1 `,` $rs2 attr-dict">;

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

class RISCV_LoadOp<string mnemonic, int funct3>
    : RISCV_InstOp<mnemonic, "Load", 0x03, funct3, 0,
                   (ins RISCV_RegType:$rd, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
                   "$rd `,` $imm `(` $rs1 `)` attr-dict">;

class RISCV_StoreOp<string mnemonic, int funct3>
    : RISCV_InstOp<mnemonic, "Store", 0x23, funct3, 0,
                   (ins RISCV_RegType:$rs2, RISCV_RegType:$rs1, RISCV_Imm<12>:$imm),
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
      ::mlir::Attribute reg;
      if (!::mlir::matchPattern(getRd(), ::mlir::m_Constant(&reg)))
        return false;
      auto regAttr =
          ::llvm::dyn_cast<::vaskor::zel::RegisterAttrInterface>(reg);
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

#endif // ZEL_DIALECT_RISCV_RISCVOPS_TD
