# The two commands of the README: `make demo` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD_TYPE ?= RelWithDebInfo
CMAKE_GEN := -G Ninja
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
           UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
TSAN_ENV := TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The layout check (scripts/check-format) runs first in `make test`; CHECK_FORMAT=0 skips it.
CHECK_FORMAT ?= 1

.PHONY: all deps build demo test check-format test-normal test-asan test-tsan bench fuzz clean

all: build

deps:
	@scripts/install-deps

build/build.ninja:
	cmake -S . -B build $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DKDV_WERROR=ON -DKDV_FULL_DEBUG_INFO=OFF

build: deps build/build.ninja
	cmake --build build -j $(JOBS)

demo: build
	scripts/run-demo

test: deps
	@if [ "$(CHECK_FORMAT)" = 1 ]; then scripts/check-format; fi
	$(MAKE) test-normal
	$(MAKE) test-asan
	$(MAKE) test-tsan

check-format: deps
	scripts/check-format

test-normal: build
	cd build && ctest --output-on-failure -j $(JOBS) --timeout 300

build-asan/build.ninja:
	cmake -S . -B build-asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKDV_SANITIZE=address -DKDV_WERROR=ON

test-asan: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	cd build-asan && $(SAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

build-tsan/build.ninja:
	cmake -S . -B build-tsan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DKDV_SANITIZE=thread -DKDV_WERROR=ON

test-tsan: deps build-tsan/build.ninja
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && $(TSAN_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

build-bench/build.ninja:
	cmake -S . -B build-bench $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DKDV_BENCH=ON -DKDV_TESTS=OFF

bench: deps build-bench/build.ninja
	cmake --build build-bench -j $(JOBS)
	scripts/run-bench build-bench

build-fuzz/build.ninja:
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKDV_FUZZ=ON -DKDV_TESTS=OFF

fuzz: deps build-fuzz/build.ninja
	cmake --build build-fuzz -j $(JOBS)
	scripts/run-fuzz build-fuzz

clean:
	rm -rf build build-asan build-tsan build-bench build-fuzz
