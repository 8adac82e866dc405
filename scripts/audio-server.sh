# Sourced by test.sh: a private PulseAudio server whose default sink and
# source are null devices, so audio tests play and record for real without
# sound hardware. It runs as whoever runs the tests (root included) and is
# reached through PULSE_SERVER.

audio_server_start() {
  AUDIO_DIR=$(mktemp -d /tmp/velmora-pulse.XXXXXX)
  export XDG_RUNTIME_DIR=$AUDIO_DIR
  export PULSE_RUNTIME_PATH=$AUDIO_DIR/pulse
  export PULSE_STATE_PATH=$AUDIO_DIR/state
  export PULSE_SERVER=unix:$AUDIO_DIR/native
  export HOME=${HOME:-$AUDIO_DIR}
  mkdir -p "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --use-pid-file=no --log-target=file:"$AUDIO_DIR/log" \
    -L "module-native-protocol-unix socket=$AUDIO_DIR/native auth-anonymous=1" \
    -L "module-null-sink sink_name=velmora_out" \
    -L "module-null-source source_name=velmora_in" \
    -L "module-always-sink" >/dev/null 2>&1 &
  AUDIO_PID=$!
  for _ in $(seq 50); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.1
  done
  if pactl info >/dev/null 2>&1; then
    pactl set-default-sink velmora_out
    pactl set-default-source velmora_in
    echo "test: PulseAudio running (null sink and source)"
  else
    echo "test: PulseAudio did not start; see $AUDIO_DIR/log" >&2
    cat "$AUDIO_DIR/log" >&2 2>/dev/null
  fi
}

audio_server_stop() {
  [ -n "${AUDIO_PID:-}" ] && kill "$AUDIO_PID" 2>/dev/null && wait "$AUDIO_PID" 2>/dev/null
  [ -n "${AUDIO_DIR:-}" ] && rm -rf "$AUDIO_DIR"
  return 0
}
