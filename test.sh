#!/usr/bin/env bash
# The same set-up as run.sh, then the whole test suite through CTest against a
# private PulseAudio server with a null sink and a null source, then the fuzz
# targets (the fuzz preset: its own build tree, each target a fixed number of
# runs over its committed corpus). Fails when either fails.
set -uo pipefail
cd "$(dirname "$0")"
scripts/setup.sh || exit 1

. scripts/audio-server.sh
audio_server_start
ctest --test-dir build --output-on-failure -j "$(nproc)"
rc=$?
audio_server_stop

[ -f build-fuzz/build.ninja ] || cmake --preset fuzz >/dev/null || exit 1
cmake --build --preset fuzz -j "$(nproc)" && ctest --preset fuzz -j "$(nproc)"
fuzz=$?

((rc == 0 && fuzz == 0))
