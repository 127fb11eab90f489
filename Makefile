# The two commands of the README, and the rest of the project's chores.
#   make run [WORLD=demo|example|room]   set up, build, run on a bundled world
#   make test                            set up, build, run every test
BUILD ?= build
WORLD ?= demo
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DTRIMAZE_WERROR=ON
endif

.PHONY: all setup build run test test-asan bench clean

all: build

setup:
	@bash scripts/setup.sh

build: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	@test -f worlds/$(WORLD)/world.txt || { echo "no bundled world worlds/$(WORLD)/world.txt" >&2; exit 2; }
	cd worlds/$(WORLD) && $(CURDIR)/$(BUILD)/app/trimaze

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	@cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTRIMAZE_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-asan -j$(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-bench build-fuzz build-web

# Benchmarks, in a release build of their own; not part of make test.
bench: setup
	@cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTRIMAZE_BENCH=ON -DTRIMAZE_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-bench -j$(JOBS) --target trimaze_bench
	build-bench/bench/trimaze_bench
