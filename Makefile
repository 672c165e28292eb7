# Convenience entry points; the README's two commands use these.
BUILD ?= build
JOBS ?= $(shell nproc)

SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1

.PHONY: deps configure build test example self-check bench sanitize fuzz fuzz-build clean

deps:
	bash scripts/install-deps

configure: deps
	cmake -G Ninja -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

example: build
	bash scripts/run-example

self-check: build
	bash scripts/run-self-check

# The whole suite in a second build with AddressSanitizer and UBSan. Every
# report aborts the process, so that a test expecting failure (not ...) does
# not pass on a sanitizer report. The false use-after-poison report that the
# uninstrumented LLVM causes at start-up is switched off; the stack is raised
# because instrumented frames are larger and the deepest tests need more
# than 8 MB.
SANITIZE_ENV = ASAN_OPTIONS=allow_user_poisoning=0:abort_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:abort_on_error=1 \
	ASAN_SYMBOLIZER_PATH=$$(llvm-config-22 --bindir)/llvm-symbolizer

sanitize: deps
	cmake -G Ninja -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Release -DZEL_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ulimit -s 262144 && cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

# libFuzzer target built with clang (installed on demand); a timed campaign
# over the seed corpus: make fuzz FUZZ_SECONDS=900 FUZZ_JOBS=4
fuzz-build:
	bash scripts/install-deps fuzz
	cmake -G Ninja -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_C_COMPILER=clang-22 -DCMAKE_CXX_COMPILER=clang++-22 -DZEL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target zel-fuzz

fuzz: fuzz-build
	bash fuzz/run $(FUZZ_BUILD)/bin/zel-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

# Times the generation job against its floor (see bench/run_pipeline.py):
# zel-gen when it is built, otherwise zel-opt without verification.
bench: build
	python3 bench/run_pipeline.py --zel-opt $(BUILD)/bin/zel-opt \
	  $(if $(wildcard $(BUILD)/bin/zel-gen),--driver $(BUILD)/bin/zel-gen) \
	  $(BENCH_ARGS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
