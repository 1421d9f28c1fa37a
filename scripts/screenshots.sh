#!/usr/bin/env bash
# Regenerates the window screenshots in docs/screenshots/ from scripted game sessions under
# Xvfb at 540x960. Each session starts from a fresh data folder and reaches its windows the
# way a player does. Builds nothing.
#   scripts/screenshots.sh [path/to/game] [--headless]
# --headless runs the same sessions without a window (the screenshot steps are skipped), a
# quick check that every window is still reached.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-${GAME_BIN:-build/bin/game}}"
mode="${2:-}"
out="${SHOTS_DIR:-$repo/docs/screenshots}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ ! -x "$game" ]]; then
  echo "screenshots: no game binary at $game" >&2
  exit 1
fi
if [[ -n "$mode" && "$mode" != "--headless" ]]; then
  echo "screenshots: unknown option $mode" >&2
  exit 1
fi
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# The player's own leaderboard row shows the flag of the locale's country.
export GAME_LOCALE_COUNTRY="${GAME_LOCALE_COUNTRY:-US}"

# run_session NAME DATA: plays $work/NAME.script with the data folder $work/DATA.
run_session() {
  local name="$1" data="$2" status=0
  local args=(--size 540x960 --data-dir "$work/$data" --script "$work/$name.script")
  echo "screenshots: session $name"
  if [[ "$mode" == "--headless" ]]; then
    "$game" --headless "${args[@]}" >"$work/$name.log" 2>&1 || status=$?
  else
    xvfb-run -a -s "-screen 0 1080x1920x24" "$game" "${args[@]}" >"$work/$name.log" 2>&1 || status=$?
  fi
  if [[ $status -ne 0 ]]; then
    grep -v '^error: ' "$work/$name.log" | tail -n 20 >&2
    echo "screenshots: session $name exited with $status" >&2
    exit 1
  fi
}

# A first start with the advertisement network down: boot, the guide, the run, a pause, a
# death whose revive advertisement never loads, a retry, the win, the car offer, the
# settlement paying into the next song's home.
mkdir -p "$work/first"
cat >"$work/first/DesktopMediation.json" <<'JSON'
{"failLoads": true}
JSON
cat >"$work/first.script" <<SCRIPT
wait 0.5
screenshot $out/StartUpWnd.png
# The guide opens under the start-up bar, which then fades.
waitfor GuideWnd 60
wait 2
screenshot $out/GuideWnd.png
tap StartBtn
waitfor IngameWnd 30
wait 4
screenshot $out/IngameWnd.png
tap PauseBtn
wait 1
screenshot $out/PauseWnd.png
tap StartBtn
wait 0.5
# Into the left lane, where the first obstacles stand.
drag -250 0 0.3
waitfor ReviveWnd 90
wait 1.2
screenshot $out/ReviveWnd.png
tap ContinueBtn2
waitfor AdWatingWnd 5
wait 1
screenshot $out/AdWatingWnd.png
# No advertisement loads: the wait gives up with a toast and the countdown starts again.
waitfor HintBoxWnd 10
wait 0.4
screenshot $out/HintBoxWnd.png
tap RetryBtn
waitfor DownloadWnd 10
wait 0.3
screenshot $out/DownloadWnd.png
waitfor PrepareWnd 60
wait 1
autoplay on
# The first win at the top of the end ladder offers a car.
waitfor GetCarWnd 300
autoplay off
# Its close buttons show after a moment.
wait 3.5
screenshot $out/GetCarWnd.png
tap CloseBtn
waitfor SettlementWnd 30
wait 6
screenshot $out/NewStyleSettlementWnd.png
tap NoTxt
# The next song's home: the bar counts the diamonds in.
# The download bar closes over it first.
waitfor PrepareWnd 60
wait 2
screenshot $out/UIResourceBar.png
quit
SCRIPT
run_session first first

# The player comes back: no guide, the home of the unlocked song, then the song list.
cat >"$work/return.script" <<SCRIPT
waitfor PrepareWnd 60
wait 2.5
screenshot $out/PrepareWnd.png
tap SonglistBtn
waitfor SongListWnd 5
wait 1.5
screenshot $out/SongListWnd.png
quit
SCRIPT
run_session return first

# The shop from a later start's home: skins, cars, and the diamond offer of a short purchase.
mkdir -p "$work/shop"
cat >"$work/shop.script" <<SCRIPT
pref int my_is_first_start 0
waitfor PrepareWnd 60
wait 3
tap ShopBtn
wait 1.5
screenshot $out/ShopWnd.png
tap Car
wait 2.5
screenshot $out/ShopWnd-cars.png
tap Skin
wait 0.5
pref int DiamondCount 0
tap diamondBtn
wait 1
screenshot $out/GetDiamondWnd.png
quit
SCRIPT
run_session shop shop

# The settings from a later start's home: the options, the language list, the latency calibration
# a moment into its loop, with a tap marked on the track.
mkdir -p "$work/settings"
cat >"$work/settings.script" <<SCRIPT
pref int my_is_first_start 0
waitfor PrepareWnd 60
wait 3
tap Setting
waitfor SettingWnd 5
wait 1
screenshot $out/SettingWnd.png
tap Languages
waitfor LanguageWnd 5
wait 1
screenshot $out/LanguageWnd.png
tap BackBtn
wait 0.5
tap Adjustment
waitfor AdjustDelayWnd 5
wait 1.6
tap Viewport
wait 0.3
screenshot $out/AdjustDelayWnd.png
quit
SCRIPT
run_session settings settings

# The home and the shop in Russian and in Arabic (right to left): one short start stores the
# language, the next start reads it at boot.
for language in Russian Arabic; do
  mkdir -p "$work/lang-$language"
  cat >"$work/lang-$language-set.script" <<SCRIPT
pref int my_is_first_start 0
pref string Language $language
wait 0.5
quit
SCRIPT
  run_session "lang-$language-set" "lang-$language"
  cat >"$work/lang-$language.script" <<SCRIPT
waitfor PrepareWnd 60
wait 3
screenshot $out/PrepareWnd-$language.png
tap ShopBtn
wait 1.5
screenshot $out/ShopWnd-$language.png
quit
SCRIPT
  run_session "lang-$language" "lang-$language"
done

echo "screenshots: written to $out"
