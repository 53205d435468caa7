# SPDX-License-Identifier: GPL-3.0-or-later
# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WINDOWS_BUILD ?= build-windows
FUZZ_BUILD ?= build-fuzz
# How long `make fuzz` runs each fuzz target, in seconds.
FUZZ_SECONDS ?= 180
JOBS       ?= $(shell nproc)

.PHONY: all setup build windows test test-asan test-windows run bench bench-windows package fuzz clean

all: build

setup:
	@scripts/setup

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build test-asan test-windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The core and the command-line tool once more under AddressSanitizer and UBSan.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFULI_SANITIZE=ON \
	      -DFULI_BUILD_APP=OFF -DFULI_BUILD_BENCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Windows programs, cross-built with MinGW-w64, and their installers.
$(WINDOWS_BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_BUILD_TYPE=Release \
	      -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	      -DFULI_LINUX_BUILD=$(abspath $(BUILD))

windows: setup $(WINDOWS_BUILD)/CMakeCache.txt
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows programs' tests under Wine; they hold fuli-sim.exe to the Linux one.
test-windows: build windows
	ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

run: build
	@scripts/run $(BUILD)

bench: build
	$(BUILD)/bench/fuli-bench
	bench/end_to_end.sh $(BUILD)
	bench/chart_cli.sh $(BUILD)

# fuli-sim.exe under Wine beside the Linux fuli-sim.
bench-windows: build windows
	bench/windows_cli.sh $(BUILD) $(WINDOWS_BUILD)

# The fuzz targets of fuzz/ under libFuzzer, built with clang, AddressSanitizer
# and UBSan, each for FUZZ_SECONDS; fuzz/run.sh says where findings go.
fuzz: setup
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFULI_FUZZ=ON \
	      -DFULI_SANITIZE=ON -DFULI_BUILD_APP=OFF -DFULI_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_text_engine fuzz_number_forms
	fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_BUILD) $(FUZZ_BUILD)
