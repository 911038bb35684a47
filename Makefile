# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
# Two entry points: `make run` builds and opens the program (FILE=task.vsn opens
# a task), `make test` builds and runs every test. Both install what is missing.
# Each builds by a preset of CMakePresets.json: dev into build/, or with
# CI=true the same with warnings as errors (ci, ci-asan, ci-clang) into trees
# of their own, so that switching between them rebuilds nothing.
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
DEV := ci
CI_PREFIX := ci-
BUILD := build-ci
else
DEV := dev
CI_PREFIX :=
BUILD := build
endif

.PHONY: run test bench test-asan test-clang format-check tidy fuzz-smoke package test-package dist web serve-web \
        test-web web-tests deps-run deps-package deps-test deps-web deps-bench clean

# The program alone needs none of the test libraries.
run: deps-run
	cmake --preset $(DEV) -DVESTRIN_TESTS=OFF -DVESTRIN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build --preset $(DEV) -j $(JOBS) --target vestrin vestrin-cli
	$(BUILD)/vestrin $(FILE)

test: deps-test
	cmake --preset $(DEV) $(CMAKE_FLAGS)
	cmake --build --preset $(DEV) -j $(JOBS)
	ctest --preset $(DEV) -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps-test
	cmake --preset $(CI_PREFIX)asan $(CMAKE_FLAGS)
	cmake --build --preset $(CI_PREFIX)asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --preset $(CI_PREFIX)asan -j $(JOBS) --label-exclude 'e2e|browser'

# The whole project built by clang, and its tests run.
test-clang: deps-test
	cmake --preset $(CI_PREFIX)clang $(CMAKE_FLAGS)
	cmake --build --preset $(CI_PREFIX)clang -j $(JOBS)
	ctest --preset $(CI_PREFIX)clang -j $(JOBS) --label-exclude 'e2e|browser'

# Every C++ file as .clang-format lays it out.
format-check: deps-test
	scripts/check-format.sh

# clang-tidy with the checks of .clang-tidy over the sources of the programs
# (the tests are held by the compilers' warnings alone), by the compile
# commands of the clang build, which is built first for its generated files.
TIDY_BUILD := build-$(CI_PREFIX)clang
TIDY_ROOMS := bench|cli|files|fuzz|i18n|loader|methods|optimality|platform|report|screen|shell|table|tools
tidy: deps-test
	cmake --preset $(CI_PREFIX)clang $(CMAKE_FLAGS)
	cmake --build --preset $(CI_PREFIX)clang -j $(JOBS)
	run-clang-tidy-14 -quiet -j $(JOBS) -p $(TIDY_BUILD) '^$(CURDIR)/($(TIDY_ROOMS))/' > $(TIDY_BUILD)/tidy.log 2>&1 \
	  || { grep -E '(warning|error):' $(TIDY_BUILD)/tidy.log | sort -u; \
	       grep -qE '(warning|error):' $(TIDY_BUILD)/tidy.log || tail -n 20 $(TIDY_BUILD)/tidy.log; exit 1; }
	@echo "tidy: no finding (.clang-tidy)"

# The task-file reader, the CSV importer, the network reader, the practice's
# answers and the page's calls fuzzed for a while, the time split between them (libFuzzer, clang).
FUZZ_SECONDS ?= 60
fuzz-smoke: deps-test
	fuzz/run.sh $(FUZZ_SECONDS)

