# Krelvane: the two commands a new machine needs are `make run` and `make test`.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
EXAMPLE ?= examples/hello.lsp
PREFIX ?= /usr/local

.PHONY: all configure deps programs run install test test-plain test-asan test-stress bench bench-peers fuzz fuzz-keys clean

all: configure
	cmake --build build -j $(JOBS)

configure: deps
	cmake -S . -B build $(CMAKE_FLAGS)

deps:
	@sh scripts/install-deps.sh

# The environment, the runner and their data files, without the tests.
programs: configure
	cmake --build build -j $(JOBS) --target krelvane_programs

run: programs
	build/krelvane $(EXAMPLE)

# The program and its data files go to $(PREFIX)/libexec/krelvane, with a link
# in $(PREFIX)/bin.
install: programs
	cmake --install build --prefix $(PREFIX)

test: test-plain test-asan test-stress

test-plain: all
	cd build && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B build-asan -DKRELVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The golden suite and the interpreter's tests once more with the cell store
# reclaiming at every opportunity and poisoning what it releases.
test-stress: deps
	cmake -S . -B build-stress -DKRELVANE_STRESS=ON -DKRELVANE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)
	cmake --build build-stress -j $(JOBS) --target krelvane-run golden_check interp_tests library_tests run_tests
	cd build-stress && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) -E '_NOT_BUILT$$|^fuzz_'

bench: all
	@for b in build/bench-*; do [ -x "$$b" ] && "$$b"; done

# Ours against other Lisps, same programs, one table (see docs/benchmarks.md).
bench-peers: all
	sh bench/peers/run.sh --runner build/krelvane-run $(BENCH_PEERS_FLAGS)

# libFuzzer targets built with clang in build-fuzz, then the key storm in
# build-asan (see docs/fuzzing.md).
FUZZ_SECONDS ?= 60
STORM_SEED ?= 15
STORM_EVENTS ?= 200000
fuzz: deps
	sh tests/fuzz/run-fuzzers.sh $(FUZZ_SECONDS)
	$(MAKE) fuzz-keys

fuzz-keys: deps
	sh tests/fuzz/run-key-storm.sh $(STORM_SEED) $(STORM_EVENTS)

clean:
	rm -rf build build-asan build-stress
