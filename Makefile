# Thin wrapper around CMake; every target installs missing packages first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
THREADS_DIR ?= build-threads
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)

.PHONY: all build-owner test-deps build game play test test-plain test-sanitize test-threads fuzz fuzz-deps soak bench bench-check deps clean \
	format format-check format-deps install uninstall package package-game package-deps package-check

all: build

# What the game needs to build; the tests add GoogleTest.
deps: build-owner
	@scripts/install-deps
test-deps: build-owner
	@scripts/install-deps tests

# A build folder left to root by `sudo make install` in a fresh checkout cannot be written by the
# user's next make: say so, rather than fail in the middle of the build.
build-owner:
	@if [ -e $(BUILD_DIR) ] && [ -n "$$(find $(BUILD_DIR) -maxdepth 2 ! -writable -print -quit)" ]; \
	then echo "$(BUILD_DIR)/ belongs to $$(stat -c %U $(BUILD_DIR)), not to you: run make as the user" \
		"who owns $(BUILD_DIR)/, or remove it (sudo rm -rf $(BUILD_DIR))" >&2; exit 1; fi

# The release build is made with clang, which gains the most from the profile-guided
# optimisation; TORVEX_PGO=OFF on the command line reconfigures it as a plain build.
TORVEX_PGO ?= ON
$(BUILD_DIR)/CMakeCache.txt: | deps
	CXX=clang++ cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DTORVEX_PGO=$(TORVEX_PGO)
ifeq ($(origin TORVEX_PGO),command line)
$(BUILD_DIR)/CMakeCache.txt: FORCE
endif
FORCE:

# Configured again, so that a folder first configured by make play, before GoogleTest was
# installed, now builds the tests too.
build: test-deps $(BUILD_DIR)/CMakeCache.txt
	cmake $(BUILD_DIR) > /dev/null
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The game alone, without the tests: what play, install and package need, so that the first
# start does not wait for the tests to compile.
game: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target torvex

play: game
	$(BUILD_DIR)/torvex

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The plain build that CMake alone makes with the system's compiler (GCC), without the profile:
# the suite must hold there as well as in the release build.
PLAIN_DIR ?= build-plain
$(PLAIN_DIR)/CMakeCache.txt: | test-deps
	cmake -S . -B $(PLAIN_DIR) -DCMAKE_BUILD_TYPE=Release

test-plain: test-deps $(PLAIN_DIR)/CMakeCache.txt
	cmake --build $(PLAIN_DIR) -j $(JOBS)
	cd $(PLAIN_DIR) && ctest --output-on-failure -j $(JOBS)

$(SANITIZE_DIR)/CMakeCache.txt: | test-deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_SANITIZE=ON

