# The parts bench/run and bench/run-shapes share; sourced, not run.
#
# Sets bench, root, program, generate and measure (BUILD names the build directory, default
# build), and `pin`: the command prefix that keeps a measured program on chosen processors (CPU=n
# or CPU=m,n picks them; CPU= runs it unpinned; without CPU the last two this shell may use).

bench=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$bench")
build=${BUILD:-build}
case $build in
  /*) ;;
  *) build=$root/$build ;;
esac
program=$build/vortaniq
generate=$build/bench/generate_gerber
measure=$build/bench/measure
for tool in "$program" "$generate" "$measure"; do
  if [ ! -x "$tool" ]; then
    echo "$(basename "$0"): $tool is missing; build first (make bench)" >&2
    exit 1
  fi
done

pin=
if command -v taskset >/dev/null 2>&1; then
  if [ "${CPU+set}" = set ]; then
    [ -z "$CPU" ] || pin="taskset -c $CPU"
  else
    # The last two processors: the program writes its script on a second thread.
    last=$(taskset -cp $$ 2>/dev/null | sed 's/.*: *//' | tr ',' '\n' |
      awk -F- '{ for (c = $1; c <= ($2 == "" ? $1 : $2); ++c) print c }' | tail -n 2 |
      paste -sd, -)
    [ -z "$last" ] || pin="taskset -c $last"
  fi
fi

# Prints the answers: EAGLE wheel, its file, the Gerber file, wire layer 1, no signal names, flash
# layer 101.
write_answers() {
  printf '1\nBENCH.WHL\nBENCH.GBR\n1\nN\n101\n'
}

# Runs a command through measure, pinned: measured <input> <output> <command...> prints the
# assignments of measure (seconds, user, system, peak_kib, status).
measured() {
  input=$1
  output=$2
  shift 2
  # shellcheck disable=SC2086  # pin is a command prefix of several words, or nothing
  "$measure" "$input" "$output" $pin "$@"
}

# The best of `runs` measurements (default 1; RUNS=n): the assignments of the fastest.
best_of() {
  runs=${RUNS:-1}
  best=
  best_seconds=
  i=0
  while [ "$i" -lt "$runs" ]; do
    result=$(measured "$@")
    seconds=$(printf '%s\n' "$result" | sed 's/.*seconds=\([^ ]*\).*/\1/')
    if [ -z "$best" ] || awk -v a="$seconds" -v b="$best_seconds" 'BEGIN { exit !(a < b) }'; then
      best=$result
      best_seconds=$seconds
    fi
    i=$((i + 1))
  done
  printf '%s\n' "$best"
}

# The last line of the script, checked: prints "complete (...)" or "INCOMPLETE: ...", and
# returns non-zero when the script is missing or incomplete.
script_state() {
  if [ ! -f "$1" ]; then
    echo "MISSING"
    return 1
  fi
  last=$(tail -n 1 "$1" | tr -d '\r')
  case $last in
    "# 'converted from "*) echo "complete" ;;
    *)
      echo "INCOMPLETE: its last line: $last"
      return 1
      ;;
  esac
}
