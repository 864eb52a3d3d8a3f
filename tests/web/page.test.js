// The page in one engine, TROVARADICI_ENGINE (chromium, firefox or webkit):
// the layout against the form's designed table on cold starts, the keyboard,
// the clicks against this machine's x87 output, the error dialog from the
// first click on, the decimal separator, literal text, the end of the
// program, the page's promises about the network and its script, and a
// phone. The same checks in every engine; engines.js hides the drivers.
// Whatever a page logs as an error (error or unhandledrejection event,
// console error, refused request) fails the check it happens in.
const { test: nodeTest, describe, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const { Can, launch } = require('./engines');
const { wholeNumber } = require('./counts');
const {
  fileUrl, serve, waitFor, openPage, Colors, Layout, TabOrder, BoxNames, Boxes, windowCases, corpusCases,
  fill, calculate, boxTexts, focused, dialogParts, screenshotPath,
} = require('./fixtures');

const engine = process.env.TROVARADICI_ENGINE || 'chromium';
const can = Can[engine];
// New browsers for the layout at each scale: the fault it guards against
// was a race at start.
const coldStarts = wholeNumber('TROVARADICI_COLD_STARTS', can.coldStarts);
// WebKitGTK scales by whole numbers only.
const scales = [1, can.fractionalScale ? 1.5 : 2];

// Each check has a time limit of its own, after its work, and the engine's
// file none: a check that hangs fails alone, and a slow machine slows every
// check alike. A check opens a page or two, each perhaps in a browser of its
// own (every WebKit page is one, whose start may be made three times, 30 s
// each): four minutes. The corpus's clicks add 50 ms each.
const CheckMs = 240000;
const CorpusClickMs = 50;
const test = (name, options, body) => body ? nodeTest(name, { timeout: CheckMs, ...options }, body)
  : nodeTest(name, { timeout: CheckMs }, options);

let shared, server;
before(async () => {
  server = await serve();
  shared = await launch(engine);
  console.log(`# ${engine}: ${await shared.version()}`);
}, { timeout: CheckMs });
after(async () => {
  await shared?.close();
  await server?.close();
}, { timeout: CheckMs });

const origins = { 'file://': () => fileUrl(), http: () => server.url };

// A page for one check, closed after it; anything it logged as an error,
// and any request the server refused, fails the check.
async function withPage(body, { browser = shared, ...viewport } = {}) {
  const page = await browser.newPage(viewport);
  try {
    await body(page);
    // WebKit's driver reads them from the page itself, gone once "ESCI" has
    // closed it: those checks read them before the click, and this says so.
    if (engine == 'webkit' && await page.isClosed())
      console.log('# webkit: the page closed itself; what it logged in closing cannot be read');
    else
      assert.deepEqual([...await page.errors(), ...server.refused.splice(0)], [], 'errors the page logged');
  } finally {
    await page.close();
  }
}

async function withBrowser(options, body) {
  const browser = await launch(engine, options);
  try {
    await body(browser);
  } finally {
    await browser.close();
  }
}

const rgb = ([r, g, b]) => `rgb(${r}, ${g}, ${b})`;

// Each control's border box relative to #Form1's padding box, its colors,
// caption and font, as the page computes them.
function controls(page) {
  return page.evaluate(() => {
    const form = document.getElementById('Form1');
    const origin = form.getBoundingClientRect();
    const probe = document.createElement('div');
    probe.style.backgroundColor = 'ButtonFace';
    document.body.appendChild(probe);
    const buttonFace = getComputedStyle(probe).backgroundColor;
    probe.remove();
    const result = { buttonFace, form: [origin.width, origin.height], names: [], controls: {} };
    for (const element of form.children) {
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      result.names.push(element.id);
      result.controls[element.id] = {
        rect: [box.left - origin.left - form.clientLeft, box.top - origin.top - form.clientTop,
          box.width, box.height],
        tag: element.tagName,
        caption: element.tagName == 'INPUT' ? element.value : element.textContent,
        background: style.backgroundColor,
        color: style.color,
        font: [style.fontSize, style.fontWeight, style.fontStyle,
          style.textDecorationLine.includes('underline'), style.fontFamily.replace(/'/g, '"')],
      };
    }
    return result;
  });
}

// Every difference from the table, as one list.
function layoutDifferences(found) {
  const differences = [];
  const expect = (what, actual, expected) => {
    try {
      assert.deepEqual(actual, expected);
    } catch {
      differences.push(`${what}: ${JSON.stringify(actual)}, designed ${JSON.stringify(expected)}`);
    }
  };
  expect('#Form1', found.form, [601, 345]);
  expect('the controls', found.names, Layout.map((control) => control.name));
  for (const { name, rect, caption, color, font } of Layout) {
    const control = found.controls[name];
    if (!control) continue;
    expect(`${name} rectangle`, control.rect, rect);
    expect(`${name} element`, control.tag, { L: 'DIV', E: 'INPUT', B: 'BUTTON' }[name[0]]);
    expect(`${name} caption`, control.caption, caption);
    if (color == 'clBtnFace') expect(`${name} color`, control.background, found.buttonFace);
    else if (color != 'default') expect(`${name} color`, control.background, rgb(Colors[color]));
    expect(`${name} font color`, control.color, rgb(Colors[font.color]));
    expect(`${name} font`, control.font, [`${font.pixels}px`, font.styles.includes('B') ? '700' : '400',
      font.styles.includes('I') ? 'italic' : 'normal', font.styles.includes('U'), '"MS Sans Serif"']);
  }
  return differences;
}

describe(`the layout in ${engine}`, () => {
  for (const scale of scales) {
    for (let start = 1; start <= coldStarts; ++start) {
      // Both origins among the starts: the race was seen over http.
      const origin = start % 2 ? 'file://' : 'http';
      test(`at a device pixel ratio of ${scale}, start ${start} (${origin}): every control as designed`, async () => {
        await withBrowser({ scale }, (browser) => withPage(async (page) => {
          await openPage(page, origins[origin]());
          assert.equal(await page.evaluate(() => [document.title, devicePixelRatio].join()), `Trovaradici,${scale}`);
          assert.deepEqual(layoutDifferences(await controls(page)), []);
          if (start == 1) await page.screenshot(screenshotPath(`${engine}-window-${scale}.png`));
        }, { browser }));
      });
    }
  }

  test('a viewport smaller than the canvas scrolls and moves no control', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    const scroll = await page.evaluate(() => {
      const root = document.scrollingElement;
      return [root.scrollWidth > root.clientWidth, root.scrollHeight > root.clientHeight];
    });
    assert.deepEqual(scroll, [true, true]);
    const found = await controls(page);
    assert.deepEqual(found.controls.Edit10.rect, [544, 264, 49, 24]);
    assert.deepEqual(found.controls.Label9.rect, [128, 320, 437, 24]);
  }, { width: 400, height: 250 }));
});

test('the boxes start empty, Edit1 focused, each named by the label beside it', () => withPage(async (page) => {
  await openPage(page, fileUrl());
  const found = await page.evaluate((boxes) => boxes.map((id) => {
    const box = document.getElementById(id);
    return [box.value, box.getAttribute('aria-label')];
  }), Boxes);
  assert.deepEqual(found, Object.values(BoxNames).map((name) => ['', name]));
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('button')].map((b) => b.textContent)),
    ['ESCI', 'Calcola']);
}));

