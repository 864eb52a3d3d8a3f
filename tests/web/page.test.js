// The page in headless Chromium: the layout against the form's table, the
// keyboard, the clicks against this machine's x87 output, the error dialog,
// the decimal separator, literal text, the end of the program, and the page's
// promises about the network and its script.
const http = require('http');
const fs = require('fs');
const path = require('path');
const { fileURLToPath } = require('url');
const {
  test, expect, pageUrl, openPage, Colors, Form1, TabOrder, BoxNames, Boxes, windowCases,
  calculate, boxTexts, watchRequests,
} = require('./fixtures');

const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

// Each control's border box relative to #Form1's padding box, its colors,
// caption and font, as the page computes them.
async function controls(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const origin = form.getBoundingClientRect();
    const probe = document.createElement('div');
    probe.style.backgroundColor = 'ButtonFace';
    document.body.appendChild(probe);
    const buttonFace = getComputedStyle(probe).backgroundColor;
    probe.remove();
    const result = { buttonFace, form: [origin.width, origin.height], controls: {} };
    for (const element of form.children) {
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      result.controls[element.id] = {
        rect: [box.left - origin.left - form.clientLeft, box.top - origin.top - form.clientTop,
          box.width, box.height],
        tag: element.tagName,
        caption: element.tagName == 'INPUT' ? element.value : element.textContent,
        background: style.backgroundColor,
        color: style.color,
        font: [style.fontSize, style.fontWeight, style.fontStyle,
          style.textDecorationLine.includes('underline'), style.fontFamily],
      };
    }
    return result;
  });
}

for (const scale of [1, 1.5]) {
  test.describe(`at a device pixel ratio of ${scale}`, () => {
    test.use({ deviceScaleFactor: scale });

    test('every control has the table\'s rectangle, colors, caption and font', async ({ page, shots }) => {
      await openPage(page);
      await expect(page).toHaveTitle('Trovaradici');
      const found = await controls(page);
      expect(found.form).toEqual([601, 345]);
      expect(Object.keys(found.controls)).toEqual(Form1.map((row) => row[0]));
      for (const [name, left, top, width, height, caption, color, [fontColor, pixels, styles]] of Form1) {
        const control = found.controls[name];
        expect.soft(control.rect, name).toEqual([left, top, width, height]);
        expect.soft(control.tag, name).toBe({ L: 'DIV', E: 'INPUT', B: 'BUTTON' }[name[0]]);
        expect.soft(control.caption, name).toBe(caption);
        if (color == 'clBtnFace') expect.soft(control.background, name).toBe(found.buttonFace);
        else if (color != 'default') expect.soft(control.background, name).toBe(rgb(Colors[color]));
        expect.soft(control.color, name).toBe(rgb(Colors[fontColor]));
        expect.soft(control.font, name).toEqual([`${pixels}px`, styles.includes('B') ? '700' : '400',
          styles.includes('I') ? 'italic' : 'normal', styles.includes('U'), '"MS Sans Serif"']);
      }
      await page.locator('body').screenshot({ path: shots(`window-${scale}.png`) });
    });
  });
}

test('the boxes start empty, Edit1 focused, each named for screen readers', async ({ page }) => {
  await openPage(page);
  for (const [box, name] of Object.entries(BoxNames)) {
    const textbox = page.getByRole('textbox', { name, exact: true });
    await expect(textbox).toHaveAttribute('id', box);
    await expect(textbox).toHaveValue('');
  }
  await expect(page.getByRole('button')).toHaveText(['ESCI', 'Calcola']);
});

test('the split cursor over ESCI and the help cursor over Calcola are the shared art', async ({ page }) => {
  await openPage(page);
  const cursors = await page.evaluate(() => ['Button1', 'Button2', 'Edit1', 'Label1'].map(
    (id) => getComputedStyle(document.getElementById(id)).cursor));
  expect(cursors[0]).toMatch(/^url\("data:image\/[^"]+"\) 12 8, col-resize$/);
  expect(cursors[1]).toMatch(/^url\("data:image\/[^"]+"\) 0 0, help$/);
  expect(cursors.slice(2)).toEqual(['text', 'auto']);
  // The art's first row of the split cursor: a white column, two black,
  // white, two black, white, from x = 9.
  const row = await page.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 32;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, 32, 1).data;
    let text = '';
    for (let x = 0; x < 25; ++x)
      text += pixels[4 * x + 3] == 0 ? ' ' : pixels[4 * x] == 0 ? 'X' : '.';
    return text;
  }, cursors[0].match(/url\("([^"]+)"\)/)[1]);
  expect(row).toBe('         .XX.XX.         ');
});

