#!/usr/bin/env bash
# Installs what tavro needs to build, run and test, where it is missing.
# Each need is a Debian package and a probe (a program, a pkg-config module,
# a file), so a need met by other means, or on a system without apt, counts
# as met. apt-get runs (after an update) only when something is missing;
# without apt the missing needs are named and the step fails.
# Usage: scripts/install-deps.sh [--test | --web | --fuzz | --deb | --cluster]
set -euo pipefail

font_dir=${TAVRO_FONT_DIR:-/usr/share/consolefonts}
has() { command -v "$1" >/dev/null 2>&1; }
module() { has pkg-config && pkg-config --exists "$1"; }
compiles() { has c++ && printf 'int main() { return 0; }\n' | c++ -x c++ - -o /dev/null 2>/dev/null; }
fuzzer_links() {
  has clang++ && printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' |
    clang++ -fsanitize=fuzzer -x c++ - -o /dev/null 2>/dev/null
}

# The game: a C++ compiler, CMake, Python (the font tables and icons are
# generated), SDL2, libpng, zlib and zstd (the endgame database's files), and
# the console fonts the glyphs come from.
needs=(
  "build-essential:compiles && has make"
  "cmake:has cmake"
  "pkg-config:has pkg-config"
  "python3:has python3"
  "libsdl2-dev:module sdl2"
  "libpng-dev:module libpng"
  "zlib1g-dev:module zlib"
  "libzstd-dev:module libzstd"
  "console-setup-linux:test -e $font_dir/Uni2-VGA16.psf.gz"
  "psf-unifont:test -e $font_dir/Unifont-APL8x16.psf.gz"
)
case "${1:-}" in
  # The tests: GoogleTest; the window tests and the idle benchmark run the
  # game under Xvfb; the web version is built with emscripten and tested in
  # headless Chromium; the installed files and the package are checked with
  # the tools their formats name, the package's program under qemu-user as
  # on an old processor. Full screen is tried under a window manager with
  # the EWMH full-screen state (openbox) and one without it (twm). The
  # scheduler harness runs its plans under GNU parallel. The database's
  # build benchmark takes its times and memory with GNU time and ps.
  --test)
    needs+=(
      "libgtest-dev:module gtest_main"
      "googletest:module gmock"
      "dpkg-dev:has dpkg-shlibdeps"
      "xvfb:has Xvfb"
      "xdotool:has xdotool"
      "xauth:has xauth"
      "emscripten:has emcc"
      "chromium:has chromium"
      "desktop-file-utils:has desktop-file-validate"
      "appstream:has appstreamcli"
      "man-db:has man"
      "openbox:has openbox"
      "twm:has twm"
      "clang-format:has clang-format"
      "parallel:has parallel"
      "time:test -x /usr/bin/time"
      "procps:has ps && has pgrep"
    )
    needs+=("qemu-user:has qemu-x86_64" "lintian:has lintian")
    ;;
  # The web version alone (make web).
  --web) needs+=("emscripten:has emcc") ;;
  # The fuzz targets: clang and its libFuzzer runtime.
  --fuzz) needs+=("clang:has clang++" "libclang-rt-dev:fuzzer_links") ;;
  # The Debian package (make deb): dpkg-shlibdeps finds its dependencies.
  --deb) needs+=("dpkg-dev:has dpkg-shlibdeps") ;;
  # The scheduler test (make test-cluster): a one-node Slurm, its daemons
  # authenticated by munge.
  --cluster)
    needs+=("slurm-wlm:has slurmctld && has slurmd && has sbatch" "munge:has munged")
    ;;
  "") ;;
  *) echo "usage: $0 [--test | --web | --fuzz | --deb | --cluster]" >&2; exit 2 ;;
esac

# Met when the probe finds it, or when dpkg has the package installed.
installed() {
  has dpkg-query && dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}
missing=()
for need in "${needs[@]}"; do
  eval "${need#*:}" || installed "${need%%:*}" || missing+=("${need%%:*}")
done
names=("${needs[@]%%:*}")
if [[ ${#missing[@]} -eq 0 ]]; then
  echo "tavro needs (Debian packages): ${names[*]}; all there"
  exit 0
fi
echo "tavro needs (Debian packages): ${names[*]}; missing: ${missing[*]}"
if ! has apt-get; then
  echo "install-deps: no apt-get here: install ${missing[*]} (or what this system calls them)" \
    "with its package manager, then run the build again" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
