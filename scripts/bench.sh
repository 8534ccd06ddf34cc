#!/usr/bin/env bash
# Builds the optimised app and prints its figures. Headless: the navigation benchmark (gliding
# frames against a naive redraw, build times, start to the theme menu), the peak memory at each
# step through the screens and every exercise kind at 1440x2560, and the memory while 2,000 rules
# are opened and left. In a window (of a virtual X server when no display is there): start to the
# theme menu's first picture, the peak memory at each step and the gliding frames' cost against a
# naive redraw, at 1080x1920.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh xvfb xdotool python3
./scripts/build.sh release >/dev/null
cmake --build build/release --target grammatica_bench >/dev/null
./build/release/grammatica_bench
python3 scripts/peak.py 1440x2560
echo "headless, opening and leaving 2,000 rules (resident memory):"
python3 scripts/soak.py 2000

xvfb=""
if [ -z "${DISPLAY:-}" ]; then
  # Larger than the window, which is otherwise fitted to the screen.
  Xvfb :97 -screen 0 1400x2400x24 >/dev/null 2>&1 &
  xvfb=$!
  export DISPLAY=:97
  sleep 1
fi
trace=$(mktemp)
echo "window 1080x1920, start to the theme menu (three runs):"
for run in 1 2 3; do
  ./build/release/grammatica --size 1080x1920 2>"$trace" &
  app=$!
  sleep 2.5
  kill "$app" 2>/dev/null || true
  wait "$app" 2>/dev/null || true
  menu=$(grep -m1 '\[SdlHost\] frame 2 at' "$trace" | sed 's/.* at \([0-9]*\) ms.*/\1 ms/')
  echo "  start to menu: ${menu:-?}"
done
rm -f "$trace"
python3 scripts/peak.py --window 1080x1920
if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