test('a viewport smaller than the canvas scrolls and moves no control', async ({ page }) => {
  await page.setViewportSize({ width: 400, height: 250 });
  await openPage(page);
  const scroll = await page.evaluate(() => {
    const root = document.scrollingElement;
    return [root.scrollWidth > root.clientWidth, root.scrollHeight > root.clientHeight];
  });
  expect(scroll).toEqual([true, true]);
  const found = await controls(page);
  expect(found.controls.Edit10.rect).toEqual([544, 264, 49, 24]);
  expect(found.controls.Label9.rect).toEqual([128, 320, 437, 24]);
});

test.describe('the keyboard', () => {
  test('Tab and Shift+Tab go through the form\'s order and wrap around', async ({ page }) => {
    await openPage(page);
    const order = [...TabOrder.slice(1), TabOrder[0]];
    for (const id of order) {
      await page.keyboard.press('Tab');
      await expect(page.locator('#' + id)).toBeFocused();
    }
    for (const id of [...TabOrder].reverse()) {
      await page.keyboard.press('Shift+Tab');
      await expect(page.locator('#' + id)).toBeFocused();
    }
  });

  test('five Tabs from Edit1 reach Edit4; entering by Tab selects all, clicking does not', async ({ page }) => {
    await openPage(page);
    await page.locator('#Edit4').fill('12345');
    await page.locator('#Edit1').focus();
    for (let i = 0; i < 5; ++i) await page.keyboard.press('Tab');
    await expect(page.locator('#Edit4')).toBeFocused();
    const selection = () => page.locator('#Edit4').evaluate((box) => [box.selectionStart, box.selectionEnd]);
    expect(await selection()).toEqual([0, 5]);
    await page.locator('#Edit1').click();
    await page.locator('#Edit4').click({ position: { x: 4, y: 12 } });
    const [start, end] = await selection();
    expect(start).toBe(end);
  });

  test('Enter and Space click the focused button; Enter and Esc in a box do nothing', async ({ page }) => {
    await openPage(page);
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    expect(await boxTexts(page)).toEqual(Boxes.map(() => ''));
    await page.locator('#Button2').focus();
    await page.keyboard.press('Enter');
    await expect(page.locator('#Edit2')).not.toHaveValue('');
    const afterEnter = await boxTexts(page);
    await page.locator('#Edit2').fill('');
    await page.locator('#Button2').focus();
    await page.keyboard.press('Space');
    expect(await boxTexts(page)).toEqual(afterEnter);
    // Clicking gives the button the focus, so Enter repeats the calculation.
    const clear = () => page.locator('#Edit2').evaluate((box) => { box.value = ''; });
    await clear();
    await page.locator('#Button2').click();
    await clear();
    await page.keyboard.press('Enter');
    await expect(page.locator('#Edit2')).toHaveValue(afterEnter[1]);
  });
});

test.describe('clicks against this machine\'s x87 output', () => {
  for (const number of [1, 2, 3]) {
    test(`window case ${number}`, async ({ page, locale }) => {
      const cases = windowCases();
      const windowCase = cases[number - 1];
      expect(windowCase, `window case ${number} in tests/corpus/window-cases.txt`).toBeTruthy();
      expect(windowCase.separator).toBe('.'); // the context's en-US
      await openPage(page);
      await calculate(page, windowCase.inputs);
      expect(await boxTexts(page)).toEqual(windowCase.boxes);
      const dialog = page.getByRole('alertdialog');
      if (windowCase.error) {
        await expect(dialog).toBeVisible();
        await expect(dialog).toHaveAccessibleDescription(windowCase.error + '.');
      } else {
        await expect(dialog).toHaveCount(0);
      }
    });
  }

  test.describe('with the browser in Italian', () => {
    test.use({ locale: 'it-IT' });

    test('the separator is a comma', async ({ page }) => {
      const { inputs, boxes } = windowCases()[0];
      const comma = (text) => text.replaceAll('.', ',');
      await openPage(page);
      await calculate(page, inputs.map(comma));
      expect(await boxTexts(page)).toEqual(boxes.map(comma));
    });
  });

  test('the separator is read again on languagechange', async ({ page }) => {
    await page.addInitScript(() => {
      let language = 'en-US';
      Object.defineProperty(Navigator.prototype, 'language', { get: () => language });
      window.setLanguage = (next) => {
        language = next;
        window.dispatchEvent(new Event('languagechange'));
      };
    });
    const { inputs, boxes } = windowCases()[0];
    const comma = (text) => text.replaceAll('.', ',');
    await openPage(page);
    await page.evaluate(() => window.setLanguage('it-IT'));
    await calculate(page, inputs.map(comma));
    expect(await boxTexts(page)).toEqual(boxes.map(comma));
    await page.evaluate(() => window.setLanguage('en-GB'));
    await calculate(page, inputs);
    expect(await boxTexts(page)).toEqual(boxes);
  });
});

