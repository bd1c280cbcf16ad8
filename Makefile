# make run:   set up, build and start the game (ARGS="--window 1280x853" passes options)
# make test:  set up, build with sanitizers and run every test through CTest
# make bench: build optimised and run the benchmarks (they report, they never fail)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test bench clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DESC_TESTS=OFF -DESC_BENCHMARKS=ON
	cmake --build build -j $(JOBS)

run: build
	./build/escape $(ARGS)

test: setup
	cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DESC_SANITIZE=ON -DESC_BENCHMARKS=OFF
	cmake --build build-test -j $(JOBS)
	cd build-test && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in build/bench/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf build build-test
