//===- Materializer.cpp - elaborated values back into IR ------------------===//
//
// The converters between attributes and elaborated values, and the
// Materializer: it places the operations that stay in the output and builds
// the IR for the elaborated values their operands carry. Randomized
// sequences are materialized by elaborating the sequence body into a new
// sequence.
//
//===----------------------------------------------------------------------===//

#include "Elaborator.h"

#include "llvm/ADT/STLExtras.h"

using namespace mlir;
using namespace vaskor;
using namespace vaskor::zel;
using namespace vaskor::zel::elab;

//===----------------------------------------------------------------------===//
// Attribute and value conversion
//===----------------------------------------------------------------------===//

FailureOr<ElaboratorValue>
AttributeToElaboratorValueConverter::convert(Attribute attr) {
  if (auto intAttr = dyn_cast<IntegerAttr>(attr)) {
    Type type = intAttr.getType();
    if (type.isSignlessInteger(1))
      return ElaboratorValue(!intAttr.getValue().isZero());
    if (type.isIndex())
      return ElaboratorValue(
          static_cast<size_t>(intAttr.getValue().getZExtValue()));
    return ElaboratorValue(TypedAttr(intAttr));
  }
  if (auto setAttr = dyn_cast<SetAttr>(attr)) {
    ValueSet set;
    for (auto element : setAttr.getElements()) {
      FailureOr<ElaboratorValue> value = convert(element);
      if (failed(value))
        return failure();
      set.insert(*value);
    }
    return ElaboratorValue(internalizer.internalize<SetStorage>(
        std::move(set), cast<SetType>(setAttr.getType())));
  }
  if (auto tupleAttr = dyn_cast<TupleAttr>(attr)) {
    ValueList values;
    for (auto element : tupleAttr.getElements()) {
      FailureOr<ElaboratorValue> value = convert(element);
      if (failed(value))
        return failure();
      values.push_back(*value);
    }
    return ElaboratorValue(
        internalizer.internalize<TupleStorage>(std::move(values)));
  }
  if (auto typedAttr = dyn_cast<TypedAttr>(attr))
    return ElaboratorValue(typedAttr);
  return failure();
}

TypedAttr
ElaboratorValueToAttributeConverter::convert(const ElaboratorValue &value) {
  switch (getKind(value)) {
  case KindAttr:
    return std::get<TypedAttr>(value);
  case KindBool:
    return IntegerAttr::get(IntegerType::get(ctx, 1),
                            std::get<bool>(value) ? 1 : 0);
  case KindInt:
    return IntegerAttr::get(IndexType::get(ctx),
                            APInt(64, std::get<size_t>(value)));
  case KindSet: {
    auto *set = std::get<SetStorage *>(value);
    DenseSet<TypedAttr> elements;
    for (const ElaboratorValue &element : set->set) {
      TypedAttr attr = convert(element);
      if (!attr)
        return {};
      elements.insert(attr);
    }
    return SetAttr::get(set->type, &elements);
  }
  case KindTuple: {
    auto *tuple = std::get<TupleStorage *>(value);
    SmallVector<TypedAttr> elements;
    for (const ElaboratorValue &element : tuple->values) {
      TypedAttr attr = convert(element);
      if (!attr)
        return {};
      elements.push_back(attr);
    }
    return TupleAttr::get(ctx, elements);
  }
  case KindBag:
  case KindSequence:
  case KindRandomizedSequence:
  case KindInterleavedSequence:
  case KindVirtualRegister:
  case KindUniqueLabel:
  case KindArray:
  case KindMemory:
  case KindMemoryBlock:
  case KindSymbolicWithIdentity:
  case KindSymbolicWithIdentityValue:
  case KindSymbolic:
    return {};
  }
  llvm_unreachable("unknown value kind");
}

