// What the page's tests share: where the page is, opening it until it is
// ready, the form's table as the window's description gives it, and the
// window cases with this machine's x87 output for them.
const { test: base, expect } = require('@playwright/test');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');

function pageUrl() {
  const page = process.env.TROVARADICI_PAGE;
  if (!page) throw new Error('TROVARADICI_PAGE names no page (a folder with index.html, or a URL)');
  if (/^[a-z]+:\/\//i.test(page)) return page;
  return pathToFileURL(path.join(path.resolve(page), 'index.html')).href;
}

// Ready: the form shown, its fonts loaded and Edit1 focused.
async function openPage(page, url = pageUrl()) {
  await page.goto(url);
  await expect(page.locator('#Edit1')).toBeFocused();
  await page.waitForFunction(() => document.fonts.status == 'loaded');
}

const Colors = {
  clBlack: [0, 0, 0],
  clMaroon: [128, 0, 0],
  clNavy: [0, 0, 128],
  clSilver: [192, 192, 192],
  clRed: [255, 0, 0],
  clLime: [0, 255, 0],
  clYellow: [255, 255, 0],
  clAqua: [0, 255, 255],
  clWhite: [255, 255, 255],
};

// The form font: clMaroon, 13 pixels, bold.
const FormFont = ['clMaroon', 13, 'B'];

// Name, left, top, width, height, caption, color, font (color, pixels, styles:
// B bold, I italic, U underline).
const Form1 = [
  ['Label1', 136, 64, 286, 24, 'Zero di F(x) in prossimità di x0', 'clSilver', ['clRed', 19, 'B']],
  ['Label2', 32, 200, 35, 24, 'x0=', 'clSilver', ['clRed', 19, 'B']],
  ['Label3', 152, 248, 24, 24, 'x=', 'clBtnFace', ['clRed', 19, 'B']],
  ['Label4', 208, 8, 107, 20, 'Corvalento', 'clSilver', ['clRed', 16, 'B']],
  ['Label6', 192, 96, 150, 20, ' Metodo di Newton', 'clBlack', ['clLime', 16, 'B']],
  ['Label5', 144, 280, 125, 24, 'N° Iterazioni=', 'clBtnFace', ['clRed', 19, 'B']],
  ['Label7', 104, 32, 212, 24, '[1] F(x)=Exp(rx)+sx+q;', 'clYellow', ['clMaroon', 19, 'B']],
  ['Label8', 305, 123, 296, 16, 'c(5)x^5+c(4)x^4+c(3)x^3+c(2)x^2+c(1)x+c(0)', 'clLime', FormFont],
  ['Label9', 128, 320, 437, 24, 'N.B. Puoi cambiare F(x) entrando nel sorgente', 'clRed', ['clWhite', 19, 'B']],
  ['Label10', 16, 120, 102, 25, 'Scegli [1] o [2]', 'clAqua', ['clNavy', 13, 'B']],
  ['Label11', 512, 152, 35, 16, 'c(5)=', 'clLime', FormFont],
  ['Label12', 512, 176, 35, 16, 'c(4)=', 'clLime', FormFont],
  ['Label13', 512, 200, 35, 16, 'c(3)=', 'clLime', FormFont],
  ['Label14', 512, 224, 35, 16, 'c(2)=', 'clLime', FormFont],
  ['Label15', 512, 248, 35, 16, 'c(1)=', 'clLime', FormFont],
  ['Label16', 512, 272, 35, 16, 'c(0)=', 'clLime', FormFont],
  ['Label17', 24, 152, 17, 20, 'r=', 'clYellow', ['clMaroon', 16, 'B']],
  ['Label18', 96, 152, 20, 20, 's=', 'clYellow', ['clMaroon', 16, 'B']],
  ['Label19', 176, 152, 21, 20, 'q=', 'clYellow', ['clMaroon', 16, 'B']],
  ['Label20', 328, 32, 172, 24, '[2] F(x)=polinomio', 'clLime', ['clMaroon', 19, 'B']],
  ['Edit1', 64, 192, 57, 32, '', 'clSilver', ['clRed', 19, 'B']],
  ['Edit2', 176, 240, 201, 32, '', 'default', ['clRed', 19, 'B']],
  ['Button1', 16, 312, 65, 33, 'ESCI', 'default', ['clRed', 16, 'BU']],
  ['Button2', 256, 192, 97, 33, 'Calcola', 'default', ['clMaroon', 24, 'BI']],
  ['Edit3', 264, 280, 57, 32, '', 'default', ['clMaroon', 19, 'B']],
  ['Edit4', 120, 120, 33, 24, '', 'clAqua', ['clNavy', 13, 'B']],
  ['Edit5', 544, 144, 49, 24, '', 'clLime', FormFont],
  ['Edit6', 544, 168, 49, 24, '', 'clLime', FormFont],
  ['Edit7', 544, 192, 49, 24, '', 'clLime', FormFont],
  ['Edit8', 544, 216, 49, 24, '', 'clLime', FormFont],
  ['Edit9', 544, 240, 49, 24, '', 'clLime', FormFont],
  ['Edit10', 544, 264, 49, 24, '', 'clLime', FormFont],
  ['Edit11', 40, 152, 41, 24, '', 'clYellow', FormFont],
  ['Edit12', 117, 154, 44, 24, '', 'clYellow', FormFont],
  ['Edit13', 200, 152, 41, 24, '', 'clYellow', FormFont],
];

const TabOrder = ['Edit1', 'Edit2', 'Button1', 'Button2', 'Edit3', 'Edit4', 'Edit5', 'Edit6',
  'Edit7', 'Edit8', 'Edit9', 'Edit10', 'Edit11', 'Edit12', 'Edit13'];

// Each box's name: the caption of the label beside it.
const BoxNames = {
  Edit1: 'x0=', Edit2: 'x=', Edit3: 'N° Iterazioni=', Edit4: 'Scegli [1] o [2]',
  Edit5: 'c(5)=', Edit6: 'c(4)=', Edit7: 'c(3)=', Edit8: 'c(2)=', Edit9: 'c(1)=', Edit10: 'c(0)=',
  Edit11: 'r=', Edit12: 's=', Edit13: 'q=',
};

const Boxes = Object.keys(BoxNames);

// As the corpus files escape their fields.
function unescapeField(field) {
  return field.replace(/\\(x[0-9A-F]{2}|[\\tnr])/g, (all, code) =>
    ({ '\\': '\\', t: '\t', n: '\n', r: '\r' })[code] ?? String.fromCharCode(parseInt(code.slice(1), 16)));
}

// The window cases (separator and the 13 inputs) joined with the x87's output
// line for each: the 13 boxes after the click, then "none" or "error" and
// the message.
function windowCases() {
  const root = path.resolve(__dirname, '../..');
  const expectedFile = process.env.TROVARADICI_WINDOW_EXPECTED;
  if (!expectedFile)
    throw new Error('TROVARADICI_WINDOW_EXPECTED names no x87 output of tests/corpus/window-cases.txt');
  const inputs = fs.readFileSync(path.join(root, 'tests/corpus/window-cases.txt'), 'utf8')
    .split('\n').filter((line) => line && !line.startsWith('#'));
  const outputs = fs.readFileSync(expectedFile, 'utf8').split('\n').filter((line) => line);
  if (inputs.length != outputs.length || !inputs.length)
    throw new Error(`${inputs.length} window cases but ${outputs.length} output lines in ${expectedFile}`);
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

// Fills every box, then clicks "Calcola".
async function calculate(page, texts) {
  for (let i = 0; i < Boxes.length; ++i) await page.locator('#' + Boxes[i]).fill(texts[i] ?? '');
  await page.locator('#Button2').click();
}

async function boxTexts(page) {
  return page.evaluate((boxes) => boxes.map((id) => document.getElementById(id).value), Boxes);
}

// Every request the page makes, from the moment this is called.
function watchRequests(page) {
  const requests = [];
  page.on('request', (request) => requests.push(request.url().slice(0, 200)));
  return requests;
}

const test = base.extend({
  // Screenshots kept as the tests' output.
  shots: async ({}, use) => {
    const folder = path.join(path.resolve(process.env.TROVARADICI_OUT || 'web-test-output'), 'screenshots');
    fs.mkdirSync(folder, { recursive: true });
    await use((name) => path.join(folder, name));
  },
});

module.exports = {
  test, expect, pageUrl, openPage, Colors, Form1, TabOrder, BoxNames, Boxes, windowCases,
  calculate, boxTexts, watchRequests,
};
