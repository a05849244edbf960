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
  clang libclang-rt-14-dev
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

# Configures (once) and builds everything into CASOLARA_BUILD_DIR.
configure_and_build() {
  if [[ ! -f $CASOLARA_BUILD_DIR/CMakeCache.txt ]]; then
    cmake -S "$CASOLARA_ROOT" -B "$CASOLARA_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$CASOLARA_BUILD_TYPE" ||
      die "cmake configure failed"
  fi
  cmake --build "$CASOLARA_BUILD_DIR" -j "$CASOLARA_JOBS" || die "build failed"
}

# The game built with AddressSanitizer (LeakSanitizer with it) and
# UndefinedBehaviorSanitizer, warnings still errors, into CASOLARA_SANITIZED_BUILD_DIR
# (default ./build-asan): the program only, which the long tests run for the leak
# check (CASOLARA_SANITIZED_BINARY). Configured once, built each time.
CASOLARA_SANITIZED_BUILD_DIR=${CASOLARA_SANITIZED_BUILD_DIR:-$CASOLARA_ROOT/build-asan}
CASOLARA_SANITIZERS="-fsanitize=address,undefined -fno-omit-frame-pointer"
configure_and_build_sanitized() {
  local dir=$CASOLARA_SANITIZED_BUILD_DIR
  if [[ ! -f $dir/CMakeCache.txt ]]; then
    cmake -S "$CASOLARA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCASOLARA_TESTS=OFF -DCASOLARA_BENCH=OFF \
      -DCMAKE_C_FLAGS="$CASOLARA_SANITIZERS" -DCMAKE_CXX_FLAGS="$CASOLARA_SANITIZERS" \
      -DCMAKE_EXE_LINKER_FLAGS="$CASOLARA_SANITIZERS" || die "cmake configure of the sanitized build failed"
  fi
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
