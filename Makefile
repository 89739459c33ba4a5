# SPDX-License-Identifier: MIT
# make run: install what is missing, build, run the workbench.
# make test: install what is missing, build with sanitizers, run every test.
# Each build's configuration is a preset of CMakePresets.json, in a folder of its own.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
MAKEFLAGS += --no-print-directory

.PHONY: all deps build run test bench fuzz deb web install uninstall demo pictures clean

all: build

deps:
	@scripts/install-deps.sh build

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  build/rediruv; \
	else \
	  echo "rediruv: no display; replaying examples/petersen.mouse headlessly into demo.png"; \
	  build/rediruv --headless --replay examples/petersen.mouse --screenshot demo.png; \
	fi

test:
	@scripts/install-deps.sh build test bench web
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS)
	@ctest --preset test -j $(JOBS)

bench:
	@scripts/install-deps.sh build bench
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)
	@build-bench/rediruv_bench
	@bench/idle_cpu.sh build-bench/rediruv

# The page: build-web/index.html, which opens from the folder or from any static server.
web:
	@scripts/install-deps.sh web
	@scripts/build-web.sh $(JOBS)

# make fuzz SECONDS=N: new random sessions through the sanitized build, and the fuzz targets of
# the script reader, the command line, the graph files and the DOT scan against cgraph's lexer
# (clang, build-fuzz), side by side for N seconds.
SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh build test bench fuzz
	@cmake --preset test >/dev/null
	@cmake --build --preset test -j $(JOBS) --target random_sessions
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS) --target fuzz_script fuzz_options fuzz_graph fuzz_graph_read fuzz_dot_scan
	@scripts/fuzz.sh $(SECONDS)

# The Debian package, build-package/rediruv_VERSION-1_ARCH.deb: a Release build installed to /usr,
# packed by cpack (cmake/package.cmake).
deb:
	@scripts/install-deps.sh build deb
	@cmake --preset package >/dev/null
	@cmake --build --preset package -j $(JOBS) --target package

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
	rm -rf build build-test build-bench build-fuzz build-package build-web demo demo.png
