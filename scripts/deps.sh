#!/usr/bin/env bash
# Installs the Debian packages that building, testing, benchmarking and
# running the program need, only those still missing.
set -euo pipefail
PACKAGES=(
  # The build
  cmake ninja-build ccache g++ pkg-config
  # Qt; Qt Charts' CMake package also needs the OpenGL widgets of libqt6opengl6-dev
  qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-multimedia-dev libqt6sql6-sqlite
  # Received messages read aloud; Qt TextToSpeech's CMake package also
  # needs qt6-declarative-dev, and flite is a voice that needs no setup
  qt6-speech-dev qt6-declarative-dev qt6-speech-flite-plugin
  # The database file, workbooks, password hashes
  libsqlite3-dev libxlsxwriter-dev libzip-dev libssl-dev
  # Chinese text on screen and the Song face of printed reports; Qt's own
  # dialogs (open, save, print, page setup) in Chinese
  fonts-noto-cjk fonts-arphic-uming qt6-translations-l10n
  # Programs the program starts: xdg-open opens files and links outside a
  # desktop session, xcalc is the calculator button's last choice
  xdg-utils x11-apps
  # Programs the tests and benchmarks start: pdftotext reads printed PDFs
  # back, the sqlite3 shell is the benchmarks' yardstick, the validators
  # check the installed desktop entry and AppStream metainfo
  poppler-utils sqlite3 desktop-file-utils appstream
)
missing=()
for p in "${PACKAGES[@]}"; do
  # The status, not dpkg -s alone: a removed package whose configuration
  # files are left is still known to dpkg -s.
  [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || missing+=("$p")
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
