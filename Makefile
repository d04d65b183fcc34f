# The two set-up commands of the README. Each installs what is missing, builds, then plays or tests.
PRESET ?= release
JOBS ?= $(shell nproc)
WERROR ?= OFF
# Extra configure arguments, e.g. CI's line-tables-only debug build.
CMAKE_ARGS ?=
# Per-folder batched compilation (cmake/Unity.cmake): quicker from scratch, slower after one edit.
UNITY ?= OFF
BUILD := build/$(PRESET)

.PHONY: deps build play test asan-test fuzz-smoke fuzz-long bench clean

deps:
	bash scripts/install-deps

build: deps
	cmake --preset $(PRESET) -DRUMPUS_WERROR=$(WERROR) -DRUMPUS_UNITY=$(UNITY) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

play: build
	bash scripts/play $(BUILD)/bin/rumpus

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 300

# Unit tests (not the end-to-end or GL tests) under address and undefined-behaviour sanitizers.
asan-test: deps
	cmake --preset asan -DRUMPUS_WERROR=$(WERROR) -DRUMPUS_UNITY=$(UNITY) >/dev/null
	cmake --build build/asan -j $(JOBS) --target test_ioc test_engine test_game
	ctest --test-dir build/asan --output-on-failure -j $(JOBS) --timeout 300 -L '^(ioc|engine|game)$$'

# Every fuzzer for a fixed short time (clang, libFuzzer, address + UB sanitizers).
fuzz-smoke: deps
	RUMPUS_JOBS=$(JOBS) bash scripts/run-fuzzers

# The same for a nightly-style pass: FUZZ_SECONDS per target (an hour unless told otherwise), in the
# optimised fuzz build for more runs per second.
FUZZ_SECONDS ?= 3600
fuzz-long: deps
	RUMPUS_JOBS=$(JOBS) RUMPUS_FUZZ_SECONDS=$(FUZZ_SECONDS) RUMPUS_FUZZ_PRESET=fuzz bash scripts/run-fuzzers

bench: build
	$(BUILD)/bin/rumpus-bench

clean:
	rm -rf build
