# make run | make test [SANITIZE=1] | make bench | make fuzz
SANITIZE ?= 0
JOBS ?= $(shell nproc)

ifeq ($(SANITIZE),1)
BUILD := build/asan
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Debug -DPARK_SANITIZE=ON
else
BUILD := build/main
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif

.PHONY: setup build run test bench fuzz fuzz-ci clean

setup:
	@scripts/setup

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/park $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DPARK_BENCH=ON
	cmake --build build/bench -j $(JOBS)
	@for b in build/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

fuzz: setup
	cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPARK_FUZZ=ON -DPARK_SANITIZE=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build build/fuzz -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS each; any crash, leak or failed check stops the run.
FUZZ_SECONDS ?= 60
fuzz-ci: fuzz
	@for f in build/fuzz/*_fuzz; do \
		[ -x "$$f" ] || continue; \
		name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
		echo "== $$name for $(FUZZ_SECONDS) s"; \
		$$f -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 build/fuzz/corpus/$$name $$( [ -d fuzz/corpus/$$name ] && echo fuzz/corpus/$$name ) || exit 1; \
	done

clean:
	rm -rf build