test('the split cursor over ESCI and the help cursor over Calcola are the shared art', () => withPage(async (page) => {
  await openPage(page, fileUrl());
  const cursors = await page.evaluate(() => ['Button1', 'Button2', 'Edit1', 'Label1'].map(
    (id) => getComputedStyle(document.getElementById(id)).cursor));
  assert.match(cursors[0], /^url\("data:image\/[^"]+"\) 12 8, col-resize$/);
  assert.match(cursors[1], /^url\("data:image\/[^"]+"\) 0 0, help$/);
  // WebKit leaves a box's cursor 'auto', which it draws as the I-beam over text.
  assert.deepEqual(cursors.slice(2), [engine == 'webkit' ? 'auto' : 'text', 'auto']);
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
  assert.equal(row, '         .XX.XX.         ');
}));

describe(`the keyboard in ${engine}`, () => {
  test('Tab and Shift+Tab go through the form\'s order and wrap around', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    const forward = [];
    for (let i = 0; i < TabOrder.length; ++i) {
      await page.press('Tab');
      forward.push(await focused(page));
    }
    assert.deepEqual(forward, [...TabOrder.slice(1), TabOrder[0]]);
    const backward = [];
    for (let i = 0; i < TabOrder.length; ++i) {
      await page.press('Shift+Tab');
      backward.push(await focused(page));
    }
    assert.deepEqual(backward, [...TabOrder].reverse());
  }));

  test('five Tabs from Edit1 reach Edit4; entering by Tab selects all, clicking does not', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    await fill(page, 'Edit4', '12345');
    await page.evaluate(() => document.getElementById('Edit1').focus());
    for (let i = 0; i < 5; ++i) await page.press('Tab');
    assert.equal(await focused(page), 'Edit4');
    const selection = () => page.evaluate(() => {
      const box = document.getElementById('Edit4');
      return [box.selectionStart, box.selectionEnd];
    });
    assert.deepEqual(await selection(), [0, 5]);
    await page.click('#Edit1');
    const [x, y] = await page.evaluate(() => {
      const rect = document.getElementById('Edit4').getBoundingClientRect();
      return [rect.left + 4, rect.top + 12];
    });
    await page.clickAt(x, y);
    assert.equal(await focused(page), 'Edit4');
    const [start, end] = await selection();
    assert.equal(start, end);
  }));

  test('Enter and Space click the focused button; Enter and Esc in a box do nothing', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    await page.press('Enter');
    await page.press('Escape');
    assert.deepEqual(await boxTexts(page), Boxes.map(() => ''));
    await page.evaluate(() => document.getElementById('Button2').focus());
    await page.press('Enter');
    await waitFor(page, () => document.getElementById('Edit2').value != '');
    const afterEnter = await boxTexts(page);
    await fill(page, 'Edit2', '');
    await page.evaluate(() => document.getElementById('Button2').focus());
    await page.press('Space');
    await waitFor(page, () => document.getElementById('Edit2').value != '');
    assert.deepEqual(await boxTexts(page), afterEnter);
    // Clicking gives the button the focus, so Enter repeats the calculation.
    const clear = () => page.evaluate(() => { document.getElementById('Edit2').value = ''; });
    await clear();
    await page.click('#Button2');
    assert.equal(await focused(page), 'Button2');
    await clear();
    await page.press('Enter');
    await waitFor(page, () => document.getElementById('Edit2').value != '');
    assert.deepEqual(await boxTexts(page), afterEnter);
  }));

  // The press is the click; the release, kept from the button, clicks no more.
  test('Space on a button clicks once, on its press', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    await page.evaluate(() => document.getElementById('Button2').focus());
    await page.keyDown('Space');
    await waitFor(page, () => document.getElementById('Edit2').value != '');
    await page.evaluate(() => { document.getElementById('Edit2').value = ''; });
    await page.keyUp('Space');
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal(await page.evaluate(() => document.getElementById('Edit2').value), '');
  }));
});

