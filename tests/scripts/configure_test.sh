#!/usr/bin/env bash
# scripts/lib.sh configures a build folder when it is new and again when a
# setting the scripts pass differs from its cache (a later
# CASOLARA_BUILD_TYPE=Debug, sanitizer flags that changed), and leaves a
# current folder alone. cmake is a stand-in that records how it was called.
set -u
lib=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/bin"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
[[ $1 == --build ]] && exit 0
printf '%s\n' "$*" >>"$CMAKE_CALLS"
STUB
chmod +x "$work/bin/cmake"
export PATH="$work/bin:$PATH" CMAKE_CALLS="$work/calls"

# A folder configured before: its generator and build type as CMake writes them.
cache() {  # dir, then lines of the cache
  mkdir -p "$1"
  local dir=$1
  shift
  printf '%s\n' 'CMAKE_GENERATOR:INTERNAL=Ninja' "$@" >"$dir/CMakeCache.txt"
}
# Runs configure_and_build on `dir` with `type` as CASOLARA_BUILD_TYPE; prints the configure calls.
build() {
  : >"$CMAKE_CALLS"
  (CASOLARA_BUILD_DIR=$1 CASOLARA_BUILD_TYPE=$2 CASOLARA_JOBS=1 && source "$lib" && configure_and_build) 2>/dev/null ||
    fail "configure_and_build failed on $1"
  cat "$CMAKE_CALLS"
}

calls=$(build "$work/new" RelWithDebInfo)
[[ $calls == *"-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo"* ]] || fail "a new folder is configured for Ninja: '$calls'"

cache "$work/release" 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo'
calls=$(build "$work/release" RelWithDebInfo)
[[ -z $calls ]] || fail "a current folder is configured again: '$calls'"
calls=$(build "$work/release" Debug)
[[ $calls == *"-DCMAKE_BUILD_TYPE=Debug"* ]] || fail "a new build type is ignored: '$calls'"
[[ $calls != *"-G "* ]] || fail "a configured folder keeps its generator: '$calls'"

# The sanitized build: flags with spaces and '=' in them compare as a whole.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"
sanitized() {  # the cache lines, with CMAKE_CXX_FLAGS as given
  cache "$work/asan" 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' 'CASOLARA_TESTS:BOOL=OFF' 'CASOLARA_BENCH:BOOL=OFF' \
    "CMAKE_C_FLAGS:STRING=$flags" "CMAKE_CXX_FLAGS:STRING=$1" "CMAKE_EXE_LINKER_FLAGS:STRING=$flags"
  : >"$CMAKE_CALLS"
  (CASOLARA_SANITIZED_BUILD_DIR=$work/asan CASOLARA_JOBS=1 && source "$lib" && configure_and_build_sanitized) 2>/dev/null ||
    fail "configure_and_build_sanitized failed"
  cat "$CMAKE_CALLS"
}
calls=$(sanitized "$flags")
[[ -z $calls ]] || fail "a current sanitized folder is configured again: '$calls'"
calls=$(sanitized "-fsanitize=address")
[[ $calls == *"-DCMAKE_CXX_FLAGS=$flags"* ]] || fail "changed sanitizer flags are ignored: '$calls'"
echo "ok"