/// True if the converter gives `value` an attribute form; builds no
/// attribute.
static bool hasAttributeForm(const ElaboratorValue &value) {
  switch (getKind(value)) {
  case KindAttr:
  case KindBool:
  case KindInt:
    return true;
  case KindSet:
    return llvm::all_of(std::get<SetStorage *>(value)->set, hasAttributeForm);
  case KindTuple:
    return llvm::all_of(std::get<TupleStorage *>(value)->values,
                        hasAttributeForm);
  case KindBag:
  case KindSequence:
  case KindRandomizedSequence:
  case KindInterleavedSequence:
  case KindVirtualRegister:
  case KindUniqueLabel:
  case KindArray:
  case KindMemory:
  case KindMemoryBlock:
  case KindSymbolicWithIdentity:
  case KindSymbolicWithIdentityValue:
  case KindSymbolic:
    return false;
  }
  llvm_unreachable("unknown value kind");
}

//===----------------------------------------------------------------------===//
// Materializer
//===----------------------------------------------------------------------===//

void vaskor::zel::elab::eraseOperations(ArrayRef<Operation *> ops) {
  // Erasing an operation drops the references of everything nested in it
  // first, at every level of nesting: deeply nested regions would take
  // quadratic time. Once all references are gone, the operations are erased
  // innermost first, so every region is empty when it is destroyed.
  for (Operation *op : ops)
    op->dropAllReferences();
  for (Operation *op : llvm::reverse(ops))
    op->walk<WalkOrder::PostOrder>([](Operation *nested) { nested->erase(); });
}

void Materializer::finalize() {
  Block *block = builder.getInsertionBlock();
  for (auto it = builder.getInsertionPoint(); it != block->end(); ++it)
    toErase.push_back(&*it);
  builder.setInsertionPointToEnd(block);
  eraseOperations(toErase);
  toErase.clear();
}

Value Materializer::materialize(ElaboratorValue value, Location loc,
                                EmitErrorFn emitError) {
  // Attributes, booleans and integers, the most frequent operands, become a
  // constant and have no slot: one probe of the cache finds the constant or
  // the place for it.
  if (isPlainValue(value)) {
    auto [it, inserted] = cache.try_emplace(value);
    if (!inserted)
      return it->second;
    if (TypedAttr attr = attrConverter.convert(value)) {
      Value constant = createConstant(attr, loc);
      // Creating an operation does not touch the cache: `it` still holds.
      it->second = constant;
      return constant;
    }
    cache.erase(it);
  }

  if (Value cached = lookup(value))
    return cached;

  // Most values are built from no other value: a constant, a block
  // argument, a randomized sequence.
  SmallVector<std::pair<ElaboratorValue, Location>, 8> dependencies;
  getDependencies(value, loc, dependencies);
  if (dependencies.empty())
    return build(value, loc, emitError);

  // Compound values can nest deeply (long chains of symbolic computations),
  // so the dependencies are resolved with an explicit stack rather than by
  // recursion. Dependencies are pushed in reverse so that they are built in
  // order, exactly as a depth-first recursion would build them. An entry
  // whose dependencies were pushed is built when it is on top again: by then
  // each of them has been built, and the cache never loses an entry.
  struct WorkItem {
    ElaboratorValue value;
    Location loc;
    bool expanded;
  };
  SmallVector<WorkItem, 8> worklist;
  auto pushPending = [&]() {
    for (auto &dependency : llvm::reverse(dependencies))
      if (!lookup(dependency.first))
        worklist.push_back({dependency.first, dependency.second, false});
  };
  worklist.push_back({value, loc, true});
  pushPending();
  while (!worklist.empty()) {
    WorkItem &item = worklist.back();
    if (lookup(item.value)) {
      worklist.pop_back();
      continue;
    }
    if (!item.expanded) {
      item.expanded = true;
      dependencies.clear();
      getDependencies(item.value, item.loc, dependencies);
      size_t size = worklist.size();
      pushPending();
      if (worklist.size() != size)
        continue;
    }
    if (!build(item.value, item.loc, emitError))
      return {};
    worklist.pop_back();
  }
  return lookup(value);
}

void Materializer::getDependencies(
    const ElaboratorValue &value, Location loc,
    SmallVectorImpl<std::pair<ElaboratorValue, Location>> &dependencies) {
  // Values with an attribute form become a single constant.
  if (hasAttributeForm(value))
    return;

  IdentityValue *identity = getIdentityValue(value);
  if (identity && !isOwn(identity))
    return; // Becomes a block argument.

  // An identity storage is built where it was created; structural values
  // where they are needed first.
  Location dependencyLoc = identity ? identity->loc : loc;
  forEachOperand(value, [&](const ElaboratorValue &dependency) {
    dependencies.push_back({dependency, dependencyLoc});
  });
}

