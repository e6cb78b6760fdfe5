# The two commands of the README: `make demo` and `make test`.
PACKAGES := cmake ninja-build g++ clang libgtest-dev libgmock-dev libbenchmark-dev libxml2-dev valgrind
JOBS ?= $(shell nproc)
VMK_MAP := build/default/bin/vmk-map

.PHONY: deps demo test build build-asan bench clean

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

test: build build-asan
	ctest --preset default
	ctest --preset asan

bench: build
	@for b in build/default/bin/bench_*; do [ -x $$b ] && $$b; done

clean:
	rm -rf build
