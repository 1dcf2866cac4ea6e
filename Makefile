# ヌベルカ — build, run and test.
#   make run    installs what is missing, builds everything and starts the game
#   make test   installs what is missing, builds everything and runs every test
#   make lint   checks the formatting and runs clang-tidy over src/ (needs the configured main build)
#   make install [PREFIX=/usr/local]   installs the game (the last install is what uninstall removes)
#   make uninstall                     removes exactly what the last install put in place
# (Recipes in this file are run by bash.)
SHELL := /bin/bash
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
TSAN_BUILD ?= build-tsan
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")

.PHONY: run test lint deps build build-sanitize build-fuzz build-tsan test-main test-sanitize test-fuzz test-tsan clean \
  install uninstall

run: build
	./$(BUILD)/nuberuka --data $(BUILD)/data

test: build build-sanitize build-fuzz build-tsan
	$(MAKE) --no-print-directory test-main test-sanitize test-fuzz test-tsan

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNUBERUKA_WERROR=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

$(SANITIZE_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(SANITIZE_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DNUBERUKA_SANITIZE=ON -DNUBERUKA_WERROR=ON \
	  -DNUBERUKA_BENCH=OFF -DNUBERUKA_CONTENT_WITH_ART=OFF

build-sanitize: deps $(SANITIZE_BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

$(FUZZ_BUILD)/CMakeCache.txt: | deps
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -G "$(GENERATOR)" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DNUBERUKA_CONTENT_DATA=$(abspath $(BUILD))/data

# The fuzz targets' seeds are made from the content pack of the main build.
build-fuzz: deps build $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

$(TSAN_BUILD)/CMakeCache.txt: | deps
	cmake -S tests/tsan -B $(TSAN_BUILD) -G "$(GENERATOR)" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo

build-tsan: deps $(TSAN_BUILD)/CMakeCache.txt
	cmake --build $(TSAN_BUILD) -j $(JOBS)

test-fuzz:
	cd $(FUZZ_BUILD) && ctest --output-on-failure

test-tsan:
	cd $(TSAN_BUILD) && ctest --output-on-failure

# The code gates: formatting (.clang-format) and clang-tidy (.clang-tidy) with no finding in src/.
lint: deps $(BUILD)/CMakeCache.txt
	bash scripts/lint.sh $(BUILD) $(JOBS)

test-main:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The sanitizer build makes no data tree; the runs that want the content play on the main build's.
test-sanitize:
	cd $(SANITIZE_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  NUBERUKA_CONTENT_DATA=$(abspath $(BUILD))/data ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(TSAN_BUILD)

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	cmake -DMANIFEST=$(BUILD)/install_manifest.txt -DPREFIX_FILE=$(BUILD)/install_prefix.txt -P packaging/Uninstall.cmake
