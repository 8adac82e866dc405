#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the Debian packages that are
# missing, configures and builds the program, the tests and the sample course
# (the course is a build target: it lands beside the program in build/bin).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  libsqlcipher-dev libsndfile1-dev libjpeg62-turbo-dev
  libespeak-ng-dev libmp3lame-dev libzip-dev libfontconfig-dev
  fonts-noto-cjk fonts-liberation fonts-dejavu-core fonts-wine fonts-urw-base35
  pulseaudio pulseaudio-utils
  xvfb xauth dbus at-spi2-core python3-pyatspi
  dpkg-dev librsvg2-bin desktop-file-utils appstream
)
missing=()
installed=$(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${packages[@]}" 2>/dev/null || true)
for p in "${packages[@]}"; do
  grep -q "^$p ii" <<<"$installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
fi

# Warnings are errors in CI.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
if [ ! -f "$build/build.ninja" ] || ! grep -q "^VELMORA_WERROR:BOOL=$werror\$" "$build/CMakeCache.txt"; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_WERROR=$werror
fi
cmake --build "$build" -j "$(nproc)"
