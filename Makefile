# Thin wrapper around CMake; every target installs missing packages first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: all build play test bench deps clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	$(BUILD_DIR)/torvex

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/torvex --bench

clean:
	rm -rf $(BUILD_DIR)
