#!/bin/sh
# Long play, headless: boot, then every default song played to the win by the autopilot in
# one process. Prints peak and final resident memory, memory after each win and the
# real-time factor, and the cold start to the home window (median of several runs).
#   benchmarks/long_play.sh [build dir] [start-up runs]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build}
runs=${2:-7}
game=$build/bin/game
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Song rows of the default table (two header lines).
songs=$(($(wc -l < "$here/assets/tables/songdata_en.txt") - 2))

"$game" --headless --autoplay --wins "$songs" --data-dir "$work/long" --report "$work/long.json" 2>/dev/null
python3 - "$work/long.json" "$songs" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print(f"long play: {r['wins']} of {sys.argv[2]} songs won, {r['seconds']:.0f} s of game in {r['wall_seconds']:.1f} s"
      f" ({r['realtime_factor']:.1f}x real time)")
print(f"  resident memory: peak {r['peak_rss_mb']:.0f} MB, final {r['final_rss_mb']:.0f} MB,"
      f" after each win {', '.join(f'{m:.0f}' for m in r['rss_after_wins_mb'])} MB")
PY

printf 'waitfor PrepareWnd 30\nquit\n' > "$work/home.txt"
i=0
: > "$work/starts"
while [ "$i" -lt "$runs" ]; do
    rm -rf "$work/start"
    t0=$(date +%s%N)
    "$game" --headless --data-dir "$work/start" --script "$work/home.txt" 2>/dev/null
    t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000000 )) >> "$work/starts"
    i=$((i + 1))
done
sort -n "$work/starts" | awk '{a[NR]=$1} END {printf "cold start to the home window: median %d ms of %d runs (min %d, max %d)\n", a[int((NR+1)/2)], NR, a[1], a[NR]}'
