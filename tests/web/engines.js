// The three engines behind one small interface, so that the checks are
// written once: Chromium (Debian's chromium) and Firefox (Debian's
// firefox-esr) through puppeteer-core, over CDP and WebDriver BiDi; WebKit
// (WebKitGTK's MiniBrowser, from Debian's webkit2gtk-driver) through
// selenium-webdriver over W3C WebDriver. No browser is ever downloaded.
//
//   const browser = await launch('webkit', { locale: 'it-IT', scale: 2 });
//   const page = await browser.newPage({ width: 800, height: 600 });
//
// Locale and scale are the browser's (WebKitGTK takes them from its
// environment when it starts); the viewport, and Chromium's phone emulation,
// the page's. Every page keeps the errors its document logs, read by errors().
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const Engines = ['chromium', 'firefox', 'webkit'];
const asRoot = typeof process.getuid == 'function' && process.getuid() === 0;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What each engine can do from outside (docs/testing.md says why), and the
// cold starts for the layout at each scale: more where a start is cheap and
// where the race was seen, WebKit.
const Can = {
  chromium: { fractionalScale: true, phone: true, coldStarts: 3 },
  firefox: { fractionalScale: true, phone: false, coldStarts: 3 },
  webkit: { fractionalScale: false, phone: false, coldStarts: 8 },
};

function executable(engine) {
  const [variable, fallback] = {
    chromium: ['CHROMIUM', '/usr/bin/chromium'],
    firefox: ['FIREFOX', '/usr/bin/firefox-esr'],
    webkit: ['WEBKIT_WEBDRIVER', '/usr/bin/WebKitWebDriver'],
  }[engine];
  const file = process.env[variable] || fallback;
  if (!fs.existsSync(file)) throw new Error(`${engine}: no ${file} (set ${variable})`);
  return file;
}

// Before the page's own script where the driver can: its error events and
// refused loads become console errors, which the drivers report like any
// other; with keep, console errors are kept in the page too.
function reportErrors(keep) {
  if (keep) {
    window.trovaradiciErrors = [];
    const error = console.error;
    console.error = (...args) => {
      window.trovaradiciErrors.push(`console: ${args.join(' ')}`);
      error.apply(console, args);
    };
  }
  const report = (text) => console.error(text);
  window.addEventListener('error', (event) =>
    report(`error event: ${event.message || (event.target && event.target.src) || event}`), true);
  window.addEventListener('unhandledrejection', (event) => report(`unhandledrejection: ${event.reason}`));
  document.addEventListener('securitypolicyviolation', (event) =>
    report(`refused by ${event.violatedDirective}: ${event.blockedURI}`));
}

// puppeteer-core: Chromium over CDP, Firefox over WebDriver BiDi.
class PuppeteerBrowser {
  constructor(engine, browser) {
    this.engine = engine;
    this.browser = browser;
  }

  async newPage({ width = 800, height = 600, scale = this.scale, mobile = false } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => {
      if (message.type() == 'error') errors.push(`console: ${message.text()}`);
    });
    page.on('pageerror', (error) => errors.push(`page error: ${error.message || error}`));
    page.on('requestfailed', (request) => errors.push(`request failed: ${request.url().slice(0, 200)}`));
    page.on('response', (response) => {
      if (response.status() >= 400) errors.push(`HTTP ${response.status()}: ${response.url().slice(0, 200)}`);
    });
    await page.evaluateOnNewDocument(reportErrors);
    await page.setViewport(mobile
      ? { width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true }
      : { width, height, deviceScaleFactor: scale });
    if (this.engine == 'chromium' && this.locale) {
      // navigator.language follows the Accept-Language given here.
      const session = await page.createCDPSession();
      await session.send('Network.setUserAgentOverride',
        { userAgent: await this.browser.userAgent(), acceptLanguage: this.locale });
      await session.send('Emulation.setLocaleOverride', { locale: this.locale });
    }
    return new PuppeteerPage(page, context, errors);
  }

  version() {
    return this.browser.version();
  }

  close() {
    return this.browser.close();
  }
}

const PuppeteerKeys = { Space: 'Space', Tab: 'Tab', Enter: 'Enter', Escape: 'Escape' };

class PuppeteerPage {
  constructor(page, context, errors) {
    this.page = page;
    this.context = context;
    this.logged = errors;
  }

  async goto(url) {
    await this.page.goto(url);
  }

  evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  // A script's text run in the page by the driver, which the page's
  // Content-Security-Policy does not bind.
  runScript(source) {
    return this.page.evaluate(source);
  }

  async center(selector) {
    return this.evaluate((selector) => {
      const rect = document.querySelector(selector).getBoundingClientRect();
      return [rect.left + rect.width / 2, rect.top + rect.height / 2];
    }, selector);
  }

