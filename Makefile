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

.PHONY: run test test-asan test-clang format-check tidy fuzz-smoke package test-package web serve-web \
        test-web web-tests deps-run deps-package deps-test deps-web clean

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
	  ctest --preset $(CI_PREFIX)asan -j $(JOBS) --label-exclude e2e

# The whole project built by clang, and its tests run.
test-clang: deps-test
	cmake --preset $(CI_PREFIX)clang $(CMAKE_FLAGS)
	cmake --build --preset $(CI_PREFIX)clang -j $(JOBS)
	ctest --preset $(CI_PREFIX)clang -j $(JOBS) --label-exclude e2e

# The files of scripts/formatted-files.txt as .clang-format lays them out.
format-check: deps-test
	scripts/check-format.sh

# clang-tidy with the checks of .clang-tidy over the sources of the programs
# (the tests are held by the compilers' warnings alone), by the compile
# commands of the clang build, which is built first for its generated files.
TIDY_BUILD := build-$(CI_PREFIX)clang
TIDY_ROOMS := bench|cli|files|fuzz|i18n|methods|optimality|platform|screen|shell|table|tools
tidy: deps-test
	cmake --preset $(CI_PREFIX)clang $(CMAKE_FLAGS)
	cmake --build --preset $(CI_PREFIX)clang -j $(JOBS)
	run-clang-tidy-14 -quiet -j $(JOBS) -p $(TIDY_BUILD) '^$(CURDIR)/($(TIDY_ROOMS))/' > $(TIDY_BUILD)/tidy.log 2>&1 \
	  || { grep -E '(warning|error):' $(TIDY_BUILD)/tidy.log | sort -u; \
	       grep -qE '(warning|error):' $(TIDY_BUILD)/tidy.log || tail -n 20 $(TIDY_BUILD)/tidy.log; exit 1; }
	@echo "tidy: no finding (.clang-tidy)"

# The task-file reader and the CSV importer fuzzed for a while, the time split
# between them (libFuzzer, clang).
FUZZ_SECONDS ?= 60
fuzz-smoke: deps-test
	fuzz/run.sh $(FUZZ_SECONDS)

# The Debian package dist/vestrin_VERSION_ARCH.deb (CPack over the install
# rules), built in a tree of its own with Debian's build flags (hardening), as
# Debian builds its packages; the tests are not built there. Being Debian's
# flags, they come from no preset, so CI asks for -Werror here itself.
PKG_BUILD ?= build-package
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps-package
	cmake -S . -B $(PKG_BUILD) -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
	  -DVESTRIN_TESTS=OFF -DVESTRIN_BENCH=OFF $(if $(CI_PREFIX),-DVESTRIN_WERROR=ON) $(CMAKE_FLAGS) \
	  -DCMAKE_C_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CFLAGS)" \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(PKG_BUILD) -j $(JOBS) --target vestrin vestrin-cli vestrin_docs
	rm -rf $(PKG_BUILD)/package
	cd $(PKG_BUILD) && cpack -G DEB
	mkdir -p dist
	rm -f dist/vestrin_*.deb
	cp $(PKG_BUILD)/package/vestrin_*.deb dist/

# The package checked: lintian, the metainfo and desktop entry, installed into
# a throw-away root and removed again.
test-package: package deps-test
	tests/package/test_package.sh dist/vestrin_*.deb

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
	cmake --build --preset $(DEV) -j $(JOBS) --target vestrin_replay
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

clean:
	rm -rf build build-ci build-asan build-ci-asan build-clang build-ci-clang build-fuzz $(PKG_BUILD) \
	  build-web build-ci-web dist