describe(`clicks in ${engine} against this machine's x87 output`, () => {
  for (const origin of Object.keys(origins)) {
    test(`each window case from ${origin}`, () => withPage(async (page) => {
      await openPage(page, origins[origin]());
      for (const windowCase of windowCases()) {
        assert.equal(windowCase.separator, '.', 'the browser in en-US');
        await calculate(page, windowCase.inputs);
        assert.deepEqual(await boxTexts(page), windowCase.boxes, `window case ${windowCase.number}`);
        const dialog = await dialogParts(page);
        if (windowCase.error) {
          assert.equal(dialog?.text, windowCase.error + '.', `window case ${windowCase.number}`);
          await page.click('dialog button');
          await waitFor(page, () => !document.querySelector('dialog'));
        } else {
          assert.equal(dialog, null, `window case ${windowCase.number}`);
        }
      }
    }));
  }

  test('with the browser in Italian the separator is a comma', () => withBrowser({ locale: 'it-IT' },
    (browser) => withPage(async (page) => {
      const { inputs, boxes } = windowCases()[0];
      const comma = (text) => text.replaceAll('.', ',');
      await openPage(page, fileUrl());
      assert.equal(await page.evaluate(() => navigator.language), 'it-IT');
      await calculate(page, inputs.map(comma));
      assert.deepEqual(await boxTexts(page), boxes.map(comma));
      assert.equal(await dialogParts(page), null);
    }, { browser })));

  // Fired by the test, the language swapped under it: no driver changes a
  // running browser's language.
  test('the separator is read again on languagechange', () => withPage(async (page) => {
    const { inputs, boxes } = windowCases()[0];
    const comma = (text) => text.replaceAll('.', ',');
    await openPage(page, fileUrl());
    const setLanguage = (language) => page.evaluate((language) => {
      Object.defineProperty(Navigator.prototype, 'language', { get: () => language, configurable: true });
      window.dispatchEvent(new Event('languagechange'));
    }, language);
    await setLanguage('it-IT');
    await calculate(page, inputs.map(comma));
    assert.deepEqual(await boxTexts(page), boxes.map(comma));
    await setLanguage('en-GB');
    await calculate(page, inputs);
    assert.deepEqual(await boxTexts(page), boxes);
  }));
});

