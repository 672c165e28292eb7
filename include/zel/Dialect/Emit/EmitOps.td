#ifndef ZEL_DIALECT_EMIT_EMITOPS_TD
#define ZEL_DIALECT_EMIT_EMITOPS_TD

include "zel/Dialect/Emit/EmitDialect.td"
include "mlir/IR/OpBase.td"
include "mlir/IR/SymbolInterfaces.td"
include "mlir/IR/RegionKindInterface.td"

class EmitOp<string mnemonic, list<Trait> traits = []>
    : Op<EmitDialect, mnemonic, traits>;

def FileOp : EmitOp<"file", [NoTerminator, SingleBlock, NoRegionArguments,
                             IsolatedFromAbove]> {
  let summary = "an output file";
  let description = [{
    One output file. Its single body block holds what is written into the
    file, in order.

    ```mlir
    emit.file "out/test0.s" {
      emit.ref @test0
    }
    ```
  }];
  let arguments = (ins StrAttr:$fileName);
  let regions = (region SizedRegion<1>:$body);
  let assemblyFormat = "$fileName attr-dict-with-keyword $body";

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "const ::llvm::Twine &":$fileName,
                   CArg<"::llvm::function_ref<void()>", "{}">:$bodyBuilder)>
  ];
  let extraClassDeclaration = [{
    ::mlir::Block *getBodyBlock() { return &getBody().front(); }
  }];
}

def RefOp : EmitOp<"ref", []> {
  let summary = "a reference to a symbol whose contents go into the file";
  let description = [{
    Refers to a symbol by name. The reference is not resolved when the IR is
    verified: the pass that consumes it reports references that name nothing.

    ```mlir
    emit.ref @test0
    ```
  }];
  let arguments = (ins FlatSymbolRefAttr:$target);
  let assemblyFormat = "$target attr-dict";

  let skipDefaultBuilders = 1;
  let builders = [
    OpBuilder<(ins "::llvm::StringRef":$symName)>
  ];
}

#endif // ZEL_DIALECT_EMIT_EMITOPS_TD
