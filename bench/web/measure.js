// The page's speed in headless Chromium: the longest clicks of both families
// (1025 iterations each) and the start from navigation to the form ready
// (fonts loaded, Edit1 focused), each over fresh pages; and the size of what
// the page loads, raw and gzip.
//   node measure.js PAGE_DIR RUNS CHROMIUM
// Prints one JSON object.
const { chromium } = require('playwright-core');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const [folder, runsText, executablePath] = process.argv.slice(2);
const runs = Number(runsText);
const url = pathToFileURL(path.join(path.resolve(folder), 'index.html')).href;
const asRoot = process.getuid && process.getuid() === 0;

// Boxes by name; the rest empty. The same solves as bench/SolveBenchmark.cpp.
const Clicks = {
  family1: { Edit1: '1019', Edit4: '1', Edit11: '1', Edit12: '0', Edit13: '-1' },
  family2: { Edit1: '0.5', Edit4: '2', Edit8: '1', Edit10: '1' },
};
// After a warm-up long enough for the browser's optimising compiler to take
// over from its baseline one (a few seconds of clicking on a loaded machine),
// the fastest of several batches: the click's own time, with as little of
// the machine's other load in it as can be had. Clicks are timed on the first
// pages only, the start on every page.
const WarmMs = 3000, Batches = 10, ClicksPerBatch = 50, ClickPages = 3;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

(async () => {
  const browser = await chromium.launch({ executablePath, args: asRoot ? ['--no-sandbox'] : [] });
  const ready = [], readyAgain = [], clicks = { family1: [], family2: [] }, iterations = {};
  for (let run = 0; run < runs; ++run) {
    const context = await browser.newContext({ locale: 'en-US' });
    const page = await context.newPage();
    // The page's own clock, from the navigation's start, when Edit1 takes the
    // focus (a page in the background gets no focus events).
    await page.addInitScript(() => {
      const focus = HTMLElement.prototype.focus;
      HTMLElement.prototype.focus = function (...options) {
        focus.apply(this, options);
        if (this.id == 'Edit1' && window.readyAt === undefined && document.fonts.status == 'loaded' &&
            document.getElementById('Form1') && !document.getElementById('Form1').hidden)
          window.readyAt = performance.now();
      };
    });
    await page.goto(url);
    await page.waitForFunction(() => window.readyAt !== undefined);
    ready.push(await page.evaluate(() => window.readyAt));
    // Opened again in the same tab: the browser's process and caches warm.
    await page.reload();
    await page.waitForFunction(() => window.readyAt !== undefined);
    readyAgain.push(await page.evaluate(() => window.readyAt));
    for (const [name, boxes] of run < ClickPages ? Object.entries(Clicks) : []) {
      const [perClick, count] = await page.evaluate(([boxes, warm, batches, clicks]) => {
        for (let i = 1; i <= 13; ++i) document.getElementById('Edit' + i).value = boxes['Edit' + i] ?? '';
        const button = document.getElementById('Button2');
        for (const until = performance.now() + warm; performance.now() < until;) button.click();
        let fastest = Infinity;
        for (let batch = 0; batch < batches; ++batch) {
          const start = performance.now();
          for (let i = 0; i < clicks; ++i) button.click();
          fastest = Math.min(fastest, (performance.now() - start) * 1000 / clicks);
        }
        return [fastest, document.getElementById('Edit3').value];
      }, [boxes, WarmMs, Batches, ClicksPerBatch]);
      clicks[name].push(perClick);
      iterations[name] = count;
    }
    await context.close();
  }
  await browser.close();

  const files = {};
  let raw = 0, gzip = 0;
  for (const file of fs.readdirSync(folder).filter((name) => !name.endsWith('.txt')).sort()) {
    const bytes = fs.readFileSync(path.join(folder, file));
    const zipped = zlib.gzipSync(bytes, { level: 9 }).length;
    files[file] = { raw: bytes.length, gzip: zipped };
    raw += bytes.length;
    gzip += zipped;
  }
  console.log(JSON.stringify({
    runs, clickPages: ClickPages, warmMs: WarmMs, batches: Batches, clicksPerBatch: ClicksPerBatch, iterations,
    family1Us: median(clicks.family1), family2Us: median(clicks.family2), readyMs: median(ready), readyAgainMs: median(readyAgain),
    readyMaxMs: Math.max(...ready), files, raw, gzip,
  }));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