test-sanitize: test-deps $(SANITIZE_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# The engine protocol's tests under ThreadSanitizer, every session searching with four threads.
$(THREADS_DIR)/CMakeCache.txt: | test-deps
	CXX=clang++ cmake -S . -B $(THREADS_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_THREAD_SANITIZE=ON

test-threads: test-deps $(THREADS_DIR)/CMakeCache.txt
	cmake --build $(THREADS_DIR) -j $(JOBS) --target torvex_tests
	cd $(THREADS_DIR) && TSAN_OPTIONS=halt_on_error=1 TORVEX_TEST_UCI_THREADS=4 \
		./torvex_tests --gtest_filter='Uci*'

# clang's fuzzing runtime comes with the release build's packages.
fuzz-deps: deps

$(FUZZ_DIR)/CMakeCache.txt: | fuzz-deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTORVEX_FUZZ=ON

# New inputs go to a scratch corpus in the build directory; the committed seeds stay as they are.
# The time is shared between the session behind the console facade and the one at a terminal.
fuzz: fuzz-deps $(FUZZ_DIR)/CMakeCache.txt
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_console_session fuzz_terminal_session
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/terminal_corpus
	$(FUZZ_DIR)/fuzz_console_session -max_total_time=$$(( $(FUZZ_SECONDS) / 2 )) -timeout=10 \
		-max_len=8192 -dict=fuzz/session.dict -artifact_prefix=$(CURDIR)/$(FUZZ_DIR)/ \
		-print_final_stats=1 $(FUZZ_DIR)/corpus fuzz/corpus
	$(FUZZ_DIR)/fuzz_terminal_session -max_total_time=$$(( ($(FUZZ_SECONDS) + 1) / 2 )) -timeout=10 \
		-max_len=1024 -dict=fuzz/terminal.dict -artifact_prefix=$(CURDIR)/$(FUZZ_DIR)/terminal- \
		-print_final_stats=1 $(FUZZ_DIR)/terminal_corpus fuzz/terminal_corpus

soak: build
	cd $(BUILD_DIR) && TORVEX_SOAK=1 ./torvex_tests --gtest_filter='*Soak*'

bench: build
	$(BUILD_DIR)/torvex --bench

# The depth-8 node total against the signature recorded in doc/benchmarks.md.
bench-check: build
	scripts/bench-check $(BUILD_DIR)/torvex

clean:
	rm -rf $(BUILD_DIR) $(PLAIN_DIR) $(PACKAGE_DIR) $(SANITIZE_DIR) $(THREADS_DIR) $(FUZZ_DIR)

CLANG_FORMAT ?= clang-format-14
FORMAT_SOURCES = $(shell find src tests fuzz -name '*.cpp' -o -name '*.hpp')

format-deps:
	@scripts/install-deps format

format: format-deps
	@echo "$(CLANG_FORMAT) -i: src tests fuzz"
	@$(CLANG_FORMAT) -i $(FORMAT_SOURCES)

# Fails, listing the places, when a file is not as `make format` would leave it.
format-check: format-deps
	@echo "$(CLANG_FORMAT) --dry-run -Werror: src tests fuzz"
	@$(CLANG_FORMAT) --dry-run -Werror $(FORMAT_SOURCES)

PREFIX ?= /usr/local

# The program in $(PREFIX)/games, the manual page in section 6, the documentation, the menu
# entry; DESTDIR, when given, is put before every path.
install: game
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

# Undoes the install made with the same PREFIX and DESTDIR, or refuses and removes nothing.
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DTORVEX_INSTALL_RECORDS=$(abspath $(BUILD_DIR))/installs \
		-DPREFIX="$(PREFIX)" -P cmake/uninstall.cmake

package-deps:
	@scripts/install-deps package

# The package's program is built as Debian builds its own: with GCC, since Debian 12's C library
# gives its checked printf functions to C++ from GCC but not from clang. GCC's profile takes two
# passes over its folder: the core instrumented, the training run, the core compiled with its
# counts.
PACKAGE_DIR ?= build-package
package-game: package-deps
	@$(MAKE) --no-print-directory build-owner BUILD_DIR=$(PACKAGE_DIR)
	CXX=g++ cmake -S . -B $(PACKAGE_DIR) -DCMAKE_BUILD_TYPE=Release -DTORVEX_TESTS=OFF \
		-DTORVEX_GCC_PROFILE=generate
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target torvex
	rm -rf $(PACKAGE_DIR)/profile-counts
	cd $(PACKAGE_DIR) && $(CURDIR)/cmake/training/train ./torvex
	cmake $(PACKAGE_DIR) -DTORVEX_GCC_PROFILE=use
	cmake --build $(PACKAGE_DIR) -j $(JOBS) --target torvex

# A Debian package in $(PACKAGE_DIR), built by CPack from the game alone (not the tests). CPack's
# staging install leaves the records of real installs as they are.
package: package-game
	rm -f $(PACKAGE_DIR)/torvex_*.deb
	cd $(PACKAGE_DIR) && cpack -G DEB

# lintian, the manual page's warnings, and the unpacked program run from a scratch folder.
package-check: package
	scripts/check-package $(PACKAGE_DIR)
