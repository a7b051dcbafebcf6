# Tavlo: every command but clean installs what is missing first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
BUILD ?= build
FUZZ_SECONDS ?= 60
# Further CMake settings for every build folder, e.g. CMAKE_ARGS=-DTAVLO_WERROR=ON (as CI builds).
CMAKE_ARGS ?=

DEB_PACKAGES := g++ cmake ninja-build pkg-config libicu-dev libfmt-dev nlohmann-json3-dev \
	qt6-base-dev qt6-svg-dev libfontconfig-dev fonts-noto-cjk fonts-dejavu-core \
	libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool libxcb-damage0-dev \
	clang clang-format libclang-rt-14-dev git patch diffutils time

.PHONY: deps configure build test run bench fuzz sanitize tsan format-check clean

deps:
	@missing=$$(for p in $(DEB_PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	    sudo=; [ "$$(id -u)" -eq 0 ] || sudo=sudo; \
	    echo "installing:" $$missing; \
	    $$sudo apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq --no-install-recommends $$missing >/dev/null; \
	fi

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 -j $(JOBS)

run: build
	$(BUILD)/cli/tavlo-cli --side-by-side --color=always examples/inventory-v1.txt examples/inventory-v2.txt || [ $$? -eq 1 ]

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b" --benchmark_counters_tabular=true; done
	@[ ! -x tools/bench_cli.sh ] || tools/bench_cli.sh $(BUILD)
	@[ ! -x tools/bench_headless.sh ] || tools/bench_headless.sh $(BUILD)
	@[ ! -x tools/bench_app_start.sh ] || tools/bench_app_start.sh $(BUILD)

sanitize: deps
	cmake -S . -B build-sanitize -G Ninja -DTAVLO_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS)
	cmake --build build-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	    ctest --test-dir build-sanitize --output-on-failure --timeout 600 -j $(JOBS)

# Every C++ file laid out as .clang-format says.
format-check: deps
	tools/check_format.sh

# The sys, engine, cli, ui and app tests under ThreadSanitizer; only their targets are built.
tsan: deps
	cmake -S . -B build-tsan -G Ninja -DTAVLO_TSAN=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build build-tsan -j $(JOBS) -t sys_tests engine_tests cli_tests ui_tests app_tests
	ctest --test-dir build-tsan --output-on-failure --timeout 600 -j $(JOBS)

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTAVLO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build build-fuzz -j $(JOBS)
	@for f in build-fuzz/fuzz/fuzz_*; do \
	    [ -x "$$f" ] || continue; echo "== $$f ($(FUZZ_SECONDS) s)"; \
	    mkdir -p build-fuzz/corpus/$$(basename $$f); \
	    "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build-fuzz/corpus/$$(basename $$f) || exit 1; \
	done

clean:
	rm -rf build build-sanitize build-tsan build-fuzz
