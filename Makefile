# Front door: `make run` to play, `make test` to run every test.
JOBS ?= $(shell nproc)
WERROR ?= $(if $(CI),ON,OFF)
CMAKE_FLAGS ?=

.PHONY: install deb all game build run test test-release test-asan test-web test-cluster web serve-web bench deps deps-test deps-web deps-deb deps-cluster clean format check-format check-layers

# A fresh machine gets what the game needs first, as `make run` does; the
# game alone is built (the tests and benchmarks are built by `make test`).
all: deps game

deps:
	@bash scripts/install-deps.sh

deps-test:
	@bash scripts/install-deps.sh --test

deps-web:
	@bash scripts/install-deps.sh --web

deps-deb:
	@bash scripts/install-deps.sh --deb

deps-cluster:
	@bash scripts/install-deps.sh --cluster

build/CMakeCache.txt:
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRO_WERROR=$(WERROR) $(CMAKE_FLAGS)

# The program and what it needs (the font tables), no test or benchmark.
game: build/CMakeCache.txt
	cmake --build build -j $(JOBS) --target tavro

# Everything: configured again first, so GoogleTest installed since the
# folder was made (by `make test` after `make run`) joins the build.
build: build/CMakeCache.txt
	cmake -S . -B build
	cmake --build build -j $(JOBS)

# The sanitizer build keeps the baseline instruction set, so the code paths
# for machines without the bit instructions are tested too.
build-asan/CMakeCache.txt:
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVRO_SANITIZE=ON -DTAVRO_BENCH=OFF -DTAVRO_BIT_TWIN=OFF -DTAVRO_WERROR=$(WERROR) $(CMAKE_FLAGS)

run: deps game
	./build/tavro $(ARGS)

test: deps-test check-format check-layers test-release test-asan test-web

# The scheduler harness under Slurm: a one-node Slurm of its own, started
# as root in a temporary folder, runs the plans (scripts/cluster) as job
# arrays; skipped without root or where Slurm cannot start.
test-cluster: deps-cluster game
	bash tests/cluster/slurm_test.sh build/tavro

# The sources as .clang-format lays them out (`make format` mends them).
check-format:
	@bash scripts/check-format.sh

# Every include in src/ runs down the layers (the build's link checks catch
# the calls).
check-layers:
	@python3 scripts/check_includes.py

test-release: build
	cd build && ctest -j $(JOBS) --output-on-failure --timeout 600 --no-tests=error

test-asan: build-asan/CMakeCache.txt
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure --timeout 900

# The browser build with Debian's emscripten (its optimizer finds the acorn
# module under /usr/share/nodejs): the site in build-web/site.
EMCMAKE_ENV = NODE_PATH=/usr/share/nodejs
WEB_PORT ?= 8000

build-web/CMakeCache.txt:
	$(EMCMAKE_ENV) emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DTAVRO_BENCH=ON -DTAVRO_WERROR=$(WERROR) $(CMAKE_FLAGS)

web: deps-web build-web/CMakeCache.txt
	$(EMCMAKE_ENV) cmake --build build-web -j $(JOBS) --target tavro

# The browser tests: the web build in headless Chromium, against the native
# build's headless run; skipped where emscripten or Chromium is missing.
test-web: build
	@if command -v emcmake >/dev/null && command -v chromium >/dev/null; then \
	  $(MAKE) --no-print-directory web && python3 tests/web/browser_test.py build-web/site build/tavro; \
	else \
	  echo "web: skipped (emscripten or chromium is not installed)"; \
	fi

serve-web: web
	@echo "Serving the web version on http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory build-web/site $(WEB_PORT)

# Every benchmark, then the speed goals as ratios against the baseline
# commit in bench/baseline-commit (built once into build/bench-baseline).
bench: deps-test build
	@JOBS=$(JOBS) bash scripts/run-bench.sh build

# Installs the game, its book, menu entry, icons, man page and metainfo
# under PREFIX (staged under DESTDIR when given).
PREFIX ?= /usr/local
install: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAVRO_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS) --target tavro tavro_desktop
	DESTDIR=$(DESTDIR) cmake --install build

# The Debian package tavro_VERSION_amd64.deb, installing under /usr.
deb: deps-deb
	cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DTAVRO_WERROR=$(WERROR) -DCMAKE_INSTALL_PREFIX=/usr -DTAVRO_TESTS=OFF -DTAVRO_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack -G DEB
	cp build-deb/tavro_*.deb .

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build build-asan build-deb build-web