// After each click that writes the results, a polite live region beside the
// form (not one of its controls, drawn nowhere) holds the two boxes by their
// labels as they show them; the focus stays on Calcola; an error leaves it.
test('each result is announced in a polite live region, the focus kept', () => withPage(async (page) => {
  await openPage(page, fileUrl());
  const region = () => page.evaluate(() => {
    const regions = document.querySelectorAll('[role="status"]');
    const element = regions[0];
    if (regions.length != 1) return { count: regions.length };
    const box = element.getBoundingClientRect();
    return { count: 1, text: element.textContent, inForm: element.closest('#Form1') != null,
      live: element.getAttribute('aria-live'), atomic: element.getAttribute('aria-atomic'),
      size: [box.width, box.height] };
  });
  assert.deepEqual(await region(), { count: 1, text: '', inForm: false, live: 'polite', atomic: 'true', size: [1, 1] });

  const empty = 'x= -0.567143290409784 N° Iterazioni= 6';
  const notFound = 'x= Zero non trovato N° Iterazioni= 1025';
  await page.click('#Button2');
  await waitFor(page, (text) => document.querySelector('[role="status"]').textContent == text, [empty]);
  assert.equal(await focused(page), 'Button2');
  // F2 = x² + 1 from 0.5 (choice, c(2), c(0), x0): no real zero.
  const boxes = { Edit4: '2', Edit8: '1', Edit10: '1', Edit1: '0.5' };
  await calculate(page, Boxes.map((box) => boxes[box] ?? ''));
  await waitFor(page, (text) => document.querySelector('[role="status"]').textContent == text, [notFound]);

  // As Chromium hands it to screen readers; the other drivers read no
  // accessibility tree.
  if (engine == 'chromium') {
    const session = await page.page.createCDPSession();
    const { nodes } = await session.send('Accessibility.getFullAXTree');
    const status = nodes.find((node) => node.role?.value == 'status');
    assert.ok(status, 'a status node in the accessibility tree');
    const property = (name) => status.properties?.find((entry) => entry.name == name)?.value.value;
    assert.deepEqual([property('live'), property('atomic')], ['polite', true]);
    // The region's text: its descendants' text leaves, in order.
    const byId = new Map(nodes.map((node) => [node.nodeId, node]));
    const text = (node) => node.role?.value == 'StaticText' ? node.name?.value ?? '' :
      (node.childIds ?? []).map((id) => byId.has(id) ? text(byId.get(id)) : '').join('');
    assert.equal(text(status), notFound);
  }

  await fill(page, 'Edit1', 'abc');
  await page.click('#Button2');
  await waitFor(page, () => !!document.querySelector('dialog[open]'));
  assert.equal((await region()).text, notFound);
}));

// axe-core's rules for the page's standards and good practice, in the states
// a user meets. The one exception is the contrast of the colors the design
// fixes: a control of the form whose text is in its designed font color, on
// its designed color where it has a named one (the system's colors are not
// designed). Any other node, or other colors, fails.
const AxeTags = ['wcag2a', 'wcag2aa', 'wcag21aa', 'wcag22aa', 'best-practice'];