Value Materializer::createFromStorage(Location loc, OperationName name,
                                      ArrayRef<Type> resultTypes,
                                      ValueRange operands, DictionaryAttr attrs,
                                      Attribute properties) {
  // What an OperationState with these attributes and this properties
  // attribute would build: the properties are copied from an operation that
  // had them set from the attribute once.
  OpaqueProperties storage(nullptr);
  if (properties)
    storage = shared.getPropertiesPrototype(name, properties)
                  ->getPropertiesStorage();
  Operation *op = Operation::create(
      loc, name, resultTypes, operands,
      attrs ? attrs : shared.getEmptyDictionary(), storage,
      /*successors=*/{}, /*numRegions=*/0);
  builder.insert(op);
  return op->getResult(0);
}

Value Materializer::createConstant(TypedAttr attr, Location loc) {
  ConstantOp::Properties properties;
  properties.value = attr;
  return createDirect<ConstantOp>(loc, attr.getType(), /*operands=*/{},
                                  &properties)
      .getResult();
}

Value Materializer::build(const ElaboratorValue &value, Location loc,
                          EmitErrorFn emitError) {
  auto cacheAndReturn = [&](Value result) {
    store(value, result);
    return result;
  };

  if (TypedAttr attr = attrConverter.convert(value))
    return cacheAndReturn(createConstant(attr, loc));

  if (IdentityValue *identity = getIdentityValue(value)) {
    if (!isOwn(identity)) {
      // Created outside the block being filled: pass it in as an argument.
      Block *block = builder.getInsertionBlock();
      BlockArgument arg = block->addArgument(identity->type, loc);
      capturedValues.push_back(value);
      capturedTypes.push_back(identity->type);
      return cacheAndReturn(arg);
    }
  }

  // The SSA values of what `value` is built from, all materialized by now.
  SmallVector<Value> operands;
  forEachOperand(value, [&](const ElaboratorValue &operand) {
    operands.push_back(lookup(operand));
  });

  switch (getKind(value)) {
  case KindBag: {
    auto *bag = std::get<BagStorage *>(value);
    // Each element is followed by its multiplicity.
    SmallVector<Value> elements, counts;
    for (size_t i = 0, e = operands.size(); i < e; i += 2) {
      elements.push_back(operands[i]);
      counts.push_back(operands[i + 1]);
    }
    return cacheAndReturn(
        BagCreateOp::create(builder, loc, bag->type, elements, counts)
            .getResult());
  }
  case KindSet:
    return cacheAndReturn(
        SetCreateOp::create(builder, loc, std::get<SetStorage *>(value)->type,
                            operands)
            .getResult());
  case KindArray:
    return cacheAndReturn(
        ArrayCreateOp::create(builder, loc,
                              std::get<ArrayStorage *>(value)->type, operands)
            .getResult());
  case KindTuple: {
    auto type = TupleType::get(shared.ctx, ValueRange(operands).getTypes());
    return cacheAndReturn(
        TupleCreateOp::create(builder, loc, type, operands).getResult());
  }
  case KindInterleavedSequence: {
    if (operands.size() == 1)
      return cacheAndReturn(operands.front());
    InterleaveSequencesOp::Properties properties;
    properties.batchSize = shared.getBatchSizeAttr(
        std::get<InterleavedSequenceStorage *>(value)->batchSize);
    return cacheAndReturn(
        createDirect<InterleaveSequencesOp>(
            loc, shared.getRandomizedSequenceType(), operands, &properties)
            .getResult());
  }
  case KindSequence:
    emitError() << "materializing a non-randomized sequence not supported yet";
    return {};
  case KindSymbolic: {
    auto *computation = std::get<SymbolicComputationStorage *>(value);
    return cacheAndReturn(createFromStorage(
        loc, computation->name, computation->resultTypes, operands,
        computation->attrs, computation->properties));
  }
  case KindVirtualRegister: {
    auto *reg = std::get<VirtualRegisterStorage *>(value);
    return cacheAndReturn(VirtualRegisterOp::create(builder, reg->loc,
                                                    reg->type, reg->allowedRegs)
                              .getResult());
  }
  case KindUniqueLabel: {
    auto *label = std::get<UniqueLabelStorage *>(value);
    return cacheAndReturn(
        LabelUniqueDeclOp::create(builder, label->loc, label->type, operands[0])
            .getResult());
  }
  case KindMemoryBlock: {
    auto *block = std::get<MemoryBlockStorage *>(value);
    unsigned width = block->baseAddress.getBitWidth();
    auto intType = IntegerType::get(shared.ctx, width);
    return cacheAndReturn(
        MemoryBlockDeclareOp::create(
            builder, block->loc, block->type,
            IntegerAttr::get(intType, block->baseAddress),
            IntegerAttr::get(intType, block->endAddress.zextOrTrunc(width)))
            .getResult());
  }
  case KindMemory: {
    auto *memory = std::get<MemoryStorage *>(value);
    return cacheAndReturn(
        createDirect<MemoryAllocOp>(memory->loc, memory->type,
                                    {operands[0], operands[1], operands[2]},
                                    /*properties=*/nullptr)
            .getResult());
  }
  case KindSymbolicWithIdentity: {
    auto *computation =
        std::get<SymbolicComputationWithIdentityStorage *>(value);
    return cacheAndReturn(createFromStorage(
        computation->loc, computation->name, computation->resultTypes, operands,
        computation->attrs, computation->properties));
  }
  case KindSymbolicWithIdentityValue: {
    auto *result = std::get<SymbolicComputationWithIdentityValue *>(value);
    Operation *definingOp = operands[0].getDefiningOp();
    if (!definingOp || definingOp->getNumResults() <= result->index) {
      emitError() << "cannot materialize result #" << result->index
                  << " of a computation passed in from outside";
      return {};
    }
    return cacheAndReturn(definingOp->getResult(result->index));
  }
  case KindRandomizedSequence:
    return materializeRandomizedSequence(
        std::get<RandomizedSequenceStorage *>(value), emitError);
  case KindAttr:
  case KindBool:
  case KindInt:
    // Always have an attribute form, handled above.
    break;
  }
  emitError() << "cannot materialize elaborated value of kind "
              << getKindName(getKind(value));
  return {};
}

