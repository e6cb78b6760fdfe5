# The two commands of the README: `make demo` and `make test`.
PACKAGES := cmake ninja-build g++ clang libclang-rt-14-dev binutils libgtest-dev libgmock-dev \
            libbenchmark-dev libxml2-dev libxml2-utils time valgrind
JOBS ?= $(shell nproc)
VMK_MAP := build/default/bin/vmk-map
# `make fuzz`: seconds per target, and processes per target (default: the
# machine's cores shared among the targets); FUZZ_TARGETS=... runs only those.
FUZZ_SECONDS ?= 300
FUZZ_FORKS ?=
FUZZ_TARGETS ?=

.PHONY: deps demo test build build-asan build-fuzz memcheck fuzz bench clean

# Installs what a fresh Debian machine lacks (as root), or says what to run.
deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    DEBIAN_FRONTEND=noninteractive apt-get update -q && \
	    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $$missing; \
	  else \
	    echo "missing packages; run: sudo apt-get install -y$$missing"; exit 1; \
	  fi; \
	fi

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

demo: build
	@for f in examples/*.xml; do \
	  case $$f in *stored*) continue;; esac; \
	  args=$$(sed -n 's/^<?vmk-map \(.*\)?>$$/\1/p' $$f | head -n 1); \
	  echo "== vmk-map $$args $$f"; \
	  $(VMK_MAP) $$args $$f || true; \
	  echo; \
	done

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

# ctest runs each test in a process of its own; one whole run of the tests
# in a random order catches a test that reads what another left behind (the
# seed it prints reproduces the order).
test: build build-asan build-fuzz
	ctest --preset default
	build/default/bin/ymap_tests --gtest_shuffle
	ctest --preset asan
	$(MAKE) --no-print-directory memcheck
	fuzz/run.sh 20 1

# The host on every example under valgrind: memory errors and definite
# leaks fail the run (a nonzero status of the plug-in does not).
memcheck: build
	@fail=0; for f in examples/*.xml; do \
	  case $$f in *stored*) continue;; esac; \
	  args=$$(sed -n 's/^<?vmk-map \(.*\)?>$$/\1/p' $$f | head -n 1); \
	  valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=definite \
	    --errors-for-leak-kinds=definite $(VMK_MAP) $$args $$f >/dev/null 2>build/memcheck.log; \
	  rc=$$?; \
	  if [ $$rc -eq 99 ] || [ $$rc -ge 128 ]; then \
	    echo "memcheck: $$f: FAILED"; cat build/memcheck.log; fail=1; \
	  else echo "memcheck: $$f: clean"; fi; \
	done; exit $$fail

fuzz: build-fuzz
	FUZZ_TARGETS="$(FUZZ_TARGETS)" fuzz/run.sh $(FUZZ_SECONDS) $(FUZZ_FORKS)

# Every bench program, then the whole host against xmllint (BENCH_ENTRIES,
# BENCH_RUNS).
BENCH_ENTRIES ?= 100000
BENCH_RUNS ?= 5
bench: build
	@for b in build/default/bin/bench_*; do [ -x $$b ] && $$b; done
	bench/whole_process.sh $(BENCH_ENTRIES) $(BENCH_RUNS)

clean:
	rm -rf build