// After each click that writes the results, a polite live region beside the
// form (not one of its controls, drawn nowhere) holds the two boxes by their
// labels as they show them; the focus stays on Calcola; an error leaves it.
test('each result is announced in a polite live region, the focus kept', async ({ page, browserName }) => {
  await openPage(page);
  const region = page.getByRole('status');
  await expect(region).toHaveCount(1);
  await expect(region).toHaveText('');
  const placed = await region.evaluate((element) => {
    const box = element.getBoundingClientRect();
    return { inForm: element.closest('#Form1') != null, live: element.getAttribute('aria-live'),
      atomic: element.getAttribute('aria-atomic'), size: [box.width, box.height] };
  });
  expect(placed).toEqual({ inForm: false, live: 'polite', atomic: 'true', size: [1, 1] });

  const empty = 'x= -0.567143290409784 N° Iterazioni= 6';
  const notFound = 'x= Zero non trovato N° Iterazioni= 1025';
  await page.locator('#Button2').click();
  await expect(region).toHaveText(empty);
  await expect(page.locator('#Button2')).toBeFocused();
  // F2 = x² + 1 from 0.5 (choice, c(2), c(0), x0): no real zero.
  const boxes = { Edit4: '2', Edit8: '1', Edit10: '1', Edit1: '0.5' };
  await calculate(page, Boxes.map((box) => boxes[box] ?? ''));
  await expect(region).toHaveText(notFound);

  if (browserName == 'chromium') {
    // As Chromium hands it to screen readers.
    const session = await page.context().newCDPSession(page);
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const status = nodes.find((node) => node.role?.value == 'status');
    expect(status, 'a status node in the accessibility tree').toBeTruthy();
    const property = (name) => status.properties?.find((entry) => entry.name == name)?.value.value;
    expect([property('live'), property('atomic')]).toEqual(['polite', true]);
    const text = nodes.filter((node) => status.childIds?.includes(node.nodeId))
      .map((node) => node.name?.value).join('');
    expect(text).toBe(notFound);
  } else {
    test.info().annotations.push({ type: 'not checked', description: `no accessibility tree read in ${browserName}` });
  }

  await page.locator('#Edit1').fill('abc');
  await page.locator('#Button2').click();
  await expect(page.getByRole('alertdialog')).toBeVisible();
  await expect(region).toHaveText(notFound);
});