async function axeFaults(page) {
  if (!await page.evaluate(() => typeof axe == 'object'))
    await page.runScript(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  const violations = await page.evaluate((tags) => axe.run(document,
    { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'] }).then((results) =>
    results.violations.map(({ id, nodes }) => nodes.map((node) => {
      const contrast = node.any.find((check) => check.id == 'color-contrast')?.data;
      return { id, target: node.target.join(' '), colors: contrast && [contrast.fgColor, contrast.bgColor] };
    })).flat()), AxeTags);
  const hex = (name) => '#' + Colors[name].map((part) => part.toString(16).padStart(2, '0')).join('');
  const designed = ({ id, target, colors }) => {
    const control = id == 'color-contrast' && Layout.find((entry) => target == '#' + entry.name);
    return !!control && colors[0] == hex(control.font.color) && (!Colors[control.color] || colors[1] == hex(control.color));
  };
  return violations.filter((violation) => !designed(violation));
}

test('axe-core finds no fault but the designed colors\' contrast: at load, every box filled, a result, the dialog',
  () => withPage(async (page) => {
    // Over http: from file:// the page's own stylesheet is of another
    // origin, and axe's fetch of it is refused by the page's policy.
    await openPage(page, server.url);
    assert.deepEqual(await axeFaults(page), [], 'at load');
    await page.evaluate((boxes) => boxes.forEach((id) => { document.getElementById(id).value = '1.5'; }), Boxes);
    assert.deepEqual(await axeFaults(page), [], 'every box holding a text');
    await calculate(page, []);
    await waitFor(page, () => document.querySelector('[role="status"]').textContent != '');
    assert.deepEqual(await axeFaults(page), [], 'after a result');
    await fill(page, 'Edit1', 'abc');
    await page.click('#Button2');
    await waitFor(page, () => !!document.querySelector('dialog[open]'));
    assert.deepEqual(await axeFaults(page), [], 'with the error dialog open');
  }));

// The corpus's clicks through the page's own boxes, button and dialog, run
// inside the page for speed: each case's 13 texts, the click, the boxes and
// the dialog's message after it, against the x87's output. The cases with
// ',' in a browser in Italian, those with '.' in one in English.
describe(`the corpus in ${engine}`, () => {
  // Without the corpus the checks fail on reading it, within a check's time.
  const clicks = (() => {
    try {
      return corpusCases().length;
    } catch {
      return 0;
    }
  })();
  for (const [separator, locale] of [['.', 'en-US'], [',', 'it-IT']]) {
    test(`its clicks with '${separator}' (${locale}) give the x87's boxes and messages`,
      { timeout: CheckMs + CorpusClickMs * clicks }, () => withBrowser({ locale },
      (browser) => withPage(async (page) => {
        // Left out: texts that no one can put in a text box, a line break
        // (the box drops it) or a NUL (no key types it).
        const typeable = (click) => !click.inputs.some((text) => /[\r\n\0]/.test(text));
        const all = corpusCases().filter((click) => click.separator == separator);
        const cases = all.filter(typeable);
        assert.ok(cases.length > 0, `no case with '${separator}'`);
        console.log(`# ${cases.length} clicks with '${separator}'; ${all.length - cases.length} left out ` +
          '(a line break or NUL in a text)');
        await openPage(page, fileUrl());
        const found = await page.evaluate(async (inputs, boxes) => {
          const task = () => new Promise((resolve) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = resolve;
            channel.port2.postMessage(0);
          });
          const elements = boxes.map((id) => document.getElementById(id));
          const button = document.getElementById('Button2');
          const results = [];
          for (const texts of inputs) {
            elements.forEach((box, i) => { box.value = texts[i]; });
            button.click();
            const dialog = document.querySelector('dialog[open]');
            results.push([elements.map((box) => box.value), dialog && dialog.querySelector('#StopText').textContent]);
            if (dialog) {
              dialog.close();
              await task();
            }
          }
          return results;
        }, cases.map((click) => click.inputs), Boxes);
        const wrong = [];
        cases.forEach((click, i) => {
          const expected = [click.boxes, click.error === null ? null : click.error + '.'];
          try {
            assert.deepEqual(found[i], expected);
          } catch {
            wrong.push(`case ${click.number}: ${JSON.stringify(found[i])}, the x87's ${JSON.stringify(expected)}`);
          }
        });
        assert.deepEqual(wrong.slice(0, 10), [], `${wrong.length} of ${cases.length} cases differ`);
      }, { browser })));
  }
});

describe(`the error dialog in ${engine}`, () => {
  // Typed into x0 one after another, straight after the page is ready.
  const invalid = ['abc', '1..2', 'x', '--1', 'a1', 'nan', '1 2', '+', 'e5', '0x1p3'];
  for (const origin of Object.keys(origins)) {
    test(`from ${origin}: ten invalid texts straight after load, ten dialogs, then a valid click`, () => withPage(async (page) => {
      await openPage(page, origins[origin]());
      const shown = [];
      for (const text of invalid) {
        await page.evaluate(() => document.getElementById('Edit1').select());
        await page.type(text);
        await page.click('#Button2');
        const dialog = await waitFor(page, () => document.querySelector('dialog[open]') &&
          document.querySelector('dialog #StopText').textContent, [], { timeout: 1500 }).catch(() => null);
        shown.push([text, dialog]);
        if (!dialog) continue;
        await page.press('Enter');
        await waitFor(page, () => !document.querySelector('dialog'));
        assert.equal(await focused(page), 'Button2', `the focus back after ${text}`);
      }
      assert.deepEqual(shown, invalid.map((text) => [text, `'${text}' is not a valid floating point value.`]));
      await fill(page, 'Edit1', '');
      await page.click('#Button2');
      assert.equal(await page.evaluate(() => document.getElementById('Edit2').value), '-0.567143290409784');
      assert.equal(await dialogParts(page), null);
    }));
  }

  test('caption, text, icon and one OK; the page inert behind it; the focus back after OK', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    await fill(page, 'Edit1', 'abc');
    await page.click('#Button2');
    await waitFor(page, () => !!document.querySelector('dialog[open]'));
    assert.deepEqual(await dialogParts(page), {
      open: true, role: 'alertdialog', caption: 'trovaradici', text: "'abc' is not a valid floating point value.",
      modal: true, icons: 1, buttons: ['OK'],
    });
    assert.equal(await page.evaluate(() => document.activeElement == document.querySelector('dialog button')),
      true, 'the focus on OK');
    await page.screenshot(screenshotPath(`${engine}-dialog.png`));

    // Behind it nothing takes a click or a key.
    const [x, y] = await page.evaluate(() => {
      const rect = document.getElementById('Button1').getBoundingClientRect();
      return [rect.left + 10, rect.top + 10];
    });
    await page.clickAt(x, y);
    await page.press('Tab');
    await page.type('7');
    assert.deepEqual(await page.evaluate(() => [!!document.getElementById('Form1'),
      document.getElementById('Edit1').value, document.getElementById('Form1').contains(document.activeElement),
      !!document.querySelector('dialog[open]')]), [true, 'abc', false, true]);

    await page.click('dialog button');
    await waitFor(page, () => !document.querySelector('dialog'));
    assert.equal(await focused(page), 'Button2');
    // And "Calcola" works again.
    await fill(page, 'Edit1', '');
    await page.click('#Button2');
    assert.equal(await page.evaluate(() => document.getElementById('Edit2').value), '-0.567143290409784');
  }));

  test('the message as typed: blanks, tabs and markup shown literally', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    for (const text of ['<b>x</b>', 'a < b & c', 'a\tb  c', '<img src=x onerror=alert(1)>']) {
      await fill(page, 'Edit1', text);
      await page.click('#Button2');
      await waitFor(page, () => !!document.querySelector('dialog[open]'));
      const message = `'${text}' is not a valid floating point value.`;
      assert.deepEqual(await page.evaluate(() => {
        const element = document.querySelector('dialog #StopText');
        return [element.textContent, element.innerText, element.children.length, getComputedStyle(element).whiteSpace];
      }), [message, message, 0, 'pre-wrap']);
      await page.press('Enter');
      await waitFor(page, () => !document.querySelector('dialog'));
      assert.equal(await page.evaluate(() => document.getElementById('Edit1').value), text);
    }
    // A box's text is a box's text.
    await fill(page, 'Edit2', '<b>x</b>');
    assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('#Form1 b').length,
      document.getElementById('Edit2').value]), [0, '<b>x</b>']);
  }));
});

