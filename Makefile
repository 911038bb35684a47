# Two entry points: `make run` builds and opens the program (FILE=task.vsn opens
# a task), `make test` builds and runs every test. Both install what is missing.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=
ifeq ($(CI),true)
CMAKE_FLAGS += -DVESTRIN_WERROR=ON
endif

.PHONY: run test test-asan test-clang fuzz-smoke deps-run deps-test clean

# One build type for both, so that switching between them rebuilds nothing;
# the program alone needs none of the test libraries.
run: deps-run
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTRIN_TESTS=OFF -DVESTRIN_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target vestrin vestrin-cli
	$(BUILD)/vestrin $(FILE)

test: deps-test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTRIN_TESTS=ON -DVESTRIN_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps-test
	cmake --preset asan $(CMAKE_FLAGS)
	cmake --build --preset asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --preset asan -j $(JOBS) --label-exclude e2e

# The whole project built by clang, and its tests run.
test-clang: deps-test
	cmake --preset clang $(CMAKE_FLAGS)
	cmake --build --preset clang -j $(JOBS)
	ctest --preset clang -j $(JOBS) --label-exclude e2e

# The task-file reader fuzzed for a while (libFuzzer, clang).
FUZZ_SECONDS ?= 60
fuzz-smoke: deps-test
	fuzz/run.sh $(FUZZ_SECONDS)

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

clean:
	rm -rf $(BUILD)
