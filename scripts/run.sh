#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on its default
# data folder (created with demonstration data on first start).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec ./build/app/quenda "$@"
