#!/usr/bin/env bash
# Builds the browser version in build/web: the app compiled to WebAssembly with Debian's
# emscripten, drawing through CanvasKit (from npm, pinned in web/package-lock.json). The page
# and everything it loads are put together in build/web/site/.
#   scripts/build-web.sh [release|debug]      (default release)
set -euo pipefail
cd "$(dirname "$0")/.."
config="${1:-release}"

./scripts/install-deps.sh emscripten dpkg-dev librsvg2-bin
# Node.js and npm from Debian, unless the machine has them already.
command -v npm >/dev/null 2>&1 || ./scripts/install-deps.sh nodejs npm
# The npm packages exactly as the lock file pins them (its hashes are checked).
if [ ! -d web/node_modules/canvaskit-wasm ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

# pugixml's source, the version of Debian's headers, from Debian's source package (apt checks
# it against the signed index); kept in build/web-deps.
deps=build/web-deps
pugi_version=$(dpkg-query -W -f='${Version}' libpugixml-dev 2>/dev/null | sed 's/-[^-]*$//' || true)
pugi_version=${pugi_version:-1.13}
if [ ! -f "$deps/pugixml-$pugi_version/src/pugixml.cpp" ]; then
  mkdir -p "$deps/apt/lists/partial" "$deps/src"
  echo "deb-src http://deb.debian.org/debian bookworm main" >"$deps/apt/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$PWD/$deps/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$PWD/$deps/apt/lists")
  apt-get "${apt_opts[@]}" -qq update
  (cd "$deps/src" && apt-get "${apt_opts[@]}" -qq source --download-only "pugixml=$pugi_version-0.2" ||
    apt-get "${apt_opts[@]}" -qq source --download-only pugixml)
  tar -xzf "$deps"/src/pugixml_*.orig.tar.gz -C "$deps"
  pugi_dir=$(ls -d "$deps"/pugixml-* | head -1)
  [ "$pugi_dir" = "$deps/pugixml-$pugi_version" ] || mv "$pugi_dir" "$deps/pugixml-$pugi_version"
fi
# The JSON library is header-only; only its own folder is put on the include path.
mkdir -p "$deps/include"
ln -sfn /usr/include/nlohmann "$deps/include/nlohmann"

# emcc's optimiser runs on Debian's shared node modules.
export NODE_PATH=/usr/share/nodejs
build=build/web
type=Release
[ "$config" = debug ] && type=Debug
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
emcmake cmake -S . -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE="$type" -DGRAMMATICA_WEB=ON -DGRAMMATICA_WERROR=ON \
  -DGRAMMATICA_PUGIXML_DIR="$PWD/$deps/pugixml-$pugi_version" -DGRAMMATICA_JSON_INCLUDE="$PWD/$deps/include" >/dev/null
cmake --build "$build" --target grammatica -j "$(nproc)"

site="$build/site"
rm -rf "$site"
mkdir -p "$site"
cp "$build"/grammatica.js "$build"/grammatica.wasm "$build"/grammatica.data "$site"/
cp web/node_modules/canvaskit-wasm/bin/canvaskit.js web/node_modules/canvaskit-wasm/bin/canvaskit.wasm "$site"/
cp web/page/* "$site"/
# The icons, from the first theme's artwork, drawn with the shipped fonts.
mkdir -p "$build/fc-cache"
cat >"$build/icon-fonts.conf" <<CONF
<fontconfig><dir>$PWD/Ressources/fonts</dir><cachedir>$PWD/$build/fc-cache</cachedir></fontconfig>
CONF
for size in 192 512; do
  FONTCONFIG_FILE="$PWD/$build/icon-fonts.conf" rsvg-convert -w "$size" -h "$size" --keep-aspect-ratio \
    -b white Ressources/art/btnCategorie1.svg -o "$site/icon-$size.png"
done
# The service worker's cache is named after every file it keeps, the manifest and icons included.
version=$(cat "$site"/index.html "$site"/page.css "$site"/start.js "$site"/manifest.webmanifest "$site"/icon-*.png \
  "$site"/grammatica.* "$site"/canvaskit.* | sha256sum | cut -c1-16)
sed -i "s/@VERSION@/$version/" "$site/sw.js"
# The test site: the site and the test page beside it, which drives the app by scripts. Only the
# tests serve it; the site itself holds no test page.
tests="$build/test-site"
rm -rf "$tests"
cp -al "$site" "$tests"
cp web/test-page/test.js "$tests"/
# The test page is the site's page running test.js first, without the manifest (nothing installs).
sed -e 's|<script src="start.js"></script>|<script src="test.js"></script>\n  <script src="start.js"></script>|' \
  -e '/rel="manifest"/d' -e 's|<title>\(.*\)</title>|<title>\1 (test)</title>|' \
  "$site/index.html" >"$tests/test.html"
echo "web build in $site, its test site in $tests"
