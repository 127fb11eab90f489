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

.PHONY: help performance web-latency web-profile gallery page-pictures all build run test test-asan bench latency fuzz lint setup-web web serve-web test-web install uninstall package test-package clean

all: build ## the same as make build

# Every target with its line, taken from the "##" after each target.
help: ## this list
	@grep -E '^[a-z-]+:.*## ' $(firstword $(MAKEFILE_LIST)) | sed -E 's/^([a-z-]+):.*## /\1\t/' | \
	  awk -F'\t' '{ printf "  make %-13s %s\n", $$1, $$2 }'

# Configures quietly with Ninja (a folder configured by another generator is
# made anew) and builds; $(1) is the folder, $(2) more CMake flags, $(3) the
# targets to build when not all of them.
define configure_and_build
	@if [ -f $(1)/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(1)/CMakeCache.txt; then rm -rf $(1); fi
	@cmake -S . -B $(1) -G Ninja $(2) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(1) -j$(JOBS) $(if $(3),--target $(3))
endef

# What building and running need, and no more; the targets below add theirs.
NEEDS = run
build: ## install what building needs, and build trimaze and trimaze-tool in build/
	@bash scripts/setup.sh $(NEEDS)
	$(call configure_and_build,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

# Only the program is built: the tests and the tool wait for make test.
run: ## set up, build trimaze alone, run it on a bundled world (WORLD=demo, example or room)
	@test -f worlds/$(WORLD)/world.txt || { echo "no bundled world \"$(WORLD)\"; the bundled worlds are:" \
	  $$(ls worlds) >&2; exit 2; }
	@bash scripts/setup.sh run
	$(call configure_and_build,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo,trimaze)
	cd worlds/$(WORLD) && $(CURDIR)/$(BUILD)/app/trimaze

test: NEEDS = run test
test: build ## set up, build, run every test
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Every test again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: ## every test again under AddressSanitizer and UndefinedBehaviorSanitizer
	@bash scripts/setup.sh run test
	$(call configure_and_build,build-asan,-DCMAKE_BUILD_TYPE=Debug -DTRIMAZE_SANITIZE=ON)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j$(JOBS)

clean: ## remove every build folder
	rm -rf $(BUILD) build-asan build-bench build-fuzz build-web build-web-profile build-release

# The gallery of shrunk worlds and its pictures, made anew (scripts/gallery.sh).
gallery: build ## the gallery of shrunk worlds and the README's pictures, made anew
	bash scripts/gallery.sh $(BUILD)/tools/trimaze-tool

# The README's pictures of the page, taken in Chromium (web/test/page_pictures.mjs).
page-pictures: web ## the README's pictures of the page, taken anew in Chromium
	@cd web/test && npm ci --no-audit --no-fund --silent
	node web/test/page_pictures.mjs build-web/site docs

# Benchmarks, in a release build of their own; not part of make test. Each
# is repeated and its median kept, in build-bench/*.json as well; then
# trimaze-tool bench of every bundled world and the capacity maze, the
# check's start against a C program among its figures.
BENCH_REPETITIONS ?= 3
bench: ## the benchmarks, in a release build of their own, their figures also in build-bench/*.json
	@bash scripts/setup.sh run bench
	$(call configure_and_build,build-bench,-DCMAKE_BUILD_TYPE=Release -DTRIMAZE_BENCH=ON -DTRIMAZE_TESTS=OFF)
	build-bench/bench/trimaze_bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=true \
	  --benchmark_out=build-bench/trimaze_bench.json --benchmark_out_format=json
	@rm -f build-bench/cgal_bench.json
	@if [ -x build-bench/bench/cgal_bench ]; then \
	  build-bench/bench/cgal_bench --benchmark_out=build-bench/cgal_bench.json --benchmark_out_format=json; \
	 else echo "bench: install libcgal-dev for the sweep against CGAL's visibility"; fi
	python3 scripts/world_bench.py build-bench

# docs/performance.md and the README's performance section, written from
# the figures of one make bench run.
performance: bench ## make bench, then docs/performance.md and the README's figures from its run
	python3 scripts/performance.py build-bench docs/performance.md README.md

# Start to first frame, key to frame, memory and idle CPU of the release
# build on a private X display (nothing else may run on it).
latency: ## key to frame, start, memory and idle CPU of the window on a private X display
	@bash scripts/setup.sh run bench
	$(call configure_and_build,build-bench,-DCMAKE_BUILD_TYPE=Release -DTRIMAZE_BENCH=ON -DTRIMAZE_TESTS=OFF)
	bash scripts/latency.sh build-bench

# Every fuzz target on its seed corpus (obj_fuzz's OBJ floors are in
# fuzz/obj-corpus, the worlds in fuzz/corpus), FUZZ_SECONDS each; new inputs they
# find go to build-fuzz/corpus-TARGET, a crash or a slow unit to
# build-fuzz/TARGET-crash-* (or -timeout-*). A unit slower than FUZZ_TIMEOUT
# seconds fails: the slowest legitimate unit of any target, measured
# under the sanitizers on the whole corpus, takes well under a second.
FUZZ_SECONDS ?= 60
FUZZ_TIMEOUT ?= 10
FUZZ_TARGETS = world_fuzz truth_fuzz obj_fuzz
fuzz: ## every fuzz target for FUZZ_SECONDS each (default 60)
	@bash scripts/setup.sh run fuzz
	@if [ -f build-fuzz/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build-fuzz/CMakeCache.txt; then rm -rf build-fuzz; fi
	@CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRIMAZE_FUZZ=ON \
	  -DTRIMAZE_DESKTOP=OFF -DTRIMAZE_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j$(JOBS) --target $(FUZZ_TARGETS)
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus-$$target; \
	  seeds=fuzz/corpus; [ $$target = obj_fuzz ] && seeds=fuzz/obj-corpus; \
	  echo "fuzz: $$target for $(FUZZ_SECONDS) s"; \
	  build-fuzz/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) -timeout=$(FUZZ_TIMEOUT) -max_len=4096 \
	    -artifact_prefix=build-fuzz/$$target- -print_final_stats=1 build-fuzz/corpus-$$target $$seeds || exit 1; \
	done

# Static analysis and formatting, over every source file git knows. The fuzz
# target is not in the desktop build's compile commands, so it gets its flags
# here; the web backends need emscripten's own headers and are left to em++,
# and the CGAL and X latency benchmarks (the probe, its bare SDL window and
# the window that only presents) are built only with make bench.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
lint: NEEDS = run test lint
lint: build ## clang-tidy, cppcheck and the clang-format check
	@echo "clang-tidy..."
	@{ git ls-files '*.cpp' | grep -v -e '^fuzz/' -e 'platform/web/' -e 'bench/cgal_bench' -e 'bench/frame_latency' -e 'bench/sdl_floor' -e 'bench/present_replay' | xargs -P$(JOBS) -n4 clang-tidy -p $(BUILD) --quiet --extra-arg=-Wno-unknown-warning-option; \
	   clang-tidy --quiet fuzz/world_fuzz.cpp fuzz/truth_fuzz.cpp fuzz/obj_fuzz.cpp -- -std=c++20 -I.; } 2>&1 \
	  | grep -E "(warning|error):" | sort -u > $(BUILD)/clang-tidy.log; \
	  if [ -s $(BUILD)/clang-tidy.log ]; then cat $(BUILD)/clang-tidy.log; exit 1; fi
	@echo "cppcheck..."
	@cppcheck --enable=warning,performance,portability --std=c++20 --library=googletest --error-exitcode=1 \
	  --inline-suppr --quiet -I . --suppress=missingIncludeSystem -i platform/web/web_screen.cpp -i platform/web/web_explorer_screen.cpp \
	  cli world files canvas formats meshes mesh_io view visibility app explorer platform tool_words commands tools bench tests fuzz
	@echo "layers..."
	@python3 scripts/check_layers.py
	@echo "clang-format..."
	@clang-format --dry-run --Werror $(SOURCES)

# The browser build: the same program with the page's canvas and keys.
WEB_ENV = NODE_PATH=/usr/share/nodejs
setup-web: ## install what the browser build needs
	@bash scripts/setup.sh web

web: setup-web ## the browser build, in build-web/site
	@if [ -f build-web/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build-web/CMakeCache.txt; then rm -rf build-web; fi
	@$(WEB_ENV) emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build build-web -j$(JOBS)
	@echo "built build-web/site"

PORT ?= 8000
serve-web: web ## serve the browser build on 127.0.0.1:PORT (default 8000)
	@echo "trimaze in the browser: http://127.0.0.1:$(PORT)/"
	python3 -m http.server $(PORT) --bind 127.0.0.1 --directory build-web/site

# The page in Debian's Chromium, compared with the desktop build's frames, then as a
# newcomer meets it.
test-web: NEEDS = run test
test-web: web build ## the page in Chromium: against the desktop build's frames, and as a newcomer meets it
	@cd web/test && npm ci --no-audit --no-fund --silent
	node web/test/web.test.mjs build-web/site $(BUILD)/tools/trimaze-tool worlds
	node web/test/first_steps.test.mjs build-web/site $(BUILD)/tools/trimaze-tool worlds

# A key's way to its drawn frame in headless Chromium, per bundled world,
# against a bare page that draws two pixels a key, in one run.
web-latency: web ## key to drawn frame on the page, against a bare page's, in headless Chromium
	@cd web/test && npm ci --no-audit --no-fund --silent
	cd web/test && node ../../bench/web/latency.mjs ../../build-web/site ../../bench/web/floor.html

# The page built again in build-web-profile with its function names kept
# (wasm and glue), and its own work per key, from Chromium's profiler,
# against the bare page's, with where the time goes.
web-profile: setup-web ## the page with its function names kept, and its own work per key against a bare page's
	@if [ -f build-web-profile/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$$' build-web-profile/CMakeCache.txt; then rm -rf build-web-profile; fi
	@$(WEB_ENV) emcmake cmake -S . -B build-web-profile -G Ninja -DCMAKE_BUILD_TYPE=Release -DTRIMAZE_WEB_PROFILE=ON $(CMAKE_FLAGS) >/dev/null
	@$(WEB_ENV) cmake --build build-web-profile -j$(JOBS)
	@cd web/test && npm ci --no-audit --no-fund --silent
	cd web/test && node ../../bench/web/work.mjs ../../build-web-profile/site ../../bench/web/floor.html

# trimaze and trimaze-tool into PREFIX/bin, stripped, with the bundled
# worlds, manual pages, completions, a desktop entry and icons (under
# DESTDIR, when given, as a staged install); uninstall removes what the
# last install put in place, the folders it made included.
PREFIX ?= /usr/local
install: NEEDS = run package
install: CMAKE_FLAGS += -DCMAKE_INSTALL_PREFIX=$(PREFIX)
install: build ## both programs, worlds, manual pages, completions, desktop entry under PREFIX (default /usr/local)
	@bash scripts/installed.sh install $(BUILD) $(PREFIX)

uninstall: ## remove what make install put in place, and the folders it made
	@bash scripts/installed.sh uninstall $(BUILD)

# A Debian package of a release build for /usr, made by CPack, as
# build-release/trimaze_VERSION_ARCH.deb.
package: ## a Debian package, build-release/trimaze_VERSION_ARCH.deb
	@bash scripts/setup.sh run package
	$(call configure_and_build,build-release,-DCMAKE_BUILD_TYPE=Release -DTRIMAZE_TESTS=OFF -DTRIMAZE_HARDEN=ON -DCMAKE_INSTALL_PREFIX=/usr)
	@cd build-release && cpack -G DEB >/dev/null
	@ls build-release/trimaze_*.deb

# The package installed as a user installs it, tried, and removed again.
test-package: package build ## the package checked by lintian, installed, tried and removed
	@bash scripts/test-package.sh build-release $(BUILD)
