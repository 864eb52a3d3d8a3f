#!/bin/sh
# Makes docs/window-web.png, the README's picture of the page: builds the page
# (the web preset) in build/docs-picture-web, opens it from file:// in
# headless Chromium (Debian's, driven by playwright-core from tests/web's
# lockfile) in a viewport of the window's designed outer size, 634x393,
# clicks "Calcola" with every box empty, as docs/window-picture.sh does on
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
(cd "$out" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
CHROMIUM=${CHROMIUM:-$(command -v chromium)} PAGE="$out/window/web/page" PICTURE="$out/window-web.png" \
    NODE_PATH="$out/node_modules" node -e '
const { chromium } = require("playwright-core");
const path = require("path");
const { pathToFileURL } = require("url");
(async () => {
  const asRoot = process.getuid && process.getuid() === 0;
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args: asRoot ? ["--no-sandbox"] : [] });
  const page = await browser.newPage({ viewport: { width: 634, height: 393 }, locale: "en-US" });
  await page.goto(pathToFileURL(path.join(process.env.PAGE, "index.html")).href);
  await page.waitForFunction(() => document.activeElement && document.activeElement.id == "Edit1" && document.fonts.status == "loaded");
  await page.click("#Button2");
  // The pointer leaves the window, so that neither the cursor nor a hover shows.
  await page.mouse.move(633, 392);
  await page.screenshot({ path: process.env.PICTURE });
  await browser.close();
})().catch((error) => { console.error(error); process.exit(1); });
'
mv "$out/window-web.png" "$picture"
echo "$picture: $(wc -c <"$picture") bytes"
