# Shared by scripts/play and scripts/test: installs missing Debian packages and
# configures/builds one CMake preset.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# What the game needs to build and run (scripts/play), and the whole build's list: the
# game's, and what the tests, the benchmarks and the Xvfb run add.
GAME_PACKAGES=(g++ cmake make pkgconf libsdl2-dev libepoxy-dev libfreetype-dev libstb-dev
               libgl1-mesa-dri libegl-mesa0 libglx-mesa0)
PACKAGES=("${GAME_PACKAGES[@]}" nlohmann-json3-dev libgtest-dev libbenchmark-dev xvfb xauth)

# ensure_packages [PACKAGE...]: the given packages, or the build's list.
ensure_packages() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "Missing packages. Install them with:" >&2
      echo "  sudo apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
}

# The fuzz targets run only where clang is; they then also need clang's libFuzzer runtime,
# which is installed here if missing (and only then).
fuzz_available() { command -v clang++ >/dev/null 2>&1; }

ensure_fuzz_packages() {
  local probe
  probe="$(mktemp -d)"
  printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/f.cpp"
  if ! clang++ -fsanitize=fuzzer "$probe/f.cpp" -o "$probe/f" >/dev/null 2>&1; then
    ensure_packages "libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
  fi
  rm -rf "$probe"
}

jobs_count() { nproc 2>/dev/null || echo 4; }

# build_preset NAME [targets...]
build_preset() {
  local preset="$1"; shift
  if [ ! -f "$ROOT/build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" -S "$ROOT" >/dev/null
  fi
  if [ $# -gt 0 ]; then
    cmake --build "$ROOT/build/$preset" -j "$(jobs_count)" --target "$@"
  else
    cmake --build "$ROOT/build/$preset" -j "$(jobs_count)"
  fi
}