  async click(selector) {
    const [x, y] = await this.center(selector);
    await this.page.mouse.click(x, y);
  }

  async clickAt(x, y) {
    await this.page.mouse.click(x, y);
  }

  async tap(selector) {
    const [x, y] = await this.center(selector);
    await this.page.touchscreen.tap(x, y);
  }

  // 'Tab', 'Shift+Tab', 'Enter', 'Space', 'Escape'.
  async press(keys) {
    const parts = keys.split('+');
    const key = parts.pop();
    for (const modifier of parts) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(PuppeteerKeys[key] || key);
    for (const modifier of parts.reverse()) await this.page.keyboard.up(modifier);
  }

  // One key's press or release alone, as press names it.
  async keyDown(key) {
    await this.page.keyboard.down(PuppeteerKeys[key] || key);
  }

  async keyUp(key) {
    await this.page.keyboard.up(PuppeteerKeys[key] || key);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  errors() {
    return this.logged.splice(0);
  }

  isClosed() {
    return this.page.isClosed();
  }

  async close() {
    await this.context.close();
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A locale that exists, made once under LOCPATH when the system has none:
// WebKitGTK takes navigator.language from the locale it starts in.
function localeEnvironment(locale) {
  const name = locale.replace('-', '_');
  const folder = process.env.LOCPATH || path.join(os.tmpdir(), 'trovaradici-locales');
  if (!fs.existsSync(path.join(folder, `${name}.UTF-8`))) {
    fs.mkdirSync(folder, { recursive: true });
    const made = spawnSync('localedef',
      ['-i', name, '-f', 'UTF-8', path.join(folder, `${name}.UTF-8`)], { encoding: 'utf8' });
    if (made.status !== 0) throw new Error(`localedef ${name}: ${made.stderr || made.error}`);
  }
  return { LOCPATH: folder, LANG: `${name}.UTF-8`, LC_ALL: `${name}.UTF-8`, LANGUAGE: name };
}

// WebKitGTK: each page a WebKitWebDriver of its own with the browser's
// environment (display, locale, GDK_SCALE), and so a MiniBrowser of its own.
// A start that hangs (seen with several WebKit sessions starting at once on
// the machine) is ended, the driver's whole process group with it, and made
// again, at most three times.
const WebKitStartMs = 30000;
// Drivers still running when node ends (a check that ran out of time left
// its page open) end with it.
const runningDrivers = new Set();
process.on('exit', () => runningDrivers.forEach((stop) => stop()));

class WebKitBrowser {
  static async launch({ locale, scale }) {
    if (!process.env.DISPLAY) throw new Error('webkit: no DISPLAY (MiniBrowser needs an X server: start Xvfb)');
    const browser = new WebKitBrowser();
    browser.env = { ...process.env, ...localeEnvironment(locale), GDK_SCALE: String(scale), GDK_DPI_SCALE: '1' };
    browser.pages = new Set();
    return browser;
  }

  async startDriver() {
    const port = await freePort();
    const driver = spawn(executable('webkit'), [`--port=${port}`, '--host=127.0.0.1'],
      { env: this.env, stdio: ['ignore', 'pipe', 'pipe'], detached: true });
    let output = '';
    const keep = (chunk) => { output = (output + chunk).slice(-4000); };
    driver.stdout.setEncoding('utf8').on('data', keep);
    driver.stderr.setEncoding('utf8').on('data', keep);
    const stop = () => {
      runningDrivers.delete(stop);
      try {
        process.kill(-driver.pid, 'SIGKILL');
      } catch {}
    };
    runningDrivers.add(stop);
    for (let tries = 0; ; ++tries) {
      try {
        await fetch(`http://127.0.0.1:${port}/status`);
        return { port, stop, output: () => output };
      } catch {
        if (tries > 100 || driver.exitCode !== null) {
          stop();
          throw new Error(`webkit: WebKitWebDriver did not start: ${output}`);
        }
        await sleep(50);
      }
    }
  }

  async newPage({ width = 800, height = 600 } = {}) {
    const { Builder } = require('selenium-webdriver');
    const minibrowser = process.env.MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
    for (let attempt = 1; ; ++attempt) {
      const driver = await this.startDriver();
      let timer;
      try {
        const session = await Promise.race([
          new Builder().usingServer(`http://127.0.0.1:${driver.port}`).withCapabilities({
            browserName: 'MiniBrowser',
            'webkitgtk:browserOptions': { binary: minibrowser, args: ['--automation'] },
          }).build(),
          new Promise((resolve, reject) => {
            timer = setTimeout(() => reject(new Error(`no session within ${WebKitStartMs} ms`)), WebKitStartMs);
          }),
        ]);
        const page = new WebKitPage(session, this, driver);
        this.pages.add(page);
        // A script as long as its work, which the check's own limit bounds.
        await session.manage().setTimeouts({ script: null });
        await page.setViewport(width, height);
        return page;
      } catch (error) {
        driver.stop();
        if (attempt == 3) throw new Error(`webkit: MiniBrowser did not start: ${error.message}; ${driver.output()}`);
        console.log(`# webkit: MiniBrowser did not start (${error.message}); starting it again`);
      } finally {
        clearTimeout(timer);
      }
    }
  }

  async version() {
    const page = await this.newPage();
    try {
      return `WebKitGTK ${(await page.driver.getCapabilities()).get('browserVersion')}`;
    } finally {
      await page.close();
    }
  }

  async close() {
    for (const page of this.pages) await page.close().catch(() => {});
  }
}

class WebKitPage {
  constructor(driver, browser, process) {
    this.driver = driver;
    this.browser = browser;
    this.process = process;
  }

  // The window's size for the viewport asked for, whatever its frame takes.
  async setViewport(width, height) {
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    const [innerWidth, innerHeight] = await this.evaluate(() => [innerWidth, innerHeight]);
    await window.setRect({ width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  }

  // WebDriver runs no script before the page's own: the listeners start
  // once the document has loaded, and what the page logs from then on is
  // kept in the page.
  async goto(url) {
    await this.driver.get(url);
    await this.evaluate(reportErrors, true);
  }

  evaluate(fn, ...args) {
    return this.driver.executeScript(`return (${fn}).apply(null, arguments)`, ...args);
  }

  runScript(source) {
    return this.driver.executeScript(source);
  }

  async click(selector) {
    const { By } = require('selenium-webdriver');
    const element = await this.driver.findElement(By.css(selector));
    await this.driver.actions().move({ origin: element }).click().perform();
  }

  async clickAt(x, y) {
    await this.driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: 'viewport' }).click().perform();
  }

  static keyOf(name) {
    const { Key } = require('selenium-webdriver');
    const names = { Tab: Key.TAB, Enter: Key.ENTER, Space: ' ', Escape: Key.ESCAPE, Shift: Key.SHIFT, Backspace: Key.BACK_SPACE };
    return names[name] || name;
  }

  async press(keys) {
    const parts = keys.split('+').map(WebKitPage.keyOf);
    let actions = this.driver.actions();
    for (const key of parts) actions = actions.keyDown(key);
    for (const key of parts.reverse()) actions = actions.keyUp(key);
    await actions.perform();
  }

  // Held between the two: the actions' input state lasts until released.
  async keyDown(key) {
    await this.driver.actions().keyDown(WebKitPage.keyOf(key)).perform();
  }

  async keyUp(key) {
    await this.driver.actions().keyUp(WebKitPage.keyOf(key)).perform();
  }

  async type(text) {
    await this.driver.actions().sendKeys(text).perform();
  }

  async screenshot(file) {
    fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64'));
  }

  // Kept in the page: once it has closed they cannot be read, which must not
  // pass for none.
  async errors() {
    if (await this.isClosed()) throw new Error('webkit: the page has closed, its errors can no longer be read');
    return this.evaluate(() => (window.trovaradiciErrors || []).splice(0));
  }

  async isClosed() {
    return (await this.driver.getAllWindowHandles().catch(() => [])).length == 0;
  }

  async close() {
    if (!this.browser.pages.delete(this)) return;
    try {
      await Promise.race([this.driver.quit(), sleep(10000)]);
    } finally {
      this.process.stop();
    }
  }
}

async function launch(engine, { locale = 'en-US', scale = 1 } = {}) {
  if (!Engines.includes(engine)) throw new Error(`no engine ${engine} (${Engines.join(', ')})`);
  if (engine == 'webkit') return WebKitBrowser.launch({ locale, scale });
  const puppeteer = require('puppeteer-core');
  // No limit on a call to the browser (puppeteer's is three minutes): a
  // script runs as long as its work, which the check's own limit bounds.
  const browser = await puppeteer.launch(engine == 'chromium'
    ? {
      browser: 'chrome',
      executablePath: executable(engine),
      headless: true,
      protocolTimeout: 0,
      // Chromium's sandbox refuses to run as root.
      args: [...(asRoot ? ['--no-sandbox'] : []), `--lang=${locale}`],
    }
    : {
      browser: 'firefox',
      executablePath: executable(engine),
      headless: true,
      protocolTimeout: 0,
      extraPrefsFirefox: { 'intl.accept_languages': locale, 'intl.locale.requested': locale },
    });
  const wrapped = new PuppeteerBrowser(engine, browser);
  wrapped.locale = locale;
  wrapped.scale = scale;
  return wrapped;
}

module.exports = { Engines, Can, launch };
