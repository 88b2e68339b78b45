#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those still missing.
set -euo pipefail
PACKAGES=(
  cmake ninja-build ccache g++ pkg-config
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev qt6-declarative-dev
  qt6-speech-dev qt6-speech-flite-plugin libqt6sql6-sqlite
  libsqlite3-dev libxlsxwriter-dev libzip-dev libfreexl-dev libssl-dev
  fonts-noto-cjk fonts-arphic-uming
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ...) or install sudo, then run this again." >&2
      exit 1
    fi
    SUDO=(sudo)
  fi
  # Through env: sudo drops the caller's environment, and a package that
  # asks a question (tzdata) would otherwise wait for an answer.
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
