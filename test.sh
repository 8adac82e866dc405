#!/usr/bin/env bash
# The same set-up as run.sh, then the whole test suite through CTest against a
# private PulseAudio server with a null sink and a null source. Exits with the
# suite's result.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1

. scripts/audio-server.sh
audio_server_start
ctest --test-dir build --output-on-failure -j "$(nproc)"
rc=$?
audio_server_stop
exit $rc
