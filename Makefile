# Convenience entry points; the README's two commands use these.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test example self-check bench clean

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

# Times the generation job against its floor (see bench/run_pipeline.py):
# zel-gen when it is built, otherwise zel-opt without verification.
bench: build
	python3 bench/run_pipeline.py --zel-opt $(BUILD)/bin/zel-opt \
	  $(if $(wildcard $(BUILD)/bin/zel-gen),--driver $(BUILD)/bin/zel-gen) \
	  $(BENCH_ARGS)

clean:
	rm -rf $(BUILD)
