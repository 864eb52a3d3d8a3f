#!/bin/sh
# Makes docs/window-web.png, the README's picture of the page: builds the page
# (the web preset) in build/docs-picture-web, opens it from file:// in
# headless Chromium (Debian's, driven through tests/web's engines.js by
# puppeteer-core from tests/web's lockfile) in a viewport of the window's
# designed outer size, 634x393, clicks "Calcola" with every box empty, as docs/window-picture.sh does on
# Linux, and saves the viewport. docs/window-picture.sh runs it.
set -eu
cd "$(dirname "$0")/.."
out=$(pwd)/build/docs-picture-web
picture=docs/window-web.png
mkdir -p "$out"
. tools/packages.sh
install_missing_as_root $WEB_TEST_PACKAGES
command -v npm >/dev/null || install_missing_as_root npm
# A folder of its own, so that a changed F(x) in another build does not show.
cmake --preset web -B "$out" -DTROVARADICI_TESTS=OFF >/dev/null
cmake --build "$out" --target trovaradici trovaradici_page
cp tests/web/package.json tests/web/package-lock.json "$out/"
(cd "$out" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
CHROMIUM=${CHROMIUM:-$(command -v chromium)} PAGE="$out/window/web/page" PICTURE="$out/window-web.png" \
    ENGINES="$(pwd)/tests/web/engines.js" NODE_PATH="$out/node_modules" node -e '
const { launch } = require(process.env.ENGINES);
const path = require("path");
const { pathToFileURL } = require("url");
(async () => {
  const browser = await launch("chromium", { locale: "en-US" });
  const page = await browser.newPage({ width: 634, height: 393 });
  await page.goto(pathToFileURL(path.join(process.env.PAGE, "index.html")).href);
  await page.page.waitForFunction(() => document.activeElement && document.activeElement.id == "Edit1" && document.fonts.status == "loaded");
  await page.click("#Button2");
  // The pointer leaves the window, so that neither the cursor nor a hover shows.
  await page.page.mouse.move(633, 392);
  await page.screenshot(process.env.PICTURE);
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
'
mv "$out/window-web.png" "$picture"
echo "$picture: $(wc -c <"$picture") bytes"
