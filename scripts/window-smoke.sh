#!/usr/bin/env bash
# Windowed smoke test: runs the game under Xvfb with Mesa's software renderer for a few
# hundred frames of scripted input, takes a screenshot and checks the exit status.
#   scripts/window-smoke.sh [path/to/game]   (default: build/bin/game)
set -euo pipefail

game="${1:-${GAME_BIN:-build/bin/game}}"
frames="${SMOKE_FRAMES:-300}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x "$game" ]]; then
  echo "window-smoke: no game binary at $game" >&2
  exit 1
fi

cat > "$work/input.script" <<'SCRIPT'
wait 30 frames
drag 200 0 0.3
wait 20 frames
drag -200 0 0.3
key space
wait 1
drag 0 300 0.2
key escape
wait 30 frames
SCRIPT

shot="$work/smoke.png"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
status=0
xvfb-run -a -s "-screen 0 1080x1920x24" \
  "$game" --data-dir "$work/data" --script "$work/input.script" --frames "$frames" --screenshot "$shot" || status=$?
if [[ $status -ne 0 ]]; then
  echo "window-smoke: the game exited with $status" >&2
  exit 1
fi
if [[ ! -s "$shot" ]] || [[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" != "89504e470d0a1a0a" ]]; then
  echo "window-smoke: no PNG screenshot written" >&2
  exit 1
fi
if [[ -n "${SMOKE_KEEP:-}" ]]; then cp "$shot" "$SMOKE_KEEP"; fi
echo "window-smoke: $frames frames, screenshot $(stat -c %s "$shot") bytes"
