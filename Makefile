# The two commands of the README: `make run` and `make test`; `make install` and `make package`
# put the program on the machine.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build deps sanitize bench bench-shapes lint format install package fuzz fuzz-smoke clean \
	windows windows-configure test-windows package-windows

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

# Peak memory and speed for every shape of Gerber file (CR LF, LF alone, no line end, ...).
bench-shapes: build
	bench/run-shapes

# What CI enforces beyond the tests: the repository's format, and the checks of .clang-tidy.
SOURCES = $(shell find src tests bench fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null)
# The Windows side of the platform layer is checked against the Windows build's compile
# commands, once `make windows` has made them.
CLANG_TIDY = $(shell command -v clang-tidy-19 || echo clang-tidy)
WINDOWS_SOURCES = $(wildcard src/platform/windows_*.cpp)
lint: build
	@scripts/install-deps lint
	clang-format --dry-run -Werror $(SOURCES)
	$(CLANG_TIDY) -p $(BUILD) --quiet $(filter-out $(WINDOWS_SOURCES),$(wildcard src/*/*.cpp)) src/main.cpp
	@if [ -f $(WINDOWS_BUILD)/compile_commands.json ]; then \
	  echo $(CLANG_TIDY) -p $(WINDOWS_BUILD) --extra-arg=--target=x86_64-w64-mingw32 ...; \
	  $(CLANG_TIDY) -p $(WINDOWS_BUILD) --quiet --extra-arg=--target=x86_64-w64-mingw32 \
	    $(WINDOWS_SOURCES); \
	fi

format:
	clang-format -i $(SOURCES)

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, build/vortaniq_<version>_<architecture>.deb (install it with
# `apt-get install ./build/vortaniq_*.deb`).
package:
	@scripts/install-deps package
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && cpack -G DEB

# The Windows program, build-windows/vortaniq.exe, cross-compiled with MinGW-w64: one static
# executable that needs no DLL beside it.
WINDOWS_BUILD ?= build-windows
windows-configure:
	@scripts/install-deps windows
	@scripts/windows-deps $(WINDOWS_BUILD)/deps
	@cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/windows_x64_toolchain.cmake \
	  -DVORTANIQ_WINDOWS_DEPS=$(abspath $(WINDOWS_BUILD)/deps) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

windows: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target vortaniq

# The unit tests cross-compiled and run under Wine, then the case folders against vortaniq.exe
# (scripts/test-windows; the Linux build runs the case folders).
test-windows: windows-configure build
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	scripts/test-windows $(WINDOWS_BUILD) $(BUILD) $(JOBS)

# The Windows package, build-windows/vortaniq-<version>-windows-x64.zip.
package-windows: windows
	cd $(WINDOWS_BUILD) && cpack -G ZIP

# The libFuzzer targets (clang), each for FUZZ_SECONDS with FUZZ_JOBS workers; see fuzz/README.md.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(shell echo $$(( $$(nproc 2>/dev/null || echo 2) / 2 )))
fuzz:
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz

# Each target for about 10 s, as CI runs them.
fuzz-smoke:
	scripts/fuzz-smoke

clean:
	rm -rf build build-sanitize build-fuzz $(WINDOWS_BUILD)
