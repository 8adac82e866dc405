#!/usr/bin/env bash
# The kill -9 loop: save a sentence the way the program does, kill the saving
# process with SIGKILL, start it again, and count. Each cycle starts
# velmora-crashsave on a copy of the course; the new process first runs
# PRAGMA integrity_check on the file the last kill left, then saves its
# sentence and prints "saved N" once the insert has committed. The kill comes
#   - at once after that line (half of the cycles),
#   - 0-20 ms after the process has opened the file, which cuts into the
#     insert and its commit (a quarter),
#   - at a random moment from the start, up to a little past the usual time
#     of the acknowledgement (a quarter).
# A "saved N" line that made it out before the kill counts as acknowledged,
# whichever way the cycle ended. At the end every acknowledged sentence must
# be in the file exactly once, exactly as written, and every integrity check
# must have said "ok". Exits 1 on any loss or damage.
#
# usage: tools/crashloop/crashloop.sh [CYCLES] [--build DIR] [--course DIR] [--series N]
#   CYCLES   default 500
#   --build  the build folder (default build/ of this tree)
#   --course the course whose China.bin is copied (default <build>/bin)
#   --series the series of kills: a run given the same N kills at the same moments
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cycles=500
build=$root/build
course=
series=$$
while (($#)); do
  case $1 in
    --build) build=$2; shift 2 ;;
    --course) course=$2; shift 2 ;;
    --series) series=$2; shift 2 ;;
    *) cycles=$1; shift ;;
  esac
done
course=${course:-$build/bin}
saver=$build/tools/crashloop/velmora-crashsave
[ -x "$saver" ] || { echo "crashloop: $saver not built (cmake --build $build --target velmora-crashsave)" >&2; exit 2; }
[ -f "$course/China.bin" ] || { echo "crashloop: no China.bin in $course" >&2; exit 2; }
RANDOM=$series

work=$(mktemp -d "${TMPDIR:-/tmp}/crashloop.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$course/China.bin" "$work/China.bin"
ledger=$work/acknowledged
: >"$ledger"
mkfifo "$work/pipe"

now_ms() { echo $(($(date +%s%N) / 1000000)); }
pause_ms() { sleep "$(printf '0.%03d' "$1")"; }

after_ack=0 after_open=0 from_start=0
acknowledged=0 integrity_ok=0 integrity_bad=0 open_errors=0 no_line=0
ack_time_total=0 ack_time_count=0
declare -A line
record() {
  case $1 in
    open\ *) line[open]=$1 ;;
    saved\ *) line[saved]=$1 ;;
    error\ *|duplicate\ *) line[error]=$1 ;;
  esac
}

for ((n = 1; n <= cycles; n++)); do
  start=$(now_ms)
  "$saver" --course "$work" "$n" >"$work/pipe" 2>>"$work/stderr" &
  pid=$!
  disown "$pid" # no "Killed" notices; its end is the end of the pipe
  exec {fd}<"$work/pipe"
  line=()
  mode=$((RANDOM % 4))
  case $mode in
    0|1)
      ((after_ack++))
      while IFS= read -r -t 60 -u "$fd" l; do
        record "$l"
        [[ -n ${line[saved]:-} || -n ${line[error]:-} ]] && break
      done
      kill -9 "$pid" 2>/dev/null
      if [[ -n ${line[saved]:-} ]]; then
        ((ack_time_total += $(now_ms) - start, ack_time_count++))
      fi
      ;;
    2)
      ((after_open++))
      while IFS= read -r -t 60 -u "$fd" l; do
        record "$l"
        [[ -n ${line[open]:-} || -n ${line[error]:-} ]] && break
      done
      pause_ms $((RANDOM % 21))
      kill -9 "$pid" 2>/dev/null
      ;;
    3)
      ((from_start++))
      usual=$((ack_time_count ? ack_time_total / ack_time_count : 300))
      pause_ms $((RANDOM % (usual + usual / 5 + 1) % 1000))
      kill -9 "$pid" 2>/dev/null
      ;;
  esac
  # Whatever the process printed before it died: the pipe ends with it.
  while IFS= read -r -t 10 -u "$fd" l; do record "$l"; done
  exec {fd}<&-

  if [[ -n ${line[saved]:-} ]]; then
    echo "$n" >>"$ledger"
    ((acknowledged++))
  fi
  if [[ -n ${line[open]:-} ]]; then
    if [[ ${line[open]} == "open integrity=ok "* ]]; then
      ((integrity_ok++))
    else
      ((integrity_bad++))
      echo "crashloop: cycle $n: ${line[open]}" >&2
    fi
  elif [[ -n ${line[error]:-} ]]; then
    ((open_errors++))
    echo "crashloop: cycle $n: ${line[error]}" >&2
  else
    ((no_line++)) # killed before it had opened the file
  fi
  if ((n % 50 == 0)); then
    echo "crashloop: $n cycles, $acknowledged saves acknowledged"
  fi
done

result=$("$saver" --course "$work" --verify "$ledger")
status=$?
echo "cycles: $cycles (series $series)"
echo "kills: $after_ack at once after the acknowledgement, $after_open 0-20 ms after opening," \
  "$from_start at a random moment from the start ($no_line before the file was open)"
echo "integrity_check at restart: $integrity_ok ok, $integrity_bad not ok; open failures: $open_errors"
echo "final check: $result"
if ((status != 0 || integrity_bad || open_errors)); then
  echo "crashloop: FAILED" >&2
  [ -s "$work/stderr" ] && sed 's/^/  /' "$work/stderr" >&2
  exit 1
fi
echo "crashloop: every acknowledged save is present, exactly as written"
