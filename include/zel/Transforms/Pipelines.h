//===- Pipelines.h - the predefined zel pass pipelines ----------*- C++ -*-===//
//
// Two pipelines: randomization (elaborate, inline sequences, drop dead
// symbols, place memories) and emission (map tests to files, inline them,
// allocate registers, lower validation and labels, print assembler).
//
//===----------------------------------------------------------------------===//

#ifndef ZEL_TRANSFORMS_PIPELINES_H
#define ZEL_TRANSFORMS_PIPELINES_H

#include "mlir/Pass/PassManager.h"
#include "mlir/Pass/PassOptions.h"

#include <string>

namespace vaskor {
namespace zel {

struct RandomizationPipelineOptions
    : public mlir::PassPipelineOptions<RandomizationPipelineOptions> {
  PassOptions::Option<unsigned> seed{*this, "seed",
                                     llvm::cl::desc("Seed for the RNG."),
                                     llvm::cl::init(0)};
  PassOptions::Option<bool> memoriesAsImmediates{
      *this, "memories-as-immediates",
      llvm::cl::desc("Lower memories to immediates instead of labels."),
      llvm::cl::init(true)};
};

struct EmissionPipelineOptions
    : public mlir::PassPipelineOptions<EmissionPipelineOptions> {
  PassOptions::Option<bool> splitOutput{
      *this, "split-output",
      llvm::cl::desc(
          "If 'true' emits one file per 'zel.test' in the IR. The name of the "
          "file matches the test name and is placed in 'path'. Otherwise, path "
          "is interpreted as the full file path including filename."),
      llvm::cl::init(false)};
  PassOptions::Option<std::string> path{
      *this, "path",
      llvm::cl::desc(
          "The directory or file path in which the output files should be "
          "created. If empty is is emitted to stderr (not allowed if "
          "'split-output' is set to 'true')"),
      llvm::cl::init("")};
};

/// Adds the randomization pipeline to `pm`, a pass manager on builtin.module.
void populateRandomizationPipeline(mlir::OpPassManager &pm,
                                   const RandomizationPipelineOptions &options);

/// Adds the emission pipeline to `pm`, a pass manager on builtin.module.
void populateEmissionPipeline(mlir::OpPassManager &pm,
                              const EmissionPipelineOptions &options);

/// Registers "zel-randomization-pipeline" and "zel-emission-pipeline".
void registerPipelines();

} // namespace zel
} // namespace vaskor

#endif // ZEL_TRANSFORMS_PIPELINES_H
