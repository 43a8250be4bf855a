# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

.PHONY: run test build deps sanitize bench fuzz fuzz-smoke clean

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd examples && ../$(BUILD)/vortaniq

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The tests once more with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS="-DVORTANIQ_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

bench: build
	bench/run

# The libFuzzer targets (clang), each for FUZZ_SECONDS with FUZZ_JOBS workers; see fuzz/README.md.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(shell echo $$(( $$(nproc 2>/dev/null || echo 2) / 2 )))
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz

# Each target for about 10 s, as CI runs them.
fuzz-smoke:
	scripts/fuzz-smoke

clean:
	rm -rf build build-sanitize build-fuzz
