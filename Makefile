# The project's commands. Each one installs what is missing, configures and builds.
BUILD_DIR ?= build
BENCH_DIR ?= build-release
FUZZ_DIR ?= build-fuzz
SANITIZE_DIR ?= build-asan
# Seconds per fuzz target, and the targets to run (all when empty).
FUZZ_SECONDS ?= 180
FUZZ ?=
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test check-clang check-sanitize bench fuzz clean format

all: build

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/demo/Vitrine ]; then $(BUILD_DIR)/demo/Vitrine; \
	else echo "Vitrine is not built yet; everything else is."; fi

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every translation unit of the build parsed by clang too, so code only g++ takes is found.
check-clang: build
	@scripts/clang-syntax.sh $(BUILD_DIR)

# The whole suite built with AddressSanitizer and UBSan in its own folder (-O1: quicker to
# build than -O2, with line tables for the reports); any report fails the test that made it.
check-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DQOR_SANITIZE=ON -DQOR_BUILD_BENCH=OFF \
		-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; \
		echo "== $$b"; "$$b" || exit 1; done

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQOR_FUZZ=ON \
		-DQOR_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(FUZZ_DIR) $(SANITIZE_DIR)
