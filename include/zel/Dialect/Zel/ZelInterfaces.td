#ifndef ZEL_DIALECT_ZEL_ZELINTERFACES_TD
#define ZEL_DIALECT_ZEL_ZELINTERFACES_TD

include "mlir/IR/OpBase.td"
include "mlir/IR/BuiltinAttributeInterfaces.td"

//===----------------------------------------------------------------------===//
// Operation interfaces
//===----------------------------------------------------------------------===//

def InstructionOpInterface : OpInterface<"InstructionOpInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    An operation that stands for one machine instruction. It prints itself
    either as assembler text or as its binary encoding. Both methods receive
    one constant attribute per operand, in operand order, and neither writes
    a line break.
  }];
  let methods = [
    InterfaceMethod<[{
        Prints the instruction as assembler text, e.g. `addi a0, a1, 5`.
      }],
      "void", "printInstructionAssembly",
      (ins "::llvm::raw_ostream &":$os,
           "::llvm::ArrayRef<::mlir::Attribute>":$operands)>,
    InterfaceMethod<[{
        Prints the encoding of the instruction as hex digits without a
        prefix: 8 digits for a 32-bit instruction word.
      }],
      "void", "printInstructionBinary",
      (ins "::llvm::raw_ostream &":$os,
           "::llvm::ArrayRef<::mlir::Attribute>":$operands)>,
  ];
}

def RegisterAllocationOpInterface
    : OpInterface<"RegisterAllocationOpInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    Marks an operation whose register operands take part in register
    allocation.
  }];
}

def ImplicitConstraintOpInterface
    : OpInterface<"ImplicitConstraintOpInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    An operation that carries a constraint which is not written out as IR
    yet, and which can spell it out on request.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns true once the constraint is written out as explicit IR.
      }],
      "bool", "isConstraintMaterialized", (ins)>,
    InterfaceMethod<[{
        Writes the constraint out as explicit IR at the builder's insertion
        point. Returns the operation that replaces this one, the operation
        itself when it is kept, or null when it is to be erased.
      }],
      "::mlir::Operation *", "materializeConstraint",
      (ins "::mlir::OpBuilder &":$builder)>,
  ];
}

//===----------------------------------------------------------------------===//
// Attribute interfaces
//===----------------------------------------------------------------------===//

def RegisterAttrInterface
    : AttrInterface<"RegisterAttrInterface", [TypedAttrInterface]> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    A concrete register. Its type is the register class it belongs to.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the register's name as written in assembler text.
      }],
      "std::string", "getRegisterAssembly", (ins)>,
    InterfaceMethod<[{
        Returns the register's architectural number within its class.
      }],
      "unsigned", "getClassIndex", (ins)>,
  ];
}

def ContextResourceAttrInterface
    : AttrInterface<"ContextResourceAttrInterface", [TypedAttrInterface]> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    A concrete execution context, e.g. a hart, that sequences can be placed
    on.
  }];
}

//===----------------------------------------------------------------------===//
// Type interfaces
//===----------------------------------------------------------------------===//

def RegisterTypeInterface : TypeInterface<"RegisterTypeInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    A register class. Values of such a type are registers.
  }];
  let methods = [
    InterfaceMethod<[{
        Returns the register with the given architectural number as an
        attribute implementing `RegisterAttrInterface`, or null when the
        class has no register of that number.
      }],
      "::mlir::Attribute", "getRegisterFromClassIndex",
      (ins "unsigned":$index)>,
  ];
}

def ContextResourceTypeInterface
    : TypeInterface<"ContextResourceTypeInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    The type of an execution context, e.g. a hart.
  }];
}

def ValidationTypeInterface : TypeInterface<"ValidationTypeInterface"> {
  let cppNamespace = "::vaskor::zel";
  let description = [{
    A type whose run-time content can be observed when the test runs, e.g.
    a register, and later fed back into the test.
  }];
  let methods = [
    InterfaceMethod<[{
        Parses the text of an observed value for a value of the given type:
        the result is an attribute of that type, or one that its dialect's
        constant materializer turns into a constant of that type. Returns
        null if the text does not parse or does not fit the type.
      }],
      "::mlir::TypedAttr", "parseContentValue",
      (ins "::llvm::StringRef":$text, "::mlir::Type":$type)>,
    InterfaceMethod<[{
        Returns the label name that asks the test harness to record the
        content of the register `reg` under the identifier `id`.
      }],
      "std::string", "getIntrinsicLabel",
      (ins "::mlir::Attribute":$reg, "::llvm::StringRef":$id)>,
  ];
}

#endif // ZEL_DIALECT_ZEL_ZELINTERFACES_TD
