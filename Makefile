# The two commands of the README: `make run` and `make test`. Each target
# first installs the Debian packages of its tier (scripts/install-deps.sh).
BUILD      ?= build
JOBS       ?= $(shell nproc)
FUZZ_SECS  ?= 60
DEPS       := bash scripts/install-deps.sh

.PHONY: deps configure build run test fuzz asan crosscheck bench install clean

deps:
	$(DEPS)

configure:
	$(DEPS) build
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	bash scripts/run-gui.sh $(BUILD)

test: configure
	$(DEPS) test
	cmake --build $(BUILD) -j $(JOBS)
	bash scripts/run-tests.sh $(BUILD)

# Sanitizer build of every test (AddressSanitizer + UndefinedBehaviorSanitizer),
# leak detection on; scripts/lsan.supp names the one-time allocations at exit.
asan:
	$(DEPS) asan
	cmake -S . -B build-asan -G Ninja -DKESTROM_SANITIZE=ON -DKESTROM_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 bash scripts/run-tests.sh build-asan

# libFuzzer targets, each run for FUZZ_SECS seconds.
fuzz:
	$(DEPS) fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKESTROM_FUZZ=ON -DKESTROM_TESTS=OFF -DKESTROM_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS)
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECS)

# The checks that need the MinGW cross compiler (the Windows platform file).
crosscheck: configure
	$(DEPS) cross
	cmake --build $(BUILD) -j $(JOBS) --target platform_crosscheck_tests
	ctest --test-dir $(BUILD) -R crosscheck --output-on-failure

bench: build
	bash scripts/run-bench.sh $(BUILD)

# PREFIX=/usr/local (the default) or any folder; see the README.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-asan build-fuzz
