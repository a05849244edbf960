# Helpers shared by scripts/play, scripts/test, scripts/bench and scripts/fuzz. Source it.
# Settings (environment): CASOLARA_BUILD_DIR (default ./build),
# CASOLARA_JOBS (default: all cores), CASOLARA_BUILD_TYPE (default RelWithDebInfo).

CASOLARA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
CASOLARA_BUILD_DIR=${CASOLARA_BUILD_DIR:-$CASOLARA_ROOT/build}
CASOLARA_JOBS=${CASOLARA_JOBS:-$(nproc)}
CASOLARA_BUILD_TYPE=${CASOLARA_BUILD_TYPE:-RelWithDebInfo}
# The browser build and the WebAssembly libraries it links (scripts/web-deps).
CASOLARA_WEB_BUILD_DIR=${CASOLARA_WEB_BUILD_DIR:-$CASOLARA_ROOT/build-web}

# The Debian packages the build, the tests, the fuzz targets (clang) and the asset
# generator need.
CASOLARA_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libsdl2-ttf-dev
  libplist-dev zlib1g-dev libmpg123-dev libtiff-dev
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri xvfb
  libcairo2-dev libpng-dev lame fonts-liberation default-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
)

say() { printf '%s\n' "$*" >&2; }
die() { say "error: $*"; exit 1; }

