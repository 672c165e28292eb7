# Convenience entry points; the README's two commands use these.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps configure build test example self-check clean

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

clean:
	rm -rf $(BUILD)