test.describe('the error dialog', () => {
  test('caption, text, icon and one OK; the page inert behind it; the focus back after OK', async ({ page, shots }) => {
    await openPage(page);
    await page.locator('#Edit1').fill('abc');
    await page.locator('#Button2').click();
    const dialog = page.getByRole('alertdialog', { name: 'trovaradici', exact: true });
    await expect(dialog).toBeVisible();
    await expect(dialog).toHaveAccessibleDescription("'abc' is not a valid floating point value.");
    const parts = await dialog.evaluate((element) => ({
      caption: document.getElementById(element.getAttribute('aria-labelledby')).textContent,
      text: document.getElementById(element.getAttribute('aria-describedby')).textContent,
      modal: element.matches(':modal'),
      icons: element.querySelectorAll('img, svg').length,
      buttons: [...element.querySelectorAll('button')].map((button) => button.textContent),
    }));
    expect(parts).toEqual({
      caption: 'trovaradici', text: "'abc' is not a valid floating point value.", modal: true,
      icons: 1, buttons: ['OK'],
    });
    await page.screenshot({ path: shots('dialog.png') });

    // Behind it nothing takes a click or a key.
    const esci = await page.locator('#Button1').boundingBox();
    await page.mouse.click(esci.x + 10, esci.y + 10);
    await page.keyboard.press('Tab');
    await page.keyboard.type('7');
    await expect(page.locator('#Form1')).toBeAttached();
    await expect(page.locator('#Edit1')).toHaveValue('abc');
    expect(await page.evaluate(() => document.getElementById('Form1').contains(document.activeElement)))
      .toBe(false);

    await dialog.getByRole('button', { name: 'OK' }).click();
    await expect(dialog).toHaveCount(0);
    await expect(page.locator('#Button2')).toBeFocused();
    // And "Calcola" works again.
    await page.locator('#Edit1').fill('');
    await page.locator('#Button2').click();
    await expect(page.locator('#Edit2')).toHaveValue('-0.567143290409784');
  });

  test('the message as typed: blanks, tabs and markup shown literally', async ({ page }) => {
    await openPage(page);
    for (const text of ['<b>x</b>', 'a < b & c', 'a\tb  c', '<img src=x onerror=alert(1)>']) {
      await page.locator('#Edit1').fill(text);
      await page.locator('#Button2').click();
      const message = page.locator('dialog #StopText');
      await expect(message).toHaveText(`'${text}' is not a valid floating point value.`, { useInnerText: true });
      expect(await message.evaluate((element) => [element.textContent, element.children.length,
        getComputedStyle(element).whiteSpace])).toEqual([
        `'${text}' is not a valid floating point value.`, 0, 'pre-wrap']);
      await page.keyboard.press('Enter');
      await expect(page.locator('dialog')).toHaveCount(0);
      await expect(page.locator('#Edit1')).toHaveValue(text);
    }
    // A box's text is a box's text.
    await page.locator('#Edit2').fill('<b>x</b>');
    await expect(page.locator('#Form1 b')).toHaveCount(0);
    await expect(page.locator('#Edit2')).toHaveValue('<b>x</b>');
  });
});

test('ESCI ends the program: the page closes, or the form is gone and says so', async ({ page }) => {
  await openPage(page);
  await page.locator('#Edit1').fill('1');
  await page.locator('#Button1').click();
  await page.waitForFunction(() => !document.getElementById('Form1')).catch(() => {});
  if (page.isClosed()) return;
  await expect(page.locator('#Form1')).toHaveCount(0);
  await expect(page.locator('input, button, dialog')).toHaveCount(0);
  await expect(page.locator('body')).toHaveText('Il programma è terminato.');
  // A reload starts it again.
  await openPage(page);
  await expect(page.locator('#Edit1')).toHaveValue('');
});

test('nothing is requested after loading, nothing is stored, no script runs inline', async ({ page, context }) => {
  const violations = [];
  await page.exposeFunction('reportViolation', (text) => violations.push(text));
  await page.addInitScript(() => document.addEventListener('securitypolicyviolation',
    (event) => window.reportViolation(`${event.violatedDirective} ${event.blockedURI}`)));
  await openPage(page);
  const requests = watchRequests(page);
  await calculate(page, ['abc']);
  await page.keyboard.press('Enter');
  await page.locator('#Edit1').fill('');
  await page.locator('#Button2').click();
  await page.keyboard.press('Tab');
  await page.locator('#Button1').hover();
  await page.locator('#Button2').hover();
  await page.locator('#Button1').click();
  await expect(page.locator('#Form1')).toHaveCount(0);
  expect(requests).toEqual([]);
  expect(violations).toEqual([]);
  const state = await context.storageState();
  expect(state.cookies).toEqual([]);
  expect(state.origins).toEqual([]);
  expect(await page.evaluate(() => [document.querySelectorAll('script:not([src])').length,
    document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content])).toEqual([0,
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; font-src 'self'; img-src data:; base-uri 'none'; form-action 'none'"]);
});

test('served over http the page works as from file://', async ({ page }) => {
  const url = pageUrl();
  test.skip(!url.startsWith('file:'), 'the page is already given by URL');
  const folder = path.dirname(fileURLToPath(url));
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2' };
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.basename(new URL(request.url, 'http://x').pathname) || 'index.html');
    fs.readFile(file, (error, data) => {
      response.writeHead(error ? 404 : 200, { 'Content-Type': types[path.extname(file)] || 'text/plain' });
      response.end(error ? '' : data);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    await openPage(page, `http://127.0.0.1:${server.address().port}/index.html`);
    await calculate(page, windowCases()[0].inputs);
    expect(await boxTexts(page)).toEqual(windowCases()[0].boxes);
  } finally {
    server.close();
  }
});
