#!/usr/bin/env bash
# Installs what is missing, builds the program and the sample course, and
# starts Velmora. Extra arguments go to the program (e.g. --course DIR).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh >&2
exec build/bin/velmora "$@"