// What a page logged, read before "ESCI" may close it (see withPage).
async function noErrorsYet(page) {
  assert.deepEqual([...await page.errors(), ...server.refused.splice(0)], [], 'errors the page logged before ESCI');
}

test('ESCI ends the program: the page closes, or the form is gone and says so', () => withPage(async (page) => {
  await openPage(page, fileUrl());
  await fill(page, 'Edit1', '1');
  await noErrorsYet(page);
  await page.click('#Button1');
  const ended = await waitFor(page, () => !document.getElementById('Form1')).catch((error) => error);
  if (await page.isClosed()) return;
  assert.equal(ended, true);
  assert.deepEqual(await page.evaluate(() => [document.querySelectorAll('input, button, dialog').length,
    document.body.textContent.trim()]), [0, 'Il programma è terminato.']);
  // A reload starts it again.
  await openPage(page, fileUrl());
  assert.equal(await page.evaluate(() => document.getElementById('Edit1').value), '');
}));

test('nothing is requested after loading, nothing is stored, no script runs inline', () => withPage(async (page) => {
  server.requests.splice(0);
  await openPage(page, server.url);
  // What the page loads: itself, its script, style and font, once each.
  assert.deepEqual([...server.requests.splice(0)].sort(),
    ['/Cantarell-Bold.woff2', '/index.html', '/trovaradici.css', '/trovaradici.js']);
  await calculate(page, ['abc']);
  await waitFor(page, () => !!document.querySelector('dialog[open]'));
  await page.press('Enter');
  await fill(page, 'Edit1', '');
  await page.click('#Button2');
  await page.press('Tab');
  // Before "ESCI", which may close the page.
  assert.deepEqual(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length,
    document.querySelectorAll('script:not([src])').length,
    document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content]), ['', 0, 0, 0,
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; font-src 'self'; img-src data:; base-uri 'none'; form-action 'none'"]);
  await noErrorsYet(page);
  await page.click('#Button1');
  await waitFor(page, () => !document.getElementById('Form1')).catch(() => {});
  assert.deepEqual(server.requests.splice(0), []);
  if (await page.isClosed()) return;
  assert.deepEqual(await page.evaluate(() => [document.cookie, localStorage.length, sessionStorage.length]),
    ['', 0, 0], 'nothing stored by ESCI');
}));

