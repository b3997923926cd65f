# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
JOBS       ?= $(shell nproc)
FUZZ_SECS  ?= 60

.PHONY: deps configure build run test fuzz asan bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-gui.sh $(BUILD)

test: build
	bash scripts/run-tests.sh $(BUILD)

# Sanitizer build of every test (AddressSanitizer + UndefinedBehaviorSanitizer),
# leak detection on; scripts/lsan.supp names the one-time allocations at exit.
asan: deps
	cmake -S . -B build-asan -G Ninja -DKESTROM_SANITIZE=ON -DKESTROM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 bash scripts/run-tests.sh build-asan

# libFuzzer targets, each run for FUZZ_SECS seconds.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKESTROM_FUZZ=ON -DKESTROM_TESTS=OFF -DKESTROM_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECS)

bench: build
	bash scripts/run-bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