# Installs whichever of CASOLARA_PACKAGES is missing; does nothing when all are there.
ensure_packages() {
  local missing=() package
  for package in "${CASOLARA_PACKAGES[@]}"; do
    if [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  [[ ${#missing[@]} -eq 0 ]] && return 0
  command -v apt-get >/dev/null || die "missing packages (${missing[*]}) and no apt-get to install them"
  local sudo=()
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || die "missing packages (${missing[*]}): run as root or install sudo"
    sudo=(sudo)
  fi
  say "installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y "${missing[@]}"
}

# The value NAME has in the CMake cache of the build folder DIR (empty when none).
cache_value() {
  local dir=$1 name=$2
  sed -n "s/^$name:[A-Z]*=//p" "$dir/CMakeCache.txt" 2>/dev/null | head -n 1
}

# Whether DIR must be configured (again) for SETTINGS (-DNAME=VALUE ...): when it
# has no cache yet, or when its cache holds another value for one of them (a
# later CASOLARA_BUILD_TYPE=Debug, say).
needs_configure() {
  local dir=$1 setting name
  shift
  [[ -f $dir/CMakeCache.txt ]] || return 0
  for setting in "$@"; do
    name=${setting#-D}
    name=${name%%=*}
    [[ $(cache_value "$dir" "$name") == "${setting#*=}" ]] || return 0
  done
  return 1
}

# Configures DIR for SETTINGS when needs_configure says so: a new folder for
# Ninja, one configured before in the generator it was made with (CMake cannot
# switch a folder's generator).
configure() {
  local dir=$1 generator=(-G Ninja)
  shift
  needs_configure "$dir" "$@" || return 0
  if [[ -f $dir/CMakeCache.txt ]]; then
    generator=()
    say "configuring $dir again: its settings differ from $*"
  fi
  cmake -S "$CASOLARA_ROOT" -B "$dir" "${generator[@]}" "$@"
}

# Configures (when new, or when the build type changed) and builds everything
# into CASOLARA_BUILD_DIR.
configure_and_build() {
  configure "$CASOLARA_BUILD_DIR" -DCMAKE_BUILD_TYPE="$CASOLARA_BUILD_TYPE" || die "cmake configure failed"
  cmake --build "$CASOLARA_BUILD_DIR" -j "$CASOLARA_JOBS" || die "build failed"
}

# The game built with AddressSanitizer (LeakSanitizer with it) and
# UndefinedBehaviorSanitizer, warnings still errors, into CASOLARA_SANITIZED_BUILD_DIR
# (default ./build-asan): the program only, which the long tests run for the leak
# check (CASOLARA_SANITIZED_BINARY). Configured when new or when its settings
# changed, built each time.
CASOLARA_SANITIZED_BUILD_DIR=${CASOLARA_SANITIZED_BUILD_DIR:-$CASOLARA_ROOT/build-asan}
CASOLARA_SANITIZERS="-fsanitize=address,undefined -fno-omit-frame-pointer"
configure_and_build_sanitized() {
  local dir=$CASOLARA_SANITIZED_BUILD_DIR
  configure "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCASOLARA_TESTS=OFF -DCASOLARA_BENCH=OFF \
    -DCMAKE_C_FLAGS="$CASOLARA_SANITIZERS" -DCMAKE_CXX_FLAGS="$CASOLARA_SANITIZERS" \
    -DCMAKE_EXE_LINKER_FLAGS="$CASOLARA_SANITIZERS" || die "cmake configure of the sanitized build failed"
  cmake --build "$dir" -j "$CASOLARA_JOBS" --target casolara || die "the sanitized build failed"
  export CASOLARA_SANITIZED_BINARY=$dir/casolara
}

# The folder the program reads its pictures, sounds and font from.
asset_dir() {
  local dir
  dir=$(sed -n 's/^CASOLARA_ASSET_DIR:[A-Z]*=//p' "$CASOLARA_BUILD_DIR/CMakeCache.txt" 2>/dev/null)
  printf '%s\n' "${dir:-$CASOLARA_BUILD_DIR/assets}"
}

# Finds a program the build made, by file name.
find_built_program() {
  local name=$1 candidate
  for candidate in "$CASOLARA_BUILD_DIR/$name" "$CASOLARA_BUILD_DIR/app/$name"; do
    [[ -x $candidate && -f $candidate ]] && { printf '%s\n' "$candidate"; return 0; }
  done
  candidate=$(find "$CASOLARA_BUILD_DIR" -name "$name" -type f -perm -u+x -not -path '*/CMakeFiles/*' 2>/dev/null | head -n 1)
  [[ -n $candidate ]] && printf '%s\n' "$candidate"
}

# Fails, saying why, when CASOLARA_BUILD_DIR holds a build that Ninja did not
# make: the benchmarks to run are asked of Ninja.
require_ninja_build() {
  local generator
  generator=$(cache_value "$CASOLARA_BUILD_DIR" CMAKE_GENERATOR)
  [[ $generator == Ninja ]] && return 0
  say "error: $CASOLARA_BUILD_DIR is a build for ${generator:-no generator CMake recorded}, not Ninja;" \
    "the benchmarks to run are asked of Ninja: set CASOLARA_BUILD_DIR to a new folder (or to one made by these scripts)"
  return 1
}

# The benchmarks (bench/**/*_bench) the build in CASOLARA_BUILD_DIR makes, one
# path a line: asked of the build, so a program an older tree left behind in the
# folder is not run. Fails, saying why, when Ninja did not make the folder or it
# makes no benchmark.
bench_programs() {
  local programs
  require_ninja_build || return 1
  programs=$(ninja -C "$CASOLARA_BUILD_DIR" -t targets all) || {
    say "error: ninja could not list the targets of $CASOLARA_BUILD_DIR"
    return 1
  }
  programs=$(sed -n 's|^\(bench/[^:]*_bench\): CXX_EXECUTABLE_LINKER.*|\1|p' <<<"$programs" | sort)
  if [[ -z $programs ]]; then
    say "error: the build in $CASOLARA_BUILD_DIR makes no benchmark" \
      "(CASOLARA_BENCH=$(cache_value "$CASOLARA_BUILD_DIR" CASOLARA_BENCH)): nothing to measure"
    return 1
  fi
  sed "s|^|$CASOLARA_BUILD_DIR/|" <<<"$programs"
}

# --- ASSET PACK -------------------------------------------------------------------
# The build's `assets` target runs tools/assetgen into the pack folder, and again
# only when the generator has changed since (its own stamp), so a fresh clone and a
# changed generator both get a current pack and an unchanged one costs nothing.
ensure_assets() {
  cmake --build "$CASOLARA_BUILD_DIR" --target assets -j "$CASOLARA_JOBS" >/dev/null ||
    die "the asset generator failed"
}
# -------------------------------------------------------------------------------

has_display() { [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; }

# Installs `package` when the command `name` is missing (for the tools only one
# script needs, such as ImageMagick's montage for scripts/contact-sheet).
ensure_command() {
  local name=$1 package=$2
  command -v "$name" >/dev/null && return 0
  local CASOLARA_PACKAGES=("$package")  # ensure_packages sees this list instead
  ensure_packages
  command -v "$name" >/dev/null || die "$package did not provide $name"
}

# --- WEB TOOLCHAIN ------------------------------------------------------------------
# Debian's emscripten runs its JavaScript passes with the machine's node and
# requires Debian's node modules (acorn) from /usr/share/nodejs: Debian's own
# node looks there by itself, a node from elsewhere only through NODE_PATH.
# Call before any emcc, em++, emcmake or emconfigure.
use_web_toolchain() {
  case ":${NODE_PATH:-}:" in
    *:/usr/share/nodejs:*) ;;
    *) export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} ;;
  esac
  command -v emcc >/dev/null || die "emcc not found: run scripts/web-deps first"
}

# The browser driver from npm (it drives the machine's Chromium and downloads
# none), installed once into CASOLARA_WEB_BUILD_DIR/node; prints its
# node_modules folder. The browser tests need chromium and node.
CASOLARA_PLAYWRIGHT_CORE_VERSION=1.66.1
web_node_modules() {
  local dir=$CASOLARA_WEB_BUILD_DIR/node
  local CASOLARA_PACKAGES=(chromium nodejs)
  ensure_packages
  ensure_command npm npm
  if [[ ! -f $dir/node_modules/playwright-core/package.json ]] ||
    ! grep -q "\"version\": \"$CASOLARA_PLAYWRIGHT_CORE_VERSION\"" "$dir/node_modules/playwright-core/package.json"; then
    say "installing playwright-core $CASOLARA_PLAYWRIGHT_CORE_VERSION into $dir"
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-save --no-audit --no-fund "playwright-core@$CASOLARA_PLAYWRIGHT_CORE_VERSION" >/dev/null ||
      die "npm install playwright-core failed"
  fi
  printf '%s\n' "$dir/node_modules"
}
