#!/usr/bin/env bash
# Plays the first default song with the autopilot in a 540x960 window under Xvfb, on game
# time (--fixed-step, fixed seed), and saves the same frames every time: the home window and
# points along the road. Run it with the game built before and after a renderer change and
# compare the two folders pixel by pixel. Builds nothing.
#   scripts/run-shots.sh OUT_DIR [path/to/game]
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:?usage: scripts/run-shots.sh OUT_DIR [path/to/game]}"
game="${2:-${GAME_BIN:-$repo/build/bin/game}}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x "$game" ]]; then
  echo "run-shots: no game binary at $game" >&2
  exit 1
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export GAME_LOCALE_COUNTRY="${GAME_LOCALE_COUNTRY:-US}"

{
  echo "wait 0.5"
  echo "screenshot $out/01-boot.png"
  echo "waitfor GuideWnd 60"
  echo "wait 2"
  echo "screenshot $out/02-home.png"
  echo "autoplay on"
  echo "waitfor IngameWnd 30"
  at=0
  n=3
  for step in 4 20 30 30 30 20; do
    at=$((at + step))
    echo "wait $step"
    printf 'screenshot %s/%02d-run-%03d.png\n' "$out" "$n" "$at"
    n=$((n + 1))
  done
  echo "quit"
} >"$work/run.script"

xvfb-run -a -s "-screen 0 1080x1920x24" "$game" --fixed-step --seed 5 --size 540x960 \
  --data-dir "$work/data" --script "$work/run.script" >"$work/run.log" 2>&1 || {
  grep -v '^error: ' "$work/run.log" | tail -n 20 >&2
  echo "run-shots: the session failed" >&2
  exit 1
}
echo "run-shots: written to $out"