# The Debian packages vestrin and vestrin-cli, built from debian/ by
# dpkg-buildpackage as a distribution builds them (debhelper's CMake build,
# Debian's build flags with hardening), in a copy of the tree under
# build-package/ so that nothing is written beside the checkout; the .debs go
# to dist/. CI asks for -Werror there too, by VESTRIN_WERROR (debian/rules).
PKG_BUILD ?= build-package
PKG_WERROR := $(if $(filter true,$(CI)),VESTRIN_WERROR=ON)
package: deps-package
	JOBS=$(JOBS) $(PKG_WERROR) packaging/build-deb.sh $(PKG_BUILD)/binary binary
	mkdir -p dist
	rm -f dist/*.deb
	cp $(PKG_BUILD)/binary/vestrin_*.deb $(PKG_BUILD)/binary/vestrin-cli_*.deb dist/

# The packages checked: the source package built too, in a folder of another
# name, with the same .debs; lintian; both installed by apt and tested as
# installed (debian/tests), then purged.
# The second build skips the tests (nocheck), which must not change a byte.
test-package: package deps-test
	JOBS=$(JOBS) $(PKG_WERROR) DEB_BUILD_OPTIONS=nocheck \
	  packaging/build-deb.sh $(PKG_BUILD)/source-and-binary source >$(PKG_BUILD)/nocheck.log 2>&1 \
	  || { tail -n 40 $(PKG_BUILD)/nocheck.log; exit 1; }
	JOBS=$(JOBS) tests/package/test_package.sh dist $(PKG_BUILD)/source-and-binary $(PKG_BUILD)

# The upstream tarball of HEAD's committed files, without debian/.
dist:
	@mkdir -p dist
	packaging/dist.sh dist/vestrin-$$(sed -n 's/^project(vestrin VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt).tar.xz

# The program as a web page in dist/web (index.html, vestrin.js, vestrin.wasm),
# built by Debian's Emscripten. Its JavaScript optimizer finds Debian's acorn
# only through NODE_PATH.
PORT ?= 8000
EMSDK_ENV = NODE_PATH=/usr/share/nodejs
web: deps-web
	$(EMSDK_ENV) cmake --preset $(CI_PREFIX)web $(CMAKE_FLAGS)
	$(EMSDK_ENV) cmake --build --preset $(CI_PREFIX)web -j $(JOBS)

serve-web: web
	@echo "VESTRIN at http://127.0.0.1:$(PORT)/"
	python3 -m http.server $(PORT) --bind 127.0.0.1 --directory dist/web

# The page in headless Chromium against the headless host's pictures and files;
# outside CI a machine without Emscripten or Chromium skips it with the reason.
test-web: deps-test
	@if ! scripts/install-deps.sh web || ! command -v emcc >/dev/null || ! command -v chromium >/dev/null; then \
	  if [ "$(CI)" = true ]; then echo "CI runs the web tests: emcc and chromium are needed"; exit 1; fi; \
	  echo "test-web skipped: emcc or chromium is missing"; exit 0; \
	fi; $(MAKE) --no-print-directory web-tests

web-tests: web
	cmake --preset $(DEV) $(CMAKE_FLAGS)
	cmake --build --preset $(DEV) -j $(JOBS) --target vestrin_replay vestrin-cli
	cd tests/web && npm ci --ignore-scripts --no-audit --no-fund
	VESTRIN_REPLAY=$(abspath $(BUILD))/vestrin_replay VESTRIN_WEB_DIST=$(abspath dist/web) \
	  VESTRIN_TEST_ARTIFACTS=$(abspath $(BUILD))/test-artifacts/web CHROMIUM=$$(command -v chromium) \
	  node --test tests/web/

deps-run:
	@scripts/install-deps.sh run

deps-package:
	@scripts/install-deps.sh package

deps-test:
	@scripts/install-deps.sh test

deps-web:
	@scripts/install-deps.sh web

deps-bench:
	@scripts/install-deps.sh bench

# Each figure beside its peer's (glpsol, networkx, SciPy, LEMON) with the
# ratio, the machine and the date: a release build with the shared runtime,
# as the packages are built, timed by bench/side_by_side.py.
bench: deps-bench
	cmake --preset release $(CMAKE_FLAGS)
	cmake --build --preset release -j $(JOBS) --target vestrin-cli vestrin_bench
	/usr/bin/python3 bench/side_by_side.py --cli build-release/cli/vestrin-cli --bench build-release/vestrin_bench

clean:
	rm -rf build build-ci build-asan build-ci-asan build-clang build-ci-clang build-fuzz $(PKG_BUILD) \
	  build-web build-ci-web dist
