// The page's tests in Debian's Chromium (never a downloaded browser), driven by
// Playwright's runner. run.sh sets the variables:
//   TROVARADICI_PAGE     the page: a folder holding index.html, or a URL
//   TROVARADICI_OUT      where the screenshots and the runner's output go
//   CHROMIUM             the browser (default: chromium on PATH)
const { defineConfig } = require('@playwright/test');
const path = require('path');

const out = path.resolve(process.env.TROVARADICI_OUT || 'web-test-output');
const asRoot = typeof process.getuid == 'function' && process.getuid() === 0;

module.exports = defineConfig({
  testDir: __dirname,
  testMatch: '*.test.js',
  outputDir: path.join(out, 'results'),
  fullyParallel: true,
  workers: 3,
  retries: 0,
  timeout: 30000,
  expect: { timeout: 5000 },
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    viewport: { width: 800, height: 600 },
    deviceScaleFactor: 1,
    locale: 'en-US',
    launchOptions: {
      executablePath: process.env.CHROMIUM,
      // Chromium's sandbox refuses to run as root.
      args: asRoot ? ['--no-sandbox'] : [],
    },
  },
});
