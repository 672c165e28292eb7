# -*- Python -*-
import os
import shutil

import lit.formats
from lit.llvm import llvm_config

config.name = "zel"
config.test_format = lit.formats.ShTest(not llvm_config.use_lit_shell)
config.suffixes = [".mlir", ".test"]
config.excludes = ["Inputs", "CMakeLists.txt", "lit.cfg.py", "lit.site.cfg.py"]
config.test_source_root = os.path.dirname(__file__)
config.test_exec_root = os.path.join(config.zel_obj_root, "test")

config.substitutions.append(("%PATH%", config.environment["PATH"]))
config.substitutions.append(("%zel_src_root", config.zel_src_root))
config.substitutions.append(("%zel_obj_root", config.zel_obj_root))

llvm_config.with_system_environment(["HOME", "TMPDIR"])
llvm_config.use_default_substitutions()
llvm_config.with_environment("PATH", config.llvm_tools_dir, append_path=True)
llvm_config.with_environment("PATH", config.zel_tools_dir, append_path=True)

tool_dirs = [config.zel_tools_dir, config.llvm_tools_dir]
llvm_config.add_tool_substitutions(["zel-opt", "zel-riscv-encodings", "zel-gen"], tool_dirs)

# End-to-end tests need the RISC-V cross tools and qemu. Elsewhere they are
# reported as unsupported; in CI (CI set in the environment) they must run,
# so a missing tool fails the suite.
missing_tools = []
for tool in ["riscv64-linux-gnu-as", "riscv64-linux-gnu-ld",
             "riscv64-linux-gnu-objdump", "riscv64-linux-gnu-objcopy",
             "riscv64-linux-gnu-nm", "qemu-riscv64"]:
    if shutil.which(tool):
        config.available_features.add(tool)
    else:
        missing_tools.append(tool)
if missing_tools and os.environ.get("CI"):
    lit_config.fatal("CI is set but the end-to-end tests cannot run: missing "
                     + ", ".join(missing_tools))
