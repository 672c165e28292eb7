//===- ZelPassPipelines.cpp - the predefined zel pass pipelines -----------===//

#include "zel/Transforms/Pipelines.h"

#include "mlir/Pass/PassRegistry.h"
#include "mlir/Transforms/Passes.h"

#include "zel/Dialect/Emit/EmitOps.h"
#include "zel/Dialect/Zel/ZelOps.h"
#include "zel/Support/Support.h"
#include "zel/Transforms/Passes.h"

using namespace mlir;

// The order of passes matters here. Nested passes see one operation of the given kind at a time,
// the others the whole module.
void vaskor::zel::populateRandomizationPipeline(
    OpPassManager &pm, const RandomizationPipelineOptions &options) {
  ElaborationPassOptions elabOptions;
  elabOptions.seed = options.seed;
  elabOptions.deleteUnmatchedTests = true;
  pm.addPass(createElaborationPass(elabOptions));
  pm.addPass(createInlineSequencesPass());
  // Drops only symbols without remaining references, so it follows the inlining, which can remove
  // some.
  pm.addPass(createSymbolDCEPass());

  MemoryAllocationPassOptions memOptions;
  memOptions.useImmediates = options.memoriesAsImmediates;
  // Has to run while tests still exist as operations: the emission pipeline erases them.
  pm.nest<TestOp>().addPass(createMemoryAllocationPass(memOptions));
}

void vaskor::zel::populateEmissionPipeline(
    OpPassManager &pm, const EmissionPipelineOptions &options) {
  InsertTestToFileMappingPassOptions mapOptions;
  mapOptions.splitOutput = options.splitOutput;
  mapOptions.path = options.path;
  pm.addPass(createInsertTestToFileMappingPass(mapOptions));
  // From here on the code of the tests sits inside the files, so later passes nest on
  // emit::FileOp, not TestOp.
  pm.addPass(createSimpleTestInlinerPass());

  {
    // Follows the inliner because a test referenced twice brings its validate ops in twice. IDs
    // are unique per file, not across files.
    OpPassManager &filePm = pm.nest<emit::FileOp>();
    filePm.addPass(createUniqueValidateOpsPass());
    filePm.addPass(createLinearScanRegisterAllocationPass());
  }
  {
    OpPassManager &anyPm = pm.nestAny();
    anyPm.addPass(createCSEPass());
    anyPm.addPass(vaskor::createSimpleCanonicalizerPass());
  }
  // Needs the IDs assigned above. As a module pass it also separates the two file nests.
  pm.addPass(createLowerValidateToLabelsPass());
  {
    OpPassManager &filePm = pm.nest<emit::FileOp>();
    filePm.addPass(createLowerUniqueLabelsPass());
    filePm.addPass(createEmitZelISAAssemblyPass());
  }
}

void vaskor::zel::registerPipelines() {
  PassPipelineRegistration<RandomizationPipelineOptions>(
      "zel-randomization-pipeline",
      "The default pipeline for randomizing ZEL tests.",
      populateRandomizationPipeline);
  PassPipelineRegistration<EmissionPipelineOptions>(
      "zel-emission-pipeline", "The default pipeline for emitting ZEL tests.",
      populateEmissionPipeline);
}
