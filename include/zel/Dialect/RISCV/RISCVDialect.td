#ifndef ZEL_DIALECT_RISCV_RISCVDIALECT_TD
#define ZEL_DIALECT_RISCV_RISCVDIALECT_TD

include "mlir/IR/OpBase.td"

def RISCVDialect : Dialect {
  let name = "riscv";
  let summary = "The RISC-V instruction set (RV64IMAFD, Zicsr, Zifencei, Zba, Zbb, Zbs)";
  let description = [{
    The `riscv` dialect lets zel generate RISC-V tests. It provides

    * the 32 integer registers as `#riscv.reg<name>` attributes of type
      `!riscv.reg`, printed with their ABI names and numbered x0..x31;
    * the 32 floating-point registers as `#riscv.freg<name>` attributes of
      type `!riscv.freg` (ABI names ft0.., fs0.., fa0..; f0..f31 also
      parse), a register class of its own;
    * a hart as context resource: `#riscv.cpu<N>` of type `!riscv.cpu`;
    * one operation per instruction of RV64I (including the W forms,
      `fence`, `fence.tso`, `ecall` and `ebreak`), of the M, A, F and D
      extensions, of Zicsr, Zifencei (`fence.i`), Zba, Zbb and Zbs, in
      their 32-bit encodings. Every instruction prints itself in GNU
      assembler syntax and as its 32-bit encoding. Register operands are
      `!riscv.reg` or `!riscv.freg` values; immediates are `!zel.imm<N>`
      values of exactly the width of the encoding field; branch and jump
      targets are either `!zel.label` values or immediates holding the
      pc-relative offset.

    Modifiers are attributes. An F or D instruction with a rounding-mode
    field takes an optional mode after its operands,
    `riscv.fadd.d %rd, %rs1, %rs2, rtz` (`rne`, `rtz`, `rdn`, `rup`, `rmm`,
    `dyn`); without one it uses `dyn`, the mode in the fcsr, which the
    assembler text leaves out as the GNU disassembler does. The exact
    conversions `fcvt.d.w`, `fcvt.d.wu` and `fcvt.d.s` have no rounding
    mode. The atomics take the `aq` and `rl` bits as unit attributes,
    `riscv.amoadd.w %rd, %rs2, (%rs1) aq rl`, printed as the suffix of the
    mnemonic (`amoadd.w.aqrl`). Programs using them assemble with
    `-march=rv64imafd_zicsr_zifencei_zba_zbb_zbs`.

    Implicit constraint: `lui` and `auipc` with destination x0 are not
    ordinary instructions but encodings of the HINT space, which cores may
    give a microarchitectural meaning of their own. A generated test must not
    place such an instruction by accident, so both operations carry the
    implicit constraint "rd is not x0". Materializing it adds, after the
    instruction,

        %i = zel.register_to_index %rd
        %c = index.constant 0
        %ok = index.cmp ne(%i, %c)
        zel.constraint %ok

    and marks the instruction `constrained`. Register allocation folds that
    chain for every candidate register of a virtual `%rd` and so never picks
    `zero`. A destination that is already a fixed register other than
    `zero` meets the constraint as written and counts as materialized.
  }];
  let cppNamespace = "::vaskor::riscv";
  let useDefaultAttributePrinterParser = 1;
  let useDefaultTypePrinterParser = 1;
  let hasConstantMaterializer = 1;
  let dependentDialects = ["::vaskor::zel::ZelDialect",
                           "::mlir::index::IndexDialect"];
}

class RISCV_Op<string mnemonic, list<Trait> traits = []>
    : Op<RISCVDialect, mnemonic, traits>;

#endif // ZEL_DIALECT_RISCV_RISCVDIALECT_TD