// Chromium's phone emulation: a viewport of 390 by 844 CSS px, touch, three
// device pixels to the CSS px, the page laid out as a phone lays it out.
if (can.phone) {
  test('on a phone the whole form shows at open; boxes, Calcola and OK take taps', () => withPage(async (page) => {
    await openPage(page, fileUrl());
    const view = await page.evaluate(() => {
      const form = document.getElementById('Form1').getBoundingClientRect();
      const viewport = window.visualViewport;
      return {
        form: [form.left, form.top, form.right, form.bottom],
        visible: [viewport.offsetLeft, viewport.offsetTop, viewport.offsetLeft + viewport.width,
          viewport.offsetTop + viewport.height],
        ratio: devicePixelRatio, touch: navigator.maxTouchPoints > 0,
      };
    });
    assert.ok(view.ratio == 3 && view.touch, JSON.stringify(view));
    const [left, top, right, bottom] = view.form, [vLeft, vTop, vRight, vBottom] = view.visible;
    assert.ok(left >= vLeft && top >= vTop && right <= vRight + 0.5 && bottom <= vBottom + 0.5,
      `the form ${view.form} within the visible ${view.visible}`);
    await page.screenshot(screenshotPath(`${engine}-phone.png`));
    // Each box takes a tap and the keys typed after it.
    for (const box of Boxes) {
      await page.tap('#' + box);
      assert.equal(await focused(page), box);
    }
    await page.tap('#Edit1');
    await page.type('abc');
    await page.tap('#Button2');
    await waitFor(page, () => !!document.querySelector('dialog[open]'));
    await page.tap('dialog button');
    await waitFor(page, () => !document.querySelector('dialog'));
    assert.equal(await page.evaluate(() => document.getElementById('Edit1').value), 'abc');
    await page.tap('#Edit1');
    await page.evaluate(() => document.getElementById('Edit1').select());
    await page.press('Backspace');
    await page.tap('#Button2');
    assert.equal(await page.evaluate(() => document.getElementById('Edit2').value), '-0.567143290409784');
  }, { width: 390, height: 844, scale: 3, mobile: true }));
}
