// The page's speed in Chromium, Firefox and WebKit: the longest clicks of
// both families (1025 iterations each) and the start from navigation to the
// form ready (fonts loaded, Edit1 focused), each over fresh pages; and the
// size of what the page loads, raw and gzip.
//   node measure.js PAGE_DIR PROBED_DIR RUNS CHROMIUM FIREFOX WEBDRIVER_URL MINIBROWSER [starts]
// PAGE_DIR: the page as built, whose files are weighed. PROBED_DIR: the same
// page with ready-probe.js loaded before its script, which every engine
// opens from file://. Chromium over CDP and Firefox over WebDriver BiDi
// (puppeteer-core, the browsers given); WebKit through WebKitWebDriver at
// WEBDRIVER_URL (W3C WebDriver, the MiniBrowser given). With "starts", the
// starts alone, no click timed. Prints one JSON object.
const puppeteer = require('puppeteer-core');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { pathToFileURL } = require('url');

const [folder, probed, runsText, chromiumPath, firefoxPath, webdriver, miniBrowser, only] = process.argv.slice(2);
const runs = Number(runsText);
const url = pathToFileURL(path.join(path.resolve(probed), 'index.html')).href;
const asRoot = process.getuid && process.getuid() === 0;

// Boxes by name; the rest empty. The same solves as bench/SolveBenchmark.cpp.
const Clicks = {
  family1: { Edit1: '1019', Edit4: '1', Edit11: '1', Edit12: '0', Edit13: '-1' },
  family2: { Edit1: '0.5', Edit4: '2', Edit8: '1', Edit10: '1' },
};
// After a warm-up long enough for the engine's optimising compiler to take
// over from its first tier (a few seconds of clicking on a loaded machine),
// the fastest of several batches: the click's own time, with as little of
// the machine's other load in it as can be had. Clicks are timed on the first
// pages only, the start on every page.
const WarmMs = 3000, Batches = 10, ClicksPerBatch = 200, ClickPages = only == 'starts' ? 0 : 3;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Run in the page: the boxes filled, the warm-up, then the fastest batch's
// time per click (µs) and the iterations shown.
function timeClicks(boxes, warm, batches, clicks) {
  for (let i = 1; i <= 13; ++i) document.getElementById('Edit' + i).value = boxes['Edit' + i] || '';
  const button = document.getElementById('Button2');
  for (const until = performance.now() + warm; performance.now() < until;) button.click();
  let fastest = Infinity;
  for (let batch = 0; batch < batches; ++batch) {
    const start = performance.now();
    for (let i = 0; i < clicks; ++i) button.click();
    fastest = Math.min(fastest, (performance.now() - start) * 1000 / clicks);
  }
  return [fastest, document.getElementById('Edit3').value];
}
// When the form was ready, and the steps of the start (ready-probe.js).
const ReadyAt = 'return window.readyAt === undefined ? null : { ...window.startSteps, ready: window.readyAt }';

// A fresh tab per page in one browser, over puppeteer-core.
async function puppeteerEngine(options) {
  const browser = await puppeteer.launch({ headless: true, ...options });
  return {
    async page() {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      const run = (body, args = []) => page.evaluate(new Function('args', body), args);
      return {
        open: (target) => page.goto(target),
        reload: () => page.reload(),
        run,
        close: () => context.close(),
      };
    },
    close: () => browser.close(),
  };
}

// A new MiniBrowser per page, over W3C WebDriver with node's fetch.
function webkitEngine(endpoint, binary) {
  const call = async (method, route, body) => {
    const response = await fetch(endpoint + route, {
      method, headers: { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebDriver ${route}: ${JSON.stringify(value)}`);
    return value;
  };
  return {
    async page() {
      for (const until = Date.now() + 10000; ;) {
        const ready = await fetch(endpoint + '/status').then((r) => r.json(), () => null);
        if (ready && ready.value.ready) break;
        if (Date.now() > until) throw new Error(`no WebDriver at ${endpoint}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      const { sessionId } = await call('POST', '/session', {
        capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
      });
      const session = (method, route, body) => call(method, `/session/${sessionId}${route}`, body);
      await session('POST', '/timeouts', { script: 120000 });
      return {
        open: (target) => session('POST', '/url', { url: target }),
        reload: () => session('POST', '/refresh', {}),
        run: (body, args = []) => session('POST', '/execute/sync', { script: `return (function(args) { ${body} })(arguments[0]);`, args: [args] }),
        close: () => session('DELETE', ''),
      };
    },
    close: async () => {},
  };
}

async function waitReady(page) {
  for (const until = Date.now() + 30000; Date.now() < until;) {
    const at = await page.run(ReadyAt);
    if (at !== null) return at;
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  throw new Error('the form was not ready within 30 s');
}

async function measure(engine) {
  const starts = [], readyAgain = [], clicks = { family1: [], family2: [] }, iterations = {};
  for (let run = 0; run < runs; ++run) {
    const page = await engine.page();
    await page.open(url);
    starts.push(await waitReady(page));
    // Opened again in the same tab: the browser's process and caches warm.
    await page.reload();
    readyAgain.push((await waitReady(page)).ready);
    for (const [name, boxes] of run < ClickPages ? Object.entries(Clicks) : []) {
      const [perClick, count] = await page.run(`return (${timeClicks})(...args);`,
        [boxes, WarmMs, Batches, ClicksPerBatch]);
      clicks[name].push(perClick);
      iterations[name] = count;
    }
    await page.close();
  }
  await engine.close();
  const ready = starts.map((start) => start.ready);
  return {
    iterations, family1Us: median(clicks.family1), family2Us: median(clicks.family2),
    readyMs: median(ready), readyMaxMs: Math.max(...ready), readyAgainMs: median(readyAgain),
    slowestStart: starts[ready.indexOf(Math.max(...ready))],
  };
}

(async () => {
  const engines = {
    Chromium: () => puppeteerEngine({ executablePath: chromiumPath, args: asRoot ? ['--no-sandbox'] : [] }),
    Firefox: () => puppeteerEngine({ browser: 'firefox', executablePath: firefoxPath }),
    WebKit: async () => webkitEngine(webdriver, miniBrowser),
  };
  const results = {};
  for (const [name, start] of Object.entries(engines)) results[name] = await measure(await start());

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
    runs, clickPages: ClickPages, warmMs: WarmMs, batches: Batches, clicksPerBatch: ClicksPerBatch,
    engines: results, files, raw, gzip,
  }));
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
