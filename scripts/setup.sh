#!/usr/bin/env bash
# Installs the Debian packages Orv Tiles needs to build, test and play.
# Safe to run again: it installs only what is missing. Needs root or sudo.
# Presets named as arguments add what they need: scripts/setup.sh fuzz (or bench, web, screens)
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build git pkg-config ca-certificates dpkg-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev
  nlohmann-json3-dev vorbis-tools fonttools
  fonts-wqy-microhei fonts-noto-color-emoji
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev libbox2d-dev
  openjdk-17-jdk-headless
)
for preset in "$@"; do
  # The fuzz preset builds with clang; libFuzzer's runtime is only recommended by it.
  [ "$preset" = fuzz ] && packages+=(clang libclang-rt-14-dev)
  # scripts/bench-startup.sh: peak memory and a window without a display;
  # scripts/bench-idle.sh taps that window.
  [ "$preset" = bench ] && packages+=(time xvfb xdotool)
  # scripts/screens.sh lays its screenshots out with imagemagick's montage.
  [ "$preset" = screens ] && packages+=(imagemagick)
  # The browser build: Emscripten (its JavaScript optimizer needs acorn), and
  # Chromium for the browser test.
  [ "$preset" = web ] && packages+=(emscripten node-acorn chromium)
  # The browser test drives that Chromium with playwright-core from npm (tests/web/package-lock.json);
  # a machine with a node of its own has its npm too.
  [ "$preset" = web ] && ! command -v npm >/dev/null && packages+=(nodejs npm)
done

# playwright-core as locked, beside the browser test (never a browser of its own).
browser_test_modules() {
  for preset in "$@"; do
    [ "$preset" = web ] || continue
    if (cd tests/web && node -e 'const want = require("./package-lock.json").packages["node_modules/playwright-core"];
        process.exit(want.version === require("playwright-core/package.json").version ? 0 : 1)' 2>/dev/null); then
      echo "setup: playwright-core as locked"
    else
      echo "setup: npm ci in tests/web"
      (cd tests/web && npm ci --no-audit --no-fund)
    fi
  done
}
cd "$(dirname "$0")/.."

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages already installed"
  browser_test_modules "$@"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root (or install sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
browser_test_modules "$@"
echo "setup: done"
