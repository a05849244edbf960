#!/usr/bin/env bash
# scripts/bench asks Ninja which benchmarks the build makes: in a folder another
# generator made, or one that makes no benchmark, it fails saying why instead of
# printing an empty table.
set -u
lib=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A build folder: the generator CMake recorded, and for Ninja a build.ninja with `targets`.
folder() {  # dir generator bench-switch targets...
  local dir=$1 generator=$2 bench=$3 target
  shift 3
  mkdir -p "$dir"
  printf '%s\n' "CMAKE_GENERATOR:INTERNAL=$generator" "CASOLARA_BENCH:BOOL=$bench" >"$dir/CMakeCache.txt"
  printf 'rule CXX_EXECUTABLE_LINKER__x\n  command = true\nrule CXX_COMPILER__x\n  command = true\n' >"$dir/build.ninja"
  for target in "$@"; do printf 'build %s: %s\n' "${target#*=}" "${target%%=*}" >>"$dir/build.ninja"; done
}
# Prints what bench_programs says for `dir` (standard output and error) and its exit status last.
programs() {
  (CASOLARA_BUILD_DIR=$1 && source "$lib" && bench_programs) 2>&1
  echo "status $?"
}

folder "$work/make" "Unix Makefiles" ON
out=$(programs "$work/make")
[[ $out == *"status 1" ]] || fail "a Makefile folder should fail: '$out'"
[[ $out == *"not Ninja"* ]] || fail "the message should name Ninja: '$out'"

folder "$work/none" Ninja OFF CXX_COMPILER__x=bench/app/x.o CXX_EXECUTABLE_LINKER__x=tests/app/app_tests
out=$(programs "$work/none")
[[ $out == *"status 1" ]] || fail "a folder with no benchmark should fail: '$out'"
[[ $out == *"makes no benchmark"*"CASOLARA_BENCH=OFF"* ]] || fail "the message should say there is none: '$out'"

folder "$work/some" Ninja ON CXX_EXECUTABLE_LINKER__x=bench/rooms/rooms_bench \
  CXX_EXECUTABLE_LINKER__x=bench/app/app_bench CXX_COMPILER__x=bench/app/x_bench.o
out=$(programs "$work/some")
expected=$(printf '%s\n' "$work/some/bench/app/app_bench" "$work/some/bench/rooms/rooms_bench" "status 0")
[[ $out == "$expected" ]] || fail "the benchmarks, sorted, as paths: '$out'"
echo "ok"