LogicalResult Materializer::materialize(Operation *op, ValueMap &state,
                                        bool isTerminator) {
  if (op->getNumRegions() > 0)
    return op->emitOpError("ops with nested regions must be elaborated away");
  if (!op->use_empty())
    return op->emitOpError("ops with results that have uses are not supported");

  Block *block = builder.getInsertionBlock();
  if (op->getParentRegion() != block->getParent()) {
    // A copy of the operation as Operation::clone makes it: a kept operation
    // has no regions, and its operands and successors are the original ones
    // until they are replaced below, so no value mapping is needed.
    op = Operation::create(op->getLoc(), op->getName(), op->getResultTypes(),
                           op->getOperands(), op->getRawDictionaryAttrs(),
                           op->getPropertiesStorage(), op->getSuccessors(),
                           /*numRegions=*/0);
    builder.insert(op);
    builder.setInsertionPoint(op);
  } else {
    // The output is built in the block being elaborated: skip forward to the
    // operation; what is passed over was elaborated away.
    auto it = builder.getInsertionPoint();
    while (it != block->end() && &*it != op) {
      toErase.push_back(&*it);
      ++it;
    }
    if (it == block->end())
      return op->emitError("operation did not occur after the current "
                           "materializer insertion point");
    builder.setInsertionPoint(op);
  }

  for (OpOperand &operand : op->getOpOperands()) {
    unsigned number = operand.getOperandNumber();
    auto emitError = [&]() {
      InFlightDiagnostic diag = op->emitError();
      diag.attachNote(op->getLoc())
          << "while materializing value for operand#" << number;
      return diag;
    };
    auto it = state.find(operand.get());
    if (it == state.end()) {
      emitError() << "operand has no elaborated value";
      return failure();
    }
    ElaboratorValue value = it->second;
    Value ssa = materialize(value, op->getLoc(), emitError);
    if (!ssa)
      return failure();
    // A kept terminator is read again when its block is left, now through
    // the materialized operands. No other operation is visited after it is
    // materialized, so its new operands need no elaborated value.
    if (isTerminator)
      state[ssa] = value;
    operand.set(ssa);
  }

  builder.setInsertionPointAfter(op);
  return success();
}

