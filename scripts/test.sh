#!/usr/bin/env bash
# Checks the style, then builds and runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, the slow ones (label "slow": the VM test and the long end-to-end
# cases) included, and each fuzzer over its seed corpus.
# A style failure does not stop the tests; the command fails at the end instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The VM test (tests/vm) boots Debian's kernel in QEMU with busybox and udevd in its initramfs.
./scripts/install-deps.sh qemu-system-x86 linux-image-amd64 busybox-static cpio udev
# The caption tests lay out Japanese text: a font with its glyphs.
./scripts/install-deps.sh fonts-noto-cjk
# The package test: CPack finds the programs with `file`; the configuration program runs on Xvfb.
./scripts/install-deps.sh file xvfb
# The pop-up on screen: an X11 compositor, and a Wayland compositor with its X11 layer.
./scripts/install-deps.sh xcompmgr weston xwayland

echo "== style"
style=ok
./scripts/check-format.sh || style=failed

jobs=$(nproc)
cmake_options=(-G Ninja)
if command -v ccache >/dev/null; then
  # Paths are hashed relative to the source tree, and the debug info names the tree as ".", so
  # clones in other folders hit the same cache entries.
  export CCACHE_BASEDIR=$PWD
  # The test programs' precompiled GoogleTest header: without these ccache leaves their files
  # uncached.
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  cmake_options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache "-DCMAKE_CXX_FLAGS=-fdebug-prefix-map=$PWD=.")
fi

# lld links the test programs several times faster than the default linker.
if command -v ld.lld >/dev/null; then
  cmake_options+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld)
fi

run_suite() {
  local dir=$1; shift
  local ctest_options=()
  while [ "$1" != "--" ]; do ctest_options+=("$1"); shift; done
  shift
  cmake -S . -B "$dir" "${cmake_options[@]}" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${ctest_options[@]}"
}

# One tree runs everything: every test, the slow ones included, under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the benchmarks built beside them so that they keep compiling.
echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, the slow ones included"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build/sanitize -- -DCMAKE_BUILD_TYPE=Debug -DSTORMCREST_SANITIZE=ON \
  -DSTORMCREST_WERROR=ON
echo "== fuzzers over their seed corpora"
CC=clang CXX=clang++ run_suite build/fuzz -- -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSTORMCREST_BUILD_FUZZERS=ON

if [ "$style" != ok ]; then
  echo "== style: the files listed under \"== style\" above do not match .clang-format" >&2
  exit 1
fi
