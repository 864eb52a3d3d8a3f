// What the page's tests share whatever the engine: where the page is, a
// static server for it, opening it until it is ready, the form's designed
// layout (tests/support/form-layout.tsv), and the window cases with this
// machine's x87 output for them.
const assert = require('node:assert/strict');
const fs = require('fs');
const http = require('http');
const path = require('path');
const { pathToFileURL } = require('url');

const root = path.resolve(__dirname, '../..');

// The folder holding index.html.
function pageFolder() {
  const page = process.env.TROVARADICI_PAGE;
  if (!page) throw new Error('TROVARADICI_PAGE names no page (a folder with index.html)');
  return path.resolve(page);
}

const fileUrl = () => pathToFileURL(path.join(pageFolder(), 'index.html')).href;

// The page's folder over http, as any static host gives it. Every request is
// kept; a refused one is an error of the test that caused it.
async function serve(folder = pageFolder()) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2' };
  const requests = [], refused = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, path.basename(name));
    requests.push(request.url);
    fs.readFile(file, (error, data) => {
      if (error) refused.push(`HTTP 404: ${request.url}`);
      response.writeHead(error ? 404 : 200, { 'Content-Type': types[path.extname(file)] || 'text/plain' });
      response.end(error ? '' : data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html`,
    requests,
    refused,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Polls fn in the page until it gives something true, which it returns.
async function waitFor(page, fn, args = [], { timeout = 10000, what = String(fn) } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await page.evaluate(fn, ...args);
    if (last) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${JSON.stringify(last)})`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// Ready: the form shown, its fonts loaded and Edit1 focused.
async function openPage(page, url) {
  await page.goto(url);
  await waitFor(page, () => document.activeElement && document.activeElement.id == 'Edit1' &&
    document.fonts.status == 'loaded', [], { what: 'the form ready (Edit1 focused, fonts loaded)' });
}

// The tab-separated fields of each line of one of tests/support's tables that
// is neither empty nor a comment.
function readTable(name, fields) {
  const lines = fs.readFileSync(path.join(root, 'tests/support', name), 'utf8').split('\n')
    .filter((line) => line && !line.startsWith('#'));
  assert.ok(lines.length > 0, `no line in ${name}`);
  return lines.map((line) => {
    const row = line.split('\t');
    assert.equal(row.length, fields, `${name}: ${fields} fields in ${JSON.stringify(line)}`);
    return row;
  });
}

// The named colors as red, green and blue.
const Colors = Object.fromEntries(readTable('form-colors.tsv', 4)
  .map(([name, ...rgb]) => [name, rgb.map(Number)]));

// The designed layout, one object a control, in the form's order; "form" as
// a font field is the form's font, as the file's header says.
function readLayout() {
  const formFont = { color: 'clMaroon', height: -13, styles: 'B' };
  return readTable('form-layout.tsv', 14).map((fields) => {
    const [name, kind, left, top, width, height, caption, color, fontColor, fontHeight, fontStyle, tabOrder,
      cursor, onClick] = fields;
    return {
      name, kind, rect: [left, top, width, height].map(Number), caption, color,
      font: {
        color: fontColor == 'form' ? formFont.color : fontColor,
        pixels: -Number(fontHeight == 'form' ? formFont.height : fontHeight),
        styles: fontStyle == 'form' ? formFont.styles : fontStyle,
      },
      tabOrder: tabOrder == '-' ? null : Number(tabOrder), cursor, onClick,
    };
  });
}

const Layout = readLayout();
const TabOrder = Layout.filter((control) => control.tabOrder !== null)
  .sort((a, b) => a.tabOrder - b.tabOrder).map((control) => control.name);

// Each box's name, in the boxes' order: the caption of the label beside it.
const BoxNames = Object.fromEntries(readTable('form-labels.tsv', 2).map(([box, label]) => {
  const beside = Layout.find((control) => control.name == label);
  assert.ok(beside, `form-labels.tsv names ${label}, not in form-layout.tsv`);
  return [box, beside.caption];
}));

const Boxes = Object.keys(BoxNames);

// As the corpus files escape their fields.
function unescapeField(field) {
  return field.replace(/\\(x[0-9A-F]{2}|[\\tnr])/g, (all, code) =>
    ({ '\\': '\\', t: '\t', n: '\n', r: '\r' })[code] ?? String.fromCharCode(parseInt(code.slice(1), 16)));
}

// Cases (separator and the 13 inputs, as corpus_generate writes them)
// joined with the x87's output line for each: the 13 boxes after the click,
// then "none" or "error" and the message.
function readCases(inputFile, expectedFile) {
  const inputs = fs.readFileSync(inputFile, 'utf8').split('\n').filter((line) => line && !line.startsWith('#'));
  const outputs = fs.readFileSync(expectedFile, 'utf8').split('\n').filter((line) => line);
  if (inputs.length != outputs.length || !inputs.length)
    throw new Error(`${inputs.length} cases in ${inputFile} but ${outputs.length} output lines in ${expectedFile}`);
  return inputs.map((line, i) => {
    const input = line.split('\t');
    const output = outputs[i].split('\t');
    return {
      number: i + 1,
      separator: input[0],
      inputs: input.slice(1, 14).map(unescapeField),
      boxes: output.slice(2, 15).map(unescapeField),
      error: output[15] == 'error' ? unescapeField(output[16]) : null,
    };
  });
}

const requiredFile = (variable, what) => {
  const file = process.env[variable];
  if (!file) throw new Error(`${variable} names no ${what}`);
  return file;
};

// The window cases: one click of each family and one that fails.
const windowCases = () => readCases(path.join(root, 'tests/corpus/window-cases.txt'),
  requiredFile('TROVARADICI_WINDOW_EXPECTED', 'x87 output of tests/corpus/window-cases.txt'));

// The seeded corpus of random clicks that every build must answer alike.
const corpusCases = () => readCases(requiredFile('TROVARADICI_CORPUS_FILE', 'corpus (corpus_generate\'s output)'),
  requiredFile('TROVARADICI_CORPUS_EXPECTED', 'x87 output of the corpus'));

// A box's text set as the user's typing leaves it, with its input event.
function fill(page, id, text) {
  return page.evaluate((id, text) => {
    const box = document.getElementById(id);
    box.focus();
    box.value = text;
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }, id, text);
}

// Fills every box, then clicks "Calcola".
async function calculate(page, texts) {
  await page.evaluate((boxes, texts) => boxes.forEach((id, i) => {
    const box = document.getElementById(id);
    box.value = texts[i] ?? '';
    box.dispatchEvent(new Event('input', { bubbles: true }));
  }), Boxes, texts);
  await page.click('#Button2');
}

function boxTexts(page) {
  return page.evaluate((boxes) => boxes.map((id) => document.getElementById(id).value), Boxes);
}

const focused = (page) => page.evaluate(() => document.activeElement && document.activeElement.id);

// The open error dialog's parts, or null.
function dialogParts(page) {
  return page.evaluate(() => {
    const dialog = document.querySelector('dialog');
    if (!dialog) return null;
    const text = (attribute) => document.getElementById(dialog.getAttribute(attribute))?.textContent;
    return {
      open: dialog.open,
      role: dialog.getAttribute('role'),
      caption: text('aria-labelledby'),
      text: text('aria-describedby'),
      modal: dialog.matches(':modal'),
      icons: dialog.querySelectorAll('img, svg').length,
      buttons: [...dialog.querySelectorAll('button')].map((button) => button.textContent),
    };
  });
}

function screenshotPath(name) {
  const folder = path.join(path.resolve(process.env.TROVARADICI_OUT || 'web-test-output'), 'screenshots');
  fs.mkdirSync(folder, { recursive: true });
  return path.join(folder, name);
}

module.exports = {
  pageFolder, fileUrl, serve, waitFor, openPage, Colors, Layout, TabOrder, BoxNames, Boxes, windowCases,
  corpusCases, fill, calculate, boxTexts, focused, dialogParts, screenshotPath,
};
