# make run: install what is missing, build, run the workbench.
# make test: install what is missing, build with sanitizers, run every test.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test bench fuzz web install uninstall demo pictures clean

all: build

deps:
	@scripts/install-deps.sh build

build: deps
	@cmake -S . -B build -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build build -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/rediruv; \
	else \
	  echo "rediruv: no display; replaying examples/petersen.mouse headlessly into demo.png"; \
	  build/rediruv --headless --replay examples/petersen.mouse --screenshot demo.png; \
	fi

test:
	@scripts/install-deps.sh build test web
	@cmake -S . -B build-test -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DREDIRUV_TESTS=ON -DREDIRUV_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS)
	@cd build-test && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps.sh build bench
	@cmake -S . -B build-bench -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DREDIRUV_BENCH=ON >/dev/null
	@cmake --build build-bench -j $(JOBS)
	@build-bench/rediruv_bench
	@bench/idle_cpu.sh build-bench/rediruv

# The page: build-web/index.html, which opens from the folder or from any static server.
web:
	@scripts/install-deps.sh web
	@scripts/build-web.sh $(JOBS)

# make fuzz SECONDS=N: new random sessions through the sanitized build, and the fuzz targets of
# the script reader and the command line (clang, build-fuzz), side by side for N seconds.
SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh build test fuzz
	@cmake -S . -B build-test -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DREDIRUV_TESTS=ON -DREDIRUV_SANITIZE=ON >/dev/null
	@cmake --build build-test -j $(JOBS) --target random_sessions
	@cmake -S . -B build-fuzz -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DREDIRUV_FUZZ=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz_script fuzz_options
	@scripts/fuzz.sh $(SECONDS)

# The program, its menu entry, icons, manual page and example sessions; the list of what was
# installed is kept in build/install_manifest.txt for uninstall.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

uninstall:
	@DESTDIR="$(DESTDIR)" cmake -DMANIFEST=build/install_manifest.txt -P cmake/uninstall.cmake

# Every example session replayed headlessly, its last screen in demo/NAME.png.
demo: build
	@mkdir -p demo
	@for f in examples/*.mouse; do \
	  name=$$(basename "$$f" .mouse); \
	  build/rediruv --headless --replay "$$f" --screenshot "demo/$$name.png" || exit 1; \
	  echo "demo/$$name.png"; \
	done

# Redraws the committed pictures (icons, the README's screen) with the program itself.
pictures: build
	@scripts/install-deps.sh build test
	@scripts/make-pictures.sh build/rediruv

clean:
	rm -rf build build-test build-bench build-fuzz build-web demo
