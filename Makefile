# make run: install what is missing, build, run the workbench.
# make test: install what is missing, build with sanitizers, run every test.
JOBS ?= $(shell nproc)

.PHONY: all deps build run test bench clean

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/rediruv; \
	else \
	  echo "rediruv: no display; replaying examples/demo.mouse headlessly into demo.png"; \
	  build/rediruv --headless --replay examples/demo.mouse --screenshot demo.png; \
	fi

test: deps
	@cmake -S . -B build-test -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DREDIRUV_TESTS=ON -DREDIRUV_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B build-bench -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DREDIRUV_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@build-bench/rediruv_bench

clean:
	rm -rf build build-test build-bench
