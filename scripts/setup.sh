#!/usr/bin/env bash
# Installs the Debian packages the game builds, runs and tests with.
# Idempotent: does nothing when everything is there, and only refreshes the
# package lists when something has to be installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev libcpp-httplib-dev
  libcairo2-dev librsvg2-dev libpango1.0-dev
  libsdl2-dev libsdl2-mixer-dev
  libcurl4-openssl-dev
  fonts-dejavu-core fonts-wqy-microhei
  xdg-utils
  xvfb libx11-dev libxtst-dev
  clang libclang-rt-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
