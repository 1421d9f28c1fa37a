#!/usr/bin/env bash
# Renders the game's own audio content, charts, covers and flags into the asset folders, then
# checks every chart and rewrites the packaged version lists. Usage: tools/audiosynth/render_all.sh [BUILD_DIR]
#   sound effects -> assets/Sounds/SoundFX/<name>.ogg (button and calibration sounds in assets/Sounds/SoundUI/)
#   songs         -> assets/Sounds/Songs/bgm_<song>.ogg
#   note charts   -> assets/Notes/<song>.txt
#   covers        -> streaming_assets/resources/covers/cover_<song>.png
#   flags         -> streaming_assets/resources/covers/<country code>.png
#   shop icons    -> streaming_assets/resources/covers/icon_<item>.png
#   textures      -> assets/Textures/<name>.png
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="${1:-$root/build-content}"

cmake -S "$root" -B "$build" -G Ninja -DGAME_BUILD_TESTS=OFF -DGAME_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target audiosynth chartgen covergen flaggen -j 8 >/dev/null
bin="$build/bin"
[ -x "$bin/audiosynth" ] || bin="$build/tools/audiosynth"

fx="$root/assets/Sounds/SoundFX" ui="$root/assets/Sounds/SoundUI" songs="$root/assets/Sounds/Songs"
notes="$root/assets/Notes" covers="$root/streaming_assets/resources/covers"
mkdir -p "$fx" "$ui" "$songs" "$notes" "$covers"

echo "== sound effects"
for recipe in "$here"/sfx/*.sfx; do
  name="$(basename "$recipe" .sfx)"
  case "$name" in button_* | calibration_*) out="$ui" ;; *) out="$fx" ;; esac
  "$bin/audiosynth" sfx "$recipe" "$out/$name.ogg" --quality 0.4
done

echo "== songs, charts and covers"
pids=()
for score in "$here"/scores/*.score; do
  song="$(basename "$score" .score)"
  "$bin/audiosynth" song "$score" "$songs/bgm_$song.ogg" --quality 0.3 &
  pids+=($!)
  "$bin/chartgen" "$here/charts/$song.chart" "$notes/$song.txt"
  "$bin/covergen" "$here/covers/$song.cover" "$covers/cover_$song.png"
done
for pid in "${pids[@]}"; do wait "$pid"; done

echo "== flags"
for recipe in "$here"/flags/*.flag; do
  "$bin/flaggen" "$recipe" "$covers/$(basename "$recipe" .flag).png"
done

echo "== textures"
mkdir -p "$root/assets/Textures"
for recipe in "$here"/textures/*.icon; do
  "$bin/flaggen" "$recipe" "$root/assets/Textures/$(basename "$recipe" .icon).png"
done

echo "== shop icons"
for recipe in "$here"/icons/*.icon; do
  "$bin/flaggen" "$recipe" "$covers/$(basename "$recipe" .icon).png"
done

echo "== checks"
for score in "$here"/scores/*.score; do
  song="$(basename "$score" .score)"
  "$bin/chartgen" --check "$notes/$song.txt" --score "$score"
done
"$bin/chartgen" --coverage "$notes"/*.txt
# Every row of the song table names files that now exist.
awk -F'\t' 'NR == 2 { for (i = 1; i <= NF; i++) col[$i] = i } NR > 2 { print $col["File"], $col["Note"], $col["Cover"] }' \
  "$here/songs.tsv" | while read -r file note cover; do
  for f in "$songs/$file.ogg" "$notes/$note.txt" "$covers/$cover.png"; do
    [ -f "$f" ] || { echo "songs.tsv names a missing file: $f" >&2; exit 1; }
  done
done
# Every sound name the game plays (its sound-name table) has a file.
for name in settlement_star SettlementFailed count cheer HitTurntable add_diamond button_click caidai \
  MagnetBooster final swing DiamondFly change color end_diamond Green_Door Red_Door Money Stair cheer_4 \
  cheer_3 rank revive_fail settlement_money_get sigh slot_mashine sound_x3 sound_x4 sound_x5_1 sound_x5_2 \
  button_1 button_2 button_3 reward_car; do
  [ -f "$fx/$name.ogg" ] || [ -f "$ui/$name.ogg" ] || { echo "no sound for $name" >&2; exit 1; }
done
# Every country of the country table has a flag recipe and its picture: the leaderboard
# fetches "covers/<code>.png" for each row.
awk -F'\t' '{ sub(/\r$/, "") } NR == 2 { for (i = 1; i <= NF; i++) col[$i] = i } NR > 2 && NF { print $col["CountryCode"] }' \
  "$root/assets/tables/country.txt" | while read -r code; do
  [ -f "$here/flags/$code.flag" ] || { echo "no flag recipe for country $code" >&2; exit 1; }
  [ -f "$covers/$code.png" ] || { echo "no flag picture for country $code" >&2; exit 1; }
done
# Every skin and car of the shop has its icon: the shop fetches "covers/<IconImage>.png".
for table in ActorData_Character ActorData_Car; do
  awk -F'\t' '{ sub(/\r$/, "") } NR == 2 { for (i = 1; i <= NF; i++) col[$i] = i } NR > 2 && NF { print $col["IconImage"] }' \
    "$root/assets/tables/$table.txt" | while read -r icon; do
    [ -f "$covers/$icon.png" ] || { echo "no shop icon for $icon ($table)" >&2; exit 1; }
  done
done
# The packaged version lists name every file just written, with its hash.
cmake --build "$build" --target packaged_version_lists >/dev/null
echo "all content rendered and checked"
