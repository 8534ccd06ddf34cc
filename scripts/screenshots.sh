#!/usr/bin/env bash
# Builds the app and takes the screenshots of docs/ again, headless, from the scripts in docs/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/build.sh release >/dev/null
app=./build/release/grammatica
"$app" --headless --size 1080x1920 --script docs/shots/navigation-portrait.txt 2>/dev/null
"$app" --headless --size 1920x1080 --script docs/shots/navigation-landscape.txt 2>/dev/null
"$app" --headless --size 1080x1920 --seed 3 --script docs/shots/activity-portrait.txt 2>/dev/null
for o in portrait:1080x1920 landscape:1920x1080; do
    "$app" --headless --size "${o#*:}" --seed 16 --script "docs/shots/typed-gaps-${o%%:*}.txt" 2>/dev/null
    "$app" --headless --size "${o#*:}" --seed 2 --script "docs/shots/list-gaps-${o%%:*}.txt" 2>/dev/null
    for kind in multiple-choice pick-one superfluous-word strike-wrong-words capitals; do
        "$app" --headless --size "${o#*:}" --seed 5 --script "docs/shots/$kind-${o%%:*}.txt" 2>/dev/null
    done
    for kind in matching insert-in-sentence sentence-order ordered-insertion; do
        "$app" --headless --size "${o#*:}" --seed 4 --script "docs/shots/$kind-${o%%:*}.txt" 2>/dev/null
    done
done
"$app" --headless --size 1080x1920 --seed 5 --script docs/shots/accent-bar-portrait.txt 2>/dev/null
for kind in tile matching; do
    "$app" --headless --size 1080x1920 --seed 4 --script "docs/shots/tap-select-$kind-portrait.txt" 2>/dev/null
done
"$app" --headless --size 1080x1920 --seed 2 --script docs/shots/focus-ring-portrait.txt 2>/dev/null
"$app" --headless --size 1920x1080 --seed 2 --script docs/shots/focus-ring-landscape.txt 2>/dev/null
"$app" --headless --size 1080x1920 --seed 2 --script docs/shots/window-resize.txt 2>/dev/null
for size in 1170x2532 720x1600; do
    "$app" --headless --size "$size" --seed 4 --script "docs/shots/tall-phone-$size.txt" 2>/dev/null
done
echo "screenshots written to docs/"