Value Materializer::materializeRandomizedSequence(
    RandomizedSequenceStorage *randomized, EmitErrorFn emitError) {
  SequenceStorage *sequence = randomized->sequence;
  // Looked up by attribute: looking up by string would make the context
  // unique the name again for every randomization.
  auto family = shared.symbolTable.lookup<SequenceOp>(sequence->familyName);
  if (!family) {
    emitError() << "no sequence named '" << sequence->familyName.getValue()
                << "'";
    return {};
  }

  if (shared.sequenceNesting >= kMaxSequenceNesting) {
    emitError() << "cannot materialize sequence '"
                << sequence->familyName.getValue()
                << "': randomized sequences are nested more than "
                << kMaxSequenceNesting << " levels deep";
    return {};
  }

  // A new sequence holding the elaborated body, placed before the family:
  // the family's copy without its region (its location, discardable
  // attributes and properties) under a new name. It is built directly
  // rather than cloned and renamed, which would unique an attribute
  // dictionary and the name twice.
  SequenceOp::Properties properties = family.getProperties();
  properties.sym_name = StringAttr::get(
      shared.ctx, shared.names.newName(sequence->familyName.getValue()));
  auto clone = cast<SequenceOp>(Operation::create(
      family->getLoc(), family->getName(), /*resultTypes=*/{},
      /*operands=*/{}, family->getRawDictionaryAttrs(),
      OpaqueProperties(&properties), /*successors=*/{}, /*numRegions=*/1));
  Block *body = new Block();
  clone.getBodyRegion().push_back(body);
  // The name is fresh in the module, so the symbol table would neither
  // rename the sequence nor find it later: every sequence looked up here is
  // named by the input. The sequence goes into the module body directly.
  family->getBlock()->getOperations().insert(Block::iterator(family), clone);

  SmallVector<ElaboratorValue> captured;
  Materializer nested(OpBuilder::atBlockBegin(body), testState, shared,
                      captured);
  Elaborator elaborator(shared, testState, nested, randomized->context);
  SmallVector<ElaboratorValue, 2> yielded;
  ++shared.sequenceNesting;
  LogicalResult elaborated =
      elaborator.elaborate(family.getBodyRegion(), sequence->args,
                           /*keepTerminator=*/false, yielded);
  --shared.sequenceNesting;
  if (failed(elaborated))
    return {};
  SequenceType capturedType = shared.getEmptySequenceType();
  if (nested.getCapturedTypes().empty()) {
    clone.getProperties().sequenceType = shared.getEmptySequenceTypeAttr();
  } else {
    capturedType = SequenceType::get(shared.ctx, nested.getCapturedTypes());
    clone.setSequenceType(capturedType);
  }
  nested.finalize();

  // Values the body took from outside become arguments, bound here.
  SmallVector<Value> arguments;
  for (const ElaboratorValue &value : captured) {
    Value ssa = materialize(value, randomized->loc, emitError);
    if (!ssa)
      return {};
    arguments.push_back(ssa);
  }

  // With nothing captured, the sequence type is the empty one built above.
  GetSequenceOp::Properties getProperties;
  getProperties.sequence = FlatSymbolRefAttr::get(clone.getSymNameAttr());
  Value seq = createDirect<GetSequenceOp>(
      randomized->loc,
      arguments.empty()
          ? Type(capturedType)
          : SequenceType::get(
                shared.ctx, llvm::to_vector(ValueRange(arguments).getTypes())),
      /*operands=*/{}, &getProperties);
  if (!arguments.empty())
    seq = create<SubstituteSequenceOp>(randomized->loc,
                                       SequenceType::get(shared.ctx, {}), seq,
                                       arguments);
  Value result = createDirect<RandomizeSequenceOp>(
      randomized->loc, shared.getRandomizedSequenceType(), seq,
      /*properties=*/nullptr);
  store(ElaboratorValue(randomized), result);
  return result;
}
