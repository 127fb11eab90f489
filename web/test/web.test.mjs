// The browser build in a real browser: Debian's Chromium, driven by
// playwright-core. Its canvas must equal the desktop build's canvas for the
// same frames, pixel for pixel.
// Usage: node web.test.mjs SITE_DIR TOOL_BINARY WORLDS_DIR
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { deflateRawSync } from 'node:zlib';
import { mkdtempSync, readFileSync, writeFileSync, statSync, readdirSync, rmSync, openSync, ftruncateSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFiles, chromiumPath } from './harness.mjs';

const [site, tool, worlds] = process.argv.slice(2);
if (!site || !tool || !worlds) throw new Error('usage: node web.test.mjs SITE_DIR TOOL_BINARY WORLDS_DIR');

// The desktop build's frames, as PNGs the page can load.
const expected = mkdtempSync(join(tmpdir(), 'trimaze-web-'));
const render = (name, ...args) =>
  execFileSync(tool, ['render', join(worlds, 'example', 'world.txt'), '-o', join(expected, name), ...args]);
render('first.png');
render('after-6.png', '--keys', '6');
render('after-62.png', '--keys', '62');
render('dragged-to-24.1,50.1.png', '--eye', '24.1,50.1');
execFileSync(tool, ['render', join(worlds, 'demo', 'world.txt'), '--eye', '11,57', '-o', join(expected, 'demo-11-57.png')]);
// The explorer's whole picture as the desktop tool draws it, for the same views.
const snapshot = (name, world, eye, keys) => execFileSync(tool, ['explore', join(worlds, world, 'world.txt'),
  '--eye', eye, '--keys', keys, '--snapshot', join(expected, name)]);
snapshot('explore-example.png', 'example', '15,55', '');
snapshot('explore-demo-step-10-truth.png', 'demo', '11,57', 'snnnnnnnnnnt');
snapshot('explore-demo-both-sweeps.png', 'demo', '11,57', 'xxt');

const { server, origin } = await serveFiles((path) =>
  path.startsWith('/expected/') ? join(expected, path.slice(10)) : join(site, path === '/' ? 'index.html' : path));

const executablePath = chromiumPath();
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
const pageErrors = [];
page.on('pageerror', (error) => {
  pageErrors.push(error.message);
  console.error('page error:', error.message);
});

// Waits until the page has shown more than `after` frames.
const framesAfter = (after) =>
  page.waitForFunction((n) => Number(document.body.dataset.frames) > n, after, { timeout: 20000 });

// Compares the page's canvas with an expected PNG inside the page, and
// returns the first pixel that differs (or null) with both colours.
const firstDifference = (name) => page.evaluate(async (url) => {
  const image = new Image();
  image.src = url;
  await image.decode();
  const c = document.createElement('canvas');
  c.width = image.width;
  c.height = image.height;
  const context = c.getContext('2d');
  context.drawImage(image, 0, 0);
  const want = context.getImageData(0, 0, c.width, c.height).data;
  const screen = document.getElementById('screen');
  const got = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
  if (got.length !== want.length) return { size: [screen.width, screen.height, c.width, c.height] };
  for (let k = 0; k < got.length; k++) {
    if (got[k] !== want[k]) {
      const p = k >> 2;
      return { x: p % 640, y: Math.floor(p / 640), got: Array.from(got.slice(p * 4, p * 4 + 3)),
        want: Array.from(want.slice(p * 4, p * 4 + 3)) };
    }
  }
  return null;
}, `${origin}/expected/${name}`);

async function assertSameFrame(name, what) {
  const d = await firstDifference(name);
  if (d && d.size) assert.fail(`${what}: canvas ${d.size[0]} x ${d.size[1]}, expected ${d.size[2]} x ${d.size[3]}`);
  if (d) assert.fail(`${what}: pixel (${d.x}, ${d.y}) is ${d.got} in the browser, ${d.want} on the desktop`);
}

// That the element shows over the canvas, where it is seen.
async function assertOverCanvas(p, selector) {
  const [box, canvas] = await p.evaluate((s) => [document.querySelector(s), document.getElementById('screen')]
    .map((e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; }), selector);
  assert.ok(box[0] >= canvas[0] && box[2] <= canvas[2] && box[1] >= canvas[1] && box[3] <= canvas[3],
    `${selector} at ${box} lies over the canvas at ${canvas}`);
}

// Whether the canvas pixel (x, y) is white.
const white = (x, y) => page.evaluate(([px, py]) => {
  const data = document.getElementById('screen').getContext('2d').getImageData(px, py, 1, 1).data;
  return data[0] === 255 && data[1] === 255 && data[2] === 255;
}, [x, y]);

test('the page runs the program exactly as the desktop does', async (t) => {
  const started = Date.now();
  await page.goto(`${origin}/?world=example`);
  await framesAfter(0);
  const firstFrameMs = Date.now() - started;

  await t.test('the first frame equals the desktop canvas, with the eye at (75, 275)', async () => {
    await assertSameFrame('first.png', 'first frame');
    assert.ok((await white(75, 273)) && (await white(73, 275)) && (await white(77, 275)), 'the white eye');
    const log = await page.textContent('#console');
    assert.match(log, /reading world\.\.\.\s*finding neighbors\.\.\.\s*correcting walls\.\.\./);
  });

  await t.test('"6" moves the eye 10 pixels right, as on the desktop', async () => {
    const frames = Number(await page.getAttribute('body', 'data-frames'));
    await page.keyboard.press('6');
    await framesAfter(frames);
    await assertSameFrame('after-6.png', 'after "6"');
    assert.ok((await white(85, 273)) && (await white(87, 275)) && !(await white(77, 275)), 'the eye at (85, 275)');
  });

  await t.test('keypad digits with Num Lock give digits; without, cursor keys of two characters', async () => {
    // Num Lock on: the browser reports the keypad key as the digit itself.
    const cdp = await page.context().newCDPSession(page);
    const keypad2 = { key: '2', code: 'Numpad2', windowsVirtualKeyCode: 98, location: 3 };
    let frames = Number(await page.getAttribute('body', 'data-frames'));
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: '2', ...keypad2 });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...keypad2 });
    await framesAfter(frames);
    await assertSameFrame('after-62.png', 'after keypad 2 with Num Lock');
    // Num Lock off: the same key is Down, 0 then 80 ("P"): two redraws, nothing moves.
    frames = Number(await page.getAttribute('body', 'data-frames'));
    await page.keyboard.press('Numpad2');
    await framesAfter(frames + 1);
    await assertSameFrame('after-62.png', 'after keypad 2 without Num Lock');
  });

  const eyeInTitle = () => page.evaluate(() => {
    const m = /^trimaze: example\.txt: eye \(([^,]+), ([^)]+)\) in /.exec(document.title);
    return m ? [Number(m[1]), Number(m[2])] : null;
  });
  // The title is set at most so often, but always, in the end, to the latest frame's.
  const settled = () => new Promise((resolve) => setTimeout(resolve, 1200)); // longer than it is held back

  await t.test('after a burst of keys the title names where the last frame has the eye', async () => {
    await settled();
    const before = await eyeInTitle();
    assert.ok(before, `the title names the eye: "${await page.title()}"`);
    const frames = Number(await page.getAttribute('body', 'data-frames'));
    for (let k = 0; k < 5; k++) await page.keyboard.press('6');
    await framesAfter(frames + 4);
    await settled();
    const after = await eyeInTitle();
    assert.deepEqual(after, [before[0] + 5 * 2, before[1]], 'five keys "6" move the eye 2 units right each');
  });

  await t.test('"q" ends the program and offers to start again', async () => {
    await settled();
    const before = await eyeInTitle();
    const errorsBefore = pageErrors.length;
    // The second frame comes too soon after the first to be named before the end.
    for (const key of '66q') await page.keyboard.press(key);
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 20000 });
    assert.deepEqual(pageErrors.slice(errorsBefore), [], 'the end is not an error out of the page\'s key handler');
    await settled();
    assert.deepEqual(await eyeInTitle(), [before[0] + 4, before[1]], 'the title names the last frame shown, in the end');
    assert.equal(await page.getAttribute('body', 'data-status'), '0');
    assert.match(await page.textContent('#stopped'), /trimaze has ended\./);
    await page.click('#restart');
    await framesAfter(0);
    assert.equal(await page.getAttribute('body', 'data-status'), null, 'the run started again has no status yet');
    await assertSameFrame('first.png', 'after starting again');
  });

  await t.test('a bad world shows the program\'s own message', async () => {
    await page.setInputFiles('#file', { name: 'mine.txt', mimeType: 'text/plain', buffer: Buffer.from('10,40\n10 ,40\n-1\n-1\n') });
    await page.waitForFunction(() => document.body.dataset.state === 'ended', null, { timeout: 20000 });
    assert.equal(await page.getAttribute('body', 'data-status'), '1');
    const log = await page.textContent('#console');
    assert.match(log, /trimaze: mine\.txt:2: expected a vertex "x,y", found "10 ,40"/, 'named by its own name');
    assert.equal(await page.textContent('#world option:checked'), 'your file: mine.txt', 'the picker shows the chosen file');
    assert.match(await page.textContent('#error'), /mine\.txt:2: expected a vertex/, 'the message over the canvas too');
    await assertOverCanvas(page, '#error');
    const lit = await page.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      let count = 0;
      for (let k = 0; k < data.length; k += 4) count += data[k] || data[k + 1] || data[k + 2] ? 1 : 0;
      return count;
    });
    assert.equal(lit, 0, 'the canvas is cleared, not left on the previous world');
  });

  // Arms a watch for the end of the run that the next action starts, and
  // gives a function that waits for it and gives the state it ended in.
  // The page still shows the previous run's end until a chosen file has
  // been read and its run started, so waiting for "ended" alone can take
  // the previous run for this one.
  const watchNextRunEnd = async () => {
    await page.evaluate(() => {
      window.nextRunEnd = new Promise((resolve) => {
        const watch = new MutationObserver((records) => {
          const state = document.body.dataset.state;
          if (!records.some((record) => record.oldValue === 'running') || state === 'running') return;
          watch.disconnect();
          resolve(state);
        });
        watch.observe(document.body, { attributes: true, attributeFilter: ['data-state'], attributeOldValue: true });
        setTimeout(() => resolve('still ' + document.body.dataset.state + ' after 20 s'), 20000);
      });
    });
    return () => page.evaluate(() => window.nextRunEnd);
  };

  await t.test('a file name with markup is shown as text', async () => {
    const name = '<img src=x onerror="document.body.dataset.hacked=1">.txt';
    const runEnd = await watchNextRunEnd();
    await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer: Buffer.from('oops\n') });
    assert.equal(await runEnd(), 'ended');
    assert.ok((await page.textContent('#console')).includes('trimaze: ' + name + ':1: expected a vertex'));
    assert.equal(await page.textContent('#world option:checked'), 'your file: ' + name);
    assert.equal(await page.$$eval('#console img, #error img, #world img', (images) => images.length), 0);
    assert.equal(await page.getAttribute('body', 'data-hacked'), null);
  });

  // Waits for the run started on `buffer` to end, and gives its status and log.
  const runToTheEnd = async (name, buffer) => {
    const runEnd = await watchNextRunEnd();
    await page.setInputFiles('#file', { name, mimeType: 'text/plain', buffer });
    assert.equal(await runEnd(), 'ended', name);
    return { status: await page.getAttribute('body', 'data-status'), log: await page.textContent('#console') };
  };

  await t.test('the file reaches the program byte for byte, as on the desktop', async () => {
    const example = readFileSync(join(worlds, 'example', 'world.txt'));
    const bom = await runToTheEnd('bom.txt', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), example]));
    assert.equal(bom.status, '1', 'a byte-order mark is not a number, as on the desktop');
    assert.match(bom.log, /trimaze: bom\.txt:1: the file begins with a UTF-8 byte-order mark \(bytes EF BB BF\)/);
    const invalid = await runToTheEnd('latin1.txt', Buffer.from('10,40\n\xe9\n-1\n-1\n', 'latin1'));
    assert.match(invalid.log, /latin1\.txt:2: expected a vertex "x,y", found "\?"/, 'one byte, not a replacement character');
  });

  await t.test('a file of megabytes is refused with the desktop\'s message, and the page goes on', async () => {
    const huge = await runToTheEnd('huge.txt', Buffer.concat([Buffer.from('10,40\n'), Buffer.alloc(6 << 20, 10)]));
    assert.equal(huge.status, '1');
    assert.match(huge.log, /trimaze: huge\.txt:\d+: the file runs past 1048576 bytes before the end of its triangles/);
    await page.setInputFiles('#file', { name: 'example.txt', mimeType: 'text/plain', buffer: readFileSync(join(worlds, 'example', 'world.txt')) });
    await framesAfter(0);
    await assertSameFrame('first.png', 'a world after the refused one');
  });

  // A figure, not a check: from a key event to the frame it drew, in the page.
  await page.setInputFiles('#file', { name: 'example.txt', mimeType: 'text/plain', buffer: readFileSync(join(worlds, 'example', 'world.txt')) });
  await framesAfter(0);
  const keyToFrame = await page.evaluate(async () => {
    const times = [];
    for (let k = 0; k < 40; k++) {
      // The frame counter changes when the frame is on the canvas.
      const drawn = new Promise((resolve) => {
        const watch = new MutationObserver(() => {
          watch.disconnect();
          resolve(performance.now());
        });
        watch.observe(document.body, { attributes: true, attributeFilter: ['data-frames'] });
      });
      const start = performance.now();
      // On the map, which takes the keys while it has the focus.
      document.getElementById('screen').dispatchEvent(new KeyboardEvent('keydown', { key: k % 2 ? '4' : '6', bubbles: true }));
      times.push((await drawn) - start);
    }
    times.sort((a, b) => a - b);
    return times[times.length >> 1];
  });
  console.log(`# key to drawn frame in the page: median ${keyToFrame.toFixed(2)} ms`);

  const bytes = readdirSync(site).reduce((sum, f) => sum + statSync(join(site, f)).size, 0);
  console.log(`# page download: ${bytes} bytes; first frame ${firstFrameMs} ms after load`);
});

test('a browser that cannot compile the page\'s WebAssembly is told why in one line, in either mode', async () => {
  for (const mode of ['', '&mode=explore']) {
    const fresh = await browser.newPage({ viewport: { width: 1280, height: 800 } });
    // As a browser without wasm's vector instructions answers the module.
    await fresh.addInitScript(() => {
      const refuse = () => Promise.reject(new WebAssembly.CompileError('invalid opcode: simd'));
      WebAssembly.instantiate = refuse;
      WebAssembly.instantiateStreaming = refuse;
    });
    await fresh.goto(`${origin}/?world=demo${mode}`);
    await fresh.waitForFunction(() => /cannot run the page/.test(document.getElementById('error').textContent), null,
      { timeout: 20000 });
    assert.match(await fresh.textContent('#error'), /lacks WebAssembly's vector and bulk memory instructions/, mode);
    await assertOverCanvas(fresh, '#error');
    await fresh.close();
  }
});

test('an unknown bundled world says so and lists those there are', async () => {
  const fresh = await browser.newPage({ viewport: { width: 390, height: 844 } });
  await fresh.goto(`${origin}/?world=nosuch`);
  await fresh.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 20000 });
  assert.match(await fresh.textContent('#error'), /no bundled world "nosuch"; the bundled worlds are: demo, example, obj, room/);
  await assertOverCanvas(fresh, '#error');
  assert.equal(await fresh.getAttribute('meta[name="viewport"]', 'content'), 'width=device-width, initial-scale=1');
  const width = await fresh.evaluate(() => document.getElementById('screen').getBoundingClientRect().width);
  assert.ok(width <= 390, `the canvas fits a phone's width (${width} px)`);
  // The page explains itself: a heading, what the picture shows, a legend.
  assert.equal(await fresh.textContent('h1'), 'trimaze');
  assert.match(await fresh.textContent('#play-panel p'), /sweep/);
  await fresh.goto(`${origin}/?world=example`);
  await fresh.waitForFunction(() => document.body.dataset.state === 'running', null, { timeout: 20000 });
  assert.equal(await fresh.$$eval('#legend .swatch', (s) => s.length), 6);
  await fresh.goto(`${origin}/#mode=explore&world=example`);
  await fresh.waitForFunction(() => Number(document.getElementById('legend').dataset.entries) > 6, null, { timeout: 20000 });
  const legend = await fresh.textContent('#legend');
  for (const words of ['missed', 'over-filled', 'the edge the current call looks at', 'only the sound sweep', 'a vertex you can drag',
    'a column by direction', 'check finds fault'])
    assert.ok(legend.includes(words), `the legend explains ${words}`);
  await fresh.close();
});

// The explorer's map (the canvas's top 640 x 480; below it the panorama),
// or the whole screen of the page as designed, against an expected PNG:
// the first pixel that differs, or null.
// With skipWarnings, pixels in the warning colour (a triangle the check
// flags) are passed over: they are the explorer's, not the program's.
const explorerMapDifference = (p, name, rows = 480, skipWarnings = false) => p.evaluate(async ([url, height, skip]) => {
  const image = new Image();
  image.src = url;
  await image.decode();
  if (image.width < 640 || image.height < height) return `the expected picture is ${image.width} x ${image.height}`;
  const c = document.createElement('canvas');
  c.width = 640;
  c.height = height;
  c.getContext('2d').drawImage(image, 0, 0);
  const want = c.getContext('2d').getImageData(0, 0, 640, height).data;
  const got = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, height).data;
  for (let k = 0; k < got.length; k++)
    if (got[k] !== want[k]) {
      const p = k & ~3;
      if (skip && got[p] === 255 && got[p + 1] === 80 && got[p + 2] === 32) continue;
      return `pixel (${(k >> 2) % 640}, ${Math.floor((k >> 2) / 640)}) held ${got.slice(p, p + 3)}, expected ${want.slice(p, p + 3)}`;
    }
  return null;
}, [`${origin}/expected/${name}`, rows, skipWarnings]);

test('explore mode runs the explorer: its frame, its status as text, a drag, the truth', async () => {
  const explore = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  explore.on('pageerror', (error) => console.error('explore page error:', error.message));
  await explore.goto(`${origin}/explore.html?world=example`);
  const frames = () => explore.evaluate(() => Number(document.body.dataset.frames || 0));
  const shown = (after) =>
    explore.waitForFunction((n) => Number(document.body.dataset.frames || 0) > n, after, { timeout: 20000 });
  await shown(0);
  const mapDifference = (name) => explorerMapDifference(explore, name);
  assert.equal(await mapDifference('first.png'), null, 'the first frame is the program\'s');
  assert.equal(await explore.textContent('[data-figure=eye]'), 'eye (15, 55)');
  assert.equal(await explore.textContent('[data-figure=calls]'), 'calls 5');
  assert.match(await explore.textContent('#narration'), /^The whole frame: 5 calls/);
  assert.equal(await explore.$$eval('#narration *', (children) => children.length), 0, 'the narration is text only');

  const box = await explore.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  let before = await frames();
  await explore.mouse.move(box.x + 100.5 * box.scale, box.y + 300.5 * box.scale);
  await explore.mouse.down();
  await explore.mouse.move(box.x + 120.5 * box.scale, box.y + 250.5 * box.scale, { steps: 5 });
  await explore.mouse.up();
  await explore.waitForFunction(() => document.querySelector('[data-figure=eye]')?.textContent === 'eye (24.1, 50.1)',
    null, { timeout: 20000 });
  await shown(before);
  assert.equal(await mapDifference('dragged-to-24.1,50.1.png'), null, 'the frame from where the drag ended');

  before = await frames();
  await explore.keyboard.press('t');
  await shown(before);
  const tinted = await explore.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    const palette = new Set([0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
      0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff]);
    let count = 0;
    for (let k = 0; k < data.length; k += 4) count += palette.has((data[k] << 16) | (data[k + 1] << 8) | data[k + 2]) ? 0 : 1;
    return count;
  });
  assert.ok(tinted > 1000, `the truth is drawn over the map (${tinted} pixels)`);
  await explore.close();
});

// The whole explorer canvas, map, layers and panorama, as bytes.
const explorerPixels = (p) => p.evaluate(() =>
  Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 600).data));
const explorerShown = (p, after) =>
  p.waitForFunction((n) => Number(document.body.dataset.frames || 0) > n, after, { timeout: 20000 });
const explorerFrames = (p) => p.evaluate(() => Number(document.body.dataset.frames || 0));
// The same canvas as a SHA-256 digest made in the page: a 1.7 MB picture
// takes seconds to come out of the browser as an array.
const explorerDigest = (p) => p.evaluate(async () => {
  const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 600).data;
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
  return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
});

// The whole explorer canvas (640 x 600: the map and the panorama) against
// the same part of an expected PNG.
const explorerCanvasDifference = (p, name) => explorerMapDifference(p, name, 600);

test('explore mode draws what trimaze-tool explore draws: the frame, the layers, the panorama', async () => {
  const explore = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  for (const [fragment, name] of [['#world=example', 'explore-example.png'],
    ['#world=demo&eye=11,57&step=10&truth=1', 'explore-demo-step-10-truth.png'],
    ['#world=demo&eye=11,57&truth=1&sweep=both', 'explore-demo-both-sweeps.png']]) {
    await explore.goto('about:blank');
    await explore.goto(`${origin}/#mode=explore&${fragment.slice(1)}`);
    await explorerShown(explore, 0);
    assert.equal(await explorerCanvasDifference(explore, name), null, fragment);
  }
  await explore.close();
});

test('a link to an explorer view gives the same pixels in a fresh page', async () => {
  const first = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await first.goto(`${origin}/#mode=explore&world=demo`);
  await explorerShown(first, 0);
  const box = await first.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  await first.mouse.click(box.x + 140.5 * box.scale, box.y + 300.5 * box.scale); // the eye to (28.1, 60.1)
  for (const key of ['n', 'n', 'n', 't']) {
    const before = await explorerFrames(first);
    await first.keyboard.press(key);
    await explorerShown(first, before);
  }
  await first.waitForFunction(() => location.hash.includes('truth=1'), null, { timeout: 20000 });
  const link = await first.evaluate(() => location.href);
  assert.match(link, /#v=1&mode=explore&world=demo&eye=28\.1,60\.1&step=3&truth=1$/);
  assert.equal(await first.inputValue('#link'), link, 'the link is there to copy');
  const want = await explorerPixels(first);
  const second = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await second.goto(link);
  await explorerShown(second, 0);
  const got = await explorerPixels(second);
  const at = got.findIndex((byte, k) => byte !== want[k]);
  assert.equal(at, -1, `pixel (${(at >> 2) % 640}, ${Math.floor((at >> 2) / 640)}) differs`);
  assert.equal(await second.textContent('#figures'), await first.textContent('#figures'));
  // A link of the old explorer page opens the same view on the one page.
  await second.goto('about:blank');
  await second.goto(link.replace('/#v=1&mode=explore&', '/explore.html#'));
  await second.waitForURL(/#v=1&mode=explore&world=demo/, { timeout: 20000 });
  await explorerShown(second, 0);
  assert.deepEqual(await explorerPixels(second), want, 'an old explore.html link opens the same view');
  await first.close();
  await second.close();
});

test('on a phone a tap places the eye and the on-screen keys move it', async () => {
  const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await phone.goto(`${origin}/#mode=explore&world=example`);
  await explorerShown(phone, 0);
  const box = await phone.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width };
  });
  assert.ok(box.width <= 390, `the canvas fits the phone (${box.width} px)`);
  const scale = box.width / 640;
  // The canvas pixel (150, 300) is the world point (30.1, 60.1).
  await phone.touchscreen.tap(box.x + 150.5 * scale, box.y + 300.5 * scale);
  await phone.waitForFunction(() => document.querySelector('[data-figure=eye]')?.textContent === 'eye (30.1, 60.1)',
    null, { timeout: 20000 });
  await phone.tap('#pad button[data-key="6"]');
  await phone.waitForFunction(() => document.querySelector('[data-figure=eye]')?.textContent === 'eye (32.1, 60.1)',
    null, { timeout: 20000 });
  // In the editor a touch 10 CSS px from a vertex takes it (the grab reaches
  // about 12 CSS px at any size of the canvas), and a drag moves it.
  await phone.tap('#edit');
  await phone.waitForFunction(() => document.body.dataset.editing === '1', null, { timeout: 20000 });
  const edits = await phone.evaluate(() => Number(document.body.dataset.edits || 0));
  const touch = await phone.context().newCDPSession(phone);
  const corner = { x: box.x + 250.5 * scale, y: box.y + 200.5 * scale }; // the vertex (50, 40), top right
  // 7 px left and down: inside the square, 9.9 CSS px from the corner and 7 from its edges.
  const points = [{ x: corner.x - 7, y: corner.y + 7 }, { x: corner.x - 17, y: corner.y + 17 }, { x: corner.x - 27, y: corner.y + 27 }];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [points[0]] });
  for (const point of points.slice(1)) await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [point] });
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await phone.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, edits, { timeout: 20000 });
  assert.match(await phone.evaluate(() => location.hash), /text=/, 'the vertex moved: the world is edited');
  // Which call and the tree, by touch.
  await phone.tap('#edit');
  await phone.tap('#ask');
  await phone.waitForFunction(() => !document.getElementById('why').hidden, null, { timeout: 20000 });
  await phone.touchscreen.tap(box.x + 100.5 * scale, box.y + 300.5 * scale); // inside the square
  await phone.waitForFunction(() => /filled by call/.test(document.getElementById('why').textContent), null,
    { timeout: 20000 });
  await phone.tap('#tree-button');
  await phone.waitForFunction(() => document.querySelectorAll('#tree li').length === 5, null, { timeout: 20000 });
  await phone.tap('#tree li[data-call="3"] > span > button.call');
  await phone.waitForFunction(() => document.querySelector('[data-figure=step]').textContent.startsWith('step 3 of'),
    null, { timeout: 20000 });
  await phone.close();
});

test('explore mode: keys typed into a field stay there, and q or Escape never stop the explorer', async () => {
  const explore = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await explore.goto(`${origin}/#mode=explore&world=example`);
  await explorerShown(explore, 0);
  const waitFor = (test, arg) => explore.waitForFunction(test, arg, { timeout: 20000 });
  await explore.selectOption('#world', 'maze');
  for (const field of ['#cols', '#rows', '#seed', '#loops']) {
    await explore.fill(field, '');
    await explore.type(field, '42');
    assert.equal(await explore.inputValue(field), '42', `typing reaches ${field}`);
  }
  assert.equal(await explore.textContent('[data-figure=eye]'), 'eye (15, 55)', 'the digits typed into the fields did not move the eye');
  assert.equal(await explore.$('button[data-key="q"]'), null, 'there is no quit button');

  await explore.focus('#screen');
  await explore.keyboard.press('v');
  await waitFor(() => document.body.dataset.editing === '1');
  await explore.keyboard.press('Escape');
  await waitFor(() => document.body.dataset.editing === '0');
  await explore.keyboard.press('h');
  await waitFor(() => !document.getElementById('help').hidden);
  await explore.keyboard.press('Escape');
  await waitFor(() => document.getElementById('help').hidden);
  await explore.keyboard.press('q');
  await explore.keyboard.press('Escape');
  await explore.keyboard.press('6');
  await waitFor(() => document.querySelector('[data-figure=eye]').textContent === 'eye (17, 55)');
  assert.equal(await explore.evaluate(() => document.body.dataset.state), 'running', 'the explorer still runs');
  await explore.close();
});

test('explore mode: a world file dropped anywhere on the page opens, and the page stays', async () => {
  const explore = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await explore.goto(`${origin}/#mode=explore&world=demo`);
  await explorerShown(explore, 0);
  const text = readFileSync(join(worlds, 'example', 'world.txt'), 'latin1');
  // A drop as the browser delivers one: a DataTransfer holding the file, on
  // the page's legend rather than the canvas.
  const stayed = await explore.evaluate(async (content) => {
    const data = new DataTransfer();
    data.items.add(new File([content], 'dropped.txt', { type: 'text/plain' }));
    const target = document.getElementById('legend');
    target.dispatchEvent(new DragEvent('dragover', { dataTransfer: data, bubbles: true, cancelable: true }));
    const drop = new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true });
    target.dispatchEvent(drop);
    return drop.defaultPrevented;
  }, text);
  assert.ok(stayed, 'the page takes the drop, so the browser does not leave it for the file');
  await explore.waitForFunction(() => /dropped\.txt/.test(document.getElementById('world').selectedOptions[0].textContent),
    null, { timeout: 20000 });
  await explorerShown(explore, 0);
  assert.equal(await explorerMapDifference(explore, 'first.png'), null, 'the dropped world runs');
  // A bad file dropped: the reader's own message, over the canvas, and the page stays.
  await explore.evaluate(() => {
    const data = new DataTransfer();
    data.items.add(new File(['10,40\nnot a vertex\n'], 'bad.txt', { type: 'text/plain' }));
    document.getElementById('legend').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
  });
  await explore.waitForFunction(() => /bad\.txt:2: expected a vertex/.test(document.getElementById('error').textContent), null,
    { timeout: 20000 });
  await assertOverCanvas(explore, '#error');
  assert.ok(await explore.isVisible('#restart'), 'the page offers to start again');
  await explore.close();
});

test('an OBJ floor dropped while trimaze plays opens in the explorer as import makes it, downloads as OBJ, and plays',
  async () => {
    const page = await browser.newPage({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
    await page.goto(`${origin}/?world=example`);
    await page.waitForFunction(() => Number(document.body.dataset.frames) > 0, null, { timeout: 20000 });
    assert.match(await page.getAttribute('#file', 'accept'), /\.obj/, 'the picker offers OBJ files');
    const floor = join(worlds, 'obj', 'floor.obj');
    // The desktop explorer on the same file, and the world import makes of it.
    execFileSync(tool, ['explore', floor, '--snapshot', join(expected, 'explore-floor.png')]);
    const imported = execFileSync(tool, ['import', floor], { stdio: ['ignore', 'pipe', 'ignore'] }).toString();
    await page.evaluate((content) => {
      const data = new DataTransfer();
      data.items.add(new File([content], 'floor.obj', { type: 'model/obj' }));
      document.getElementById('legend').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, readFileSync(floor, 'latin1'));
    await page.waitForFunction(() => document.body.dataset.mode === 'explore' &&
      /floor\.obj/.test(document.getElementById('world').selectedOptions[0].textContent), null, { timeout: 20000 });
    await explorerShown(page, 0);
    assert.equal(await explorerCanvasDifference(page, 'explore-floor.png'), null, 'the floor as trimaze-tool explore shows it');
    assert.equal(await page.textContent('[data-figure=eye]'), 'eye (2, 2.67)', 'the eye where import says it goes');
    assert.equal(await page.isVisible('#error'), false);

    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-obj')]);
    assert.equal(download.suggestedFilename(), 'world.obj');
    const obj = join(expected, 'downloaded.obj');
    await download.saveAs(obj);
    assert.equal(execFileSync(tool, ['import', obj], { stdio: ['ignore', 'pipe', 'ignore'] }).toString(), imported,
      'the OBJ downloaded imports as the same world');

    // trimaze is handed the world the explorer made of the floor.
    await page.click('#mode-play');
    await page.waitForFunction(() => document.body.dataset.mode === 'play' && Number(document.body.dataset.frames) > 0,
      null, { timeout: 20000 });
    assert.match(await page.textContent('#world'), /your file: floor\.txt/);
    assert.match(await page.textContent('#console'), /correcting walls\.\.\./);
    assert.equal(await page.isVisible('#error'), false, await page.textContent('#error'));

    // A bad OBJ: import's own line over the canvas.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['v 0 0 0\nv 1 0 0\nf 1 2 3\n'], 'bad.obj', { type: 'model/obj' }));
      document.getElementById('legend').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    });
    await page.waitForFunction(() => /bad\.obj:3: a face names vertex 3, but the file has 2 vertices/
      .test(document.getElementById('error').textContent), null, { timeout: 20000 });
    await page.close();
  });

test('a broken link, or one of a format to come, says what is wrong, as text', async () => {
  const fresh = await browser.newPage();
  const cases = [
    ['#world=<img src=x onerror="document.body.dataset.hacked=1">', /no bundled world "<img src=x onerror=/],
    ['#world=demo&eye=<b>1</b>,2', /the link's eye "<b>1<\/b>,2" is not a point X,Y of finite numbers; the bundled worlds are: demo, example, obj, room/],
    ['#world=demo&step=-1', /the link's step "-1" is not a whole number/],
    ['#mode=explore&text=<script>', /the link's world is not one this page wrote/],
    ['#mode=explore&text=AAAA', /the link's world cannot be read/],
    ['#v=2&mode=explore&world=demo', /this link is of format 2, from a newer trimaze page; this page reads links of format 1 and older/],
    ['#v=1.0&mode=explore&world=demo', /the link's format "1\.0" is not one this page knows/],
  ];
  for (const [fragment, message] of cases) {
    await fresh.goto('about:blank'); // a new fragment alone would not load the page again
    await fresh.goto(`${origin}/#mode=explore&${fragment.slice(1)}`);
    await fresh.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 20000 });
    assert.match(await fresh.textContent('#error'), message);
    assert.equal(await fresh.$$eval('#error *', (children) => children.length), 0, 'no markup');
    await assertOverCanvas(fresh, '#error');
    assert.equal(await fresh.getAttribute('body', 'data-hacked'), null);
  }
  await fresh.close();
});

test('the editor: a vertex dragged, the findings, a download trimaze reads back, undo, a wall, a maze', async () => {
  const editor = await browser.newPage({ viewport: { width: 1400, height: 1400 }, acceptDownloads: true });
  editor.on('pageerror', (error) => console.error('editor page error:', error.message));
  await editor.goto(`${origin}/#mode=explore&world=example`);
  await explorerShown(editor, 0);
  const box = await editor.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  const edits = () => editor.evaluate(() => Number(document.body.dataset.edits || 0));
  const edited = (after) =>
    editor.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, after, { timeout: 20000 });
  // The map's pixels equal what trimaze-tool renders of the downloaded world.
  const downloadMatches = async (name) => {
    const [download] = await Promise.all([editor.waitForEvent('download'), editor.click('#download')]);
    const file = join(expected, name);
    await download.saveAs(file);
    const check = (() => {
      try {
        return { status: 0, out: execFileSync(tool, ['check', file]).toString() };
      } catch (error) {
        return { status: error.status, out: String(error.stdout) };
      }
    })();
    execFileSync(tool, ['render', file, '-o', join(expected, name + '.png')]);
    // The editor's handles are not the program's: the map is compared without them.
    const editing = await editor.evaluate(() => document.body.dataset.editing === '1');
    const toggle = async () => {
      const frames = await explorerFrames(editor);
      await editor.click('#edit');
      await explorerShown(editor, frames);
    };
    if (editing) await toggle();
    const difference = await explorerMapDifference(editor, name + '.png', 480, true);
    const warned = await editor.evaluate(() => {
      const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
      let count = 0;
      for (let k = 0; k < data.length; k += 4) count += data[k] === 255 && data[k + 1] === 80 && data[k + 2] === 32;
      return count;
    });
    if (editing) await toggle();
    assert.equal(difference, null, `${name}: ${difference} differs`);
    return { text: readFileSync(file, 'utf8'), check, warned };
  };
  const first = await downloadMatches('unedited.txt');
  assert.equal(first.check.status, 0, first.check.out);

  await editor.click('#edit');
  let before = await edits();
  await editor.mouse.move(box.x + 250.5 * box.scale, box.y + 200.5 * box.scale); // the corner (50, 40)
  await editor.mouse.down();
  await editor.mouse.move(box.x + 260.5 * box.scale, box.y + 190.5 * box.scale, { steps: 4 });
  await editor.mouse.up();
  await edited(before);
  const moved = await downloadMatches('moved.txt');
  assert.match(moved.text, /^10,40\n52\.1,38\.1\n/, 'the corner is where it was dropped');
  assert.equal(moved.check.status, 0, moved.check.out);
  // The edited world travels in the link.
  await editor.waitForFunction(() => location.hash.includes('text='), null, { timeout: 20000 });
  const fromLink = await browser.newPage({ viewport: { width: 1400, height: 1400 } });
  await fromLink.goto(await editor.evaluate(() => location.href));
  await explorerShown(fromLink, 0);
  const opened = await explorerFrames(fromLink);
  await fromLink.click('#edit'); // handles on, as in the editor's page
  await explorerShown(fromLink, opened);
  assert.deepEqual(await explorerPixels(fromLink), await explorerPixels(editor), 'the edited world from its link');
  await fromLink.close();

  // Dragged across the far corner the triangle turns clockwise: check says so, here too.
  before = await edits();
  await editor.mouse.move(box.x + 260.5 * box.scale, box.y + 190.5 * box.scale);
  await editor.mouse.down();
  await editor.mouse.move(box.x + 30.5 * box.scale, box.y + 460.5 * box.scale, { steps: 4 });
  await editor.mouse.up();
  await edited(before);
  const broken = await downloadMatches('broken.txt');
  const warnings = broken.check.out.split('\n').filter((l) => l.includes(': warning: '))
    .map((l) => l.replace(join(expected, 'broken.txt'), 'example.txt')); // the page's name for the world
  assert.ok(warnings.length > 0, broken.check.out);
  assert.deepEqual((await editor.textContent('#findings')).trim().split('\n'), warnings, 'the same findings as check');
  assert.ok(broken.warned > 100, `the flagged triangle is marked on the map (${broken.warned} pixels)`);
  assert.equal(moved.warned, 0, 'a sound world has nothing marked');
  // A press on the marked triangle says what check found there.
  const flagged = await editor.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let x = 0, y = 0, count = 0; // the middle of the marked pixels lies inside the triangle
    for (let k = 0; k < data.length; k += 4)
      if (data[k] === 255 && data[k + 1] === 80 && data[k + 2] === 32) x += (k >> 2) % 640, y += Math.floor((k >> 2) / 640), count++;
    return Math.round(y / count) * 640 + Math.round(x / count);
  });
  await editor.click('#edit'); // out of the editor: a press there places the eye
  await editor.mouse.click(box.x + ((flagged % 640) + 0.5) * box.scale, box.y + (Math.floor(flagged / 640) + 0.5) * box.scale);
  await editor.waitForFunction(() => !document.getElementById('finding').hidden, null, { timeout: 20000 });
  assert.match(await editor.textContent('#finding'), /^check: triangle \d+: .*clockwise/);
  const pressed = await explorerFrames(editor);
  await editor.keyboard.press('Home'); // the eye back where it was
  await explorerShown(editor, pressed);
  await editor.click('#edit');

  before = await edits();
  await editor.click('#undo');
  await edited(before);
  assert.equal((await downloadMatches('undone.txt')).text, moved.text, 'undo brings the world back');

  // A click on the open diagonal makes it a wall, on both of its sides.
  before = await edits();
  await editor.mouse.click(box.x + 150.5 * box.scale, box.y + 300.5 * box.scale);
  await edited(before);
  const walled = await downloadMatches('walled.txt');
  assert.match(walled.text, /\n0,2,1,1,1,1\n0,3,2,1,1,1\n/);

  await editor.selectOption('#world', 'maze');
  await editor.fill('#cols', '3');
  await editor.fill('#rows', '2');
  await editor.fill('#seed', '5');
  await editor.fill('#loops', '1');
  await editor.click('#generate');
  await editor.waitForFunction(() => location.hash.startsWith('#v=1&mode=explore&gen=3,2,5,1&'), null, { timeout: 20000 });
  await explorerShown(editor, 0);
  const maze = join(expected, 'gen.txt');
  execFileSync(tool, ['gen', '--cols', '3', '--rows', '2', '--seed', '5', '--loops', '1', '-o', maze]);
  const generated = await downloadMatches('generated.txt');
  assert.equal(execFileSync(tool, ['render', maze, '-o', '-']).compare(
    execFileSync(tool, ['render', join(expected, 'generated.txt'), '-o', '-'])), 0, 'the same maze as trimaze-tool gen');
  assert.equal(generated.check.status, 0);
  assert.match(await editor.textContent('#notice'), /The world you edited was replaced: Back brings it back/);
  // Back brings the edited world back, as it was.
  await editor.goBack();
  await editor.waitForFunction(() => location.hash.includes('text='), null, { timeout: 20000 });
  await editor.waitForFunction(() => document.body.dataset.state === 'running' &&
    document.getElementById('world').value === 'text', null, { timeout: 20000 });
  await explorerShown(editor, 0);
  assert.equal((await downloadMatches('back.txt')).text, walled.text, 'Back returns to the edited world');
  await editor.close();
});

test('the on-screen keys of the page as designed work by touch', async () => {
  const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  await phone.goto(`${origin}/?world=example`);
  await phone.waitForFunction(() => Number(document.body.dataset.frames) > 0, null, { timeout: 20000 });
  const frames = await phone.evaluate(() => Number(document.body.dataset.frames));
  await phone.tap('#pad button[data-key="6"]');
  await phone.waitForFunction((n) => Number(document.body.dataset.frames) > n, frames, { timeout: 20000 });
  const differs = await explorerMapDifference(phone, 'after-6.png'); // the top 640 x 480 of its screen
  assert.equal(differs, null, 'the button 6 moves the eye as the key does');
  await phone.close();
});

test('explore mode: a chosen file that fails is named by its own name, as text, and the canvas is cleared', async () => {
  const explore = await browser.newPage({ viewport: { width: 1400, height: 1400 } });
  await explore.goto(`${origin}/#mode=explore&world=example`);
  await explorerShown(explore, 0);
  const name = '<img src=x onerror="document.body.dataset.hacked=1">.txt';
  await explore.setInputFiles('#file', { name, mimeType: 'text/plain', buffer: Buffer.from('oops\n') });
  await explore.waitForFunction(() => document.body.dataset.status === '1', null, { timeout: 20000 });
  assert.ok((await explore.textContent('#error')).includes(name + ':1: expected a vertex'),
    await explore.textContent('#error'));
  assert.equal(await explore.$$eval('#error *, #narration *', (children) => children.length), 0, 'no markup');
  assert.equal(await explore.getAttribute('body', 'data-hacked'), null);
  const lit = await explore.evaluate(() => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 600).data;
    let count = 0;
    for (let k = 0; k < data.length; k += 4) count += data[k] || data[k + 1] || data[k + 2] ? 1 : 0;
    return count;
  });
  assert.equal(lit, 0, 'the canvas is cleared, not left on the previous world');
  assert.ok(await explore.isVisible('#restart'), 'the page says the explorer stopped and offers to start again');
  await explore.setInputFiles('#file', { name: 'mine.txt', mimeType: 'text/plain',
    buffer: readFileSync(join(worlds, 'example', 'world.txt')) });
  await explorerShown(explore, 0);
  assert.ok(!(await explore.isVisible('#restart')), 'a world that runs takes the offer away');
  assert.equal(await explorerMapDifference(explore, 'first.png'), null, 'a good file of one\'s own runs');
  await explore.close();
});

test('figures: a drag on the demo in explore mode', async () => {
  const drag = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  await drag.goto(`${origin}/#mode=explore&world=demo`);
  await explorerShown(drag, 0);
  const figures = await drag.evaluate(async () => {
    const screen = document.getElementById('screen');
    const r = screen.getBoundingClientRect();
    const at = (k) => ({ clientX: r.left + 60 + (k % 100) * 2, clientY: r.top + 240, pointerId: 1, bubbles: true });
    screen.setPointerCapture = () => {}; // synthetic pointers cannot be captured
    screen.dispatchEvent(new PointerEvent('pointerdown', at(0)));
    const frameDrawn = () => new Promise((resolve) => {
      const watch = new MutationObserver(() => {
        watch.disconnect();
        resolve(performance.now());
      });
      watch.observe(document.body, { attributes: true, attributeFilter: ['data-frames'] });
    });
    // One move a display frame, as a pointer delivers them.
    const latencies = [];
    const start = performance.now();
    const framesBefore = Number(document.body.dataset.frames);
    for (let k = 1; k <= 120; k++) {
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const drawn = frameDrawn();
      const sent = performance.now();
      screen.dispatchEvent(new PointerEvent('pointermove', at(k)));
      latencies.push((await drawn) - sent);
    }
    const seconds = (performance.now() - start) / 1000;
    screen.dispatchEvent(new PointerEvent('pointerup', at(120)));
    latencies.sort((a, b) => a - b);
    return { fps: (Number(document.body.dataset.frames) - framesBefore) / seconds,
      median: latencies[latencies.length >> 1], p90: latencies[Math.floor(latencies.length * 0.9)] };
  });
  console.log(`# drag on the demo: ${figures.fps.toFixed(1)} frames a second; pointer to drawn frame median ` +
    `${figures.median.toFixed(2)} ms, 90th percentile ${figures.p90.toFixed(2)} ms`);
  assert.ok(figures.fps > 0);
  await drag.close();
});

test('one layout: at 1280x800 and 1920x1080 everything beside the map, on a phone the map first', async () => {
  const boxes = ['#screen', '#narration', '#figures', '#steps', '#timeline', '#legend', '#editor', '#world', '#reset'];
  for (const [width, height, touch] of [[1280, 800, false], [1920, 1080, false], [390, 844, true]]) {
    const p = await browser.newPage({ viewport: { width, height }, hasTouch: touch, isMobile: touch });
    await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57&step=12&truth=1`);
    await explorerShown(p, 0);
    const at = await p.evaluate((list) => Object.fromEntries(list.map((s) => {
      const r = document.querySelector(s).getBoundingClientRect();
      return [s, { left: r.left, top: r.top, right: r.right, bottom: r.bottom }];
    })), boxes);
    const scrollWidth = await p.evaluate(() => document.documentElement.scrollWidth);
    assert.ok(scrollWidth <= width, `${width}x${height}: nothing sticks out sideways (${scrollWidth} px)`);
    if (!touch) {
      for (const s of boxes)
        assert.ok(at[s].left >= 0 && at[s].top >= 0 && at[s].right <= width && at[s].bottom <= height,
          `${width}x${height}: ${s} at ${JSON.stringify(at[s])} is in view without scrolling`);
      assert.ok(at['#narration'].left >= at['#screen'].right, 'the panel is beside the map');
    } else {
      assert.ok(at['#screen'].right - at['#screen'].left >= width - 10, 'the map takes the width');
      assert.ok(at['#steps'].top >= at['#screen'].bottom && at['#steps'].top < height, 'the steps under the map, in reach');
      await p.tap('#help-button');
      await p.waitForFunction(() => !document.getElementById('help').hidden, null, { timeout: 20000 });
      assert.match(await p.textContent('#help-figures'), /missed.*never fills/);
      await p.tap('#help-close');
      await p.waitForFunction(() => document.getElementById('help').hidden, null, { timeout: 20000 });
    }
    await p.close();
  }
});

test('play, the slider, next miss, the figures explained, which call, the tree, and the exports', async () => {
  const p = await browser.newPage({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57&truth=1`);
  await explorerShown(p, 0);
  const step = () => p.textContent('[data-figure=step]');
  // Every step button, worded, with its key shown.
  const stepButton = async (selector, figure) => {
    await p.click(selector);
    await p.waitForFunction((f) => document.querySelector('[data-figure=step]').textContent.startsWith(f), figure,
      { timeout: 20000 });
  };
  await stepButton('#steps [data-key="s"]', 'step 0 of');
  await stepButton('#steps [data-key="n"]', 'step 1 of');
  await stepButton('#steps [data-key="n"]', 'step 2 of');
  await stepButton('#steps [data-key="b"]', 'step 1 of');
  await stepButton('#steps [data-key="e"]', 'step 101 of');
  await stepButton('#steps [data-key="f"]', 'step whole frame');
  for (const button of await p.$$('#steps button'))
    assert.match(await button.textContent(), /^[a-z ]+ \((space|[a-z])\)$/, 'worded, with its key');
  await p.click('#play');
  await p.waitForFunction(() => /^step ([3-9]|\d\d+) of/.test(document.querySelector('[data-figure=step]').textContent),
    null, { timeout: 20000 });
  assert.match(await p.textContent('#play'), /pause/);
  await p.keyboard.press(' ');
  await p.waitForFunction(() => /play/.test(document.getElementById('play').textContent), null, { timeout: 20000 });
  const paused = await step();
  await p.waitForTimeout(400);
  assert.equal(await step(), paused, 'paused, the steps stay');
  // Scrubbing: the picture follows the slider, and equals the tool's at that call.
  await p.fill('#timeline', '10');
  await p.waitForFunction(() => document.querySelector('[data-figure=step]').textContent.startsWith('step 10 of'), null,
    { timeout: 20000 });
  await p.waitForFunction(() => document.getElementById('timeline').value === '10', null, { timeout: 20000 });
  assert.equal(await explorerCanvasDifference(p, 'explore-demo-step-10-truth.png'), null, 'the slider at call 10');
  // Next miss: the call where the designed sweep loses a triangle the eye sees.
  assert.ok(await p.$$eval('#miss-marks span', (marks) => marks.length) > 0, 'the losses are marked along the slider');
  await p.click('#next-miss');
  await p.waitForFunction(() => /missed\)\.$/.test(document.getElementById('narration').textContent), null,
    { timeout: 20000 });
  assert.match(await p.textContent('#narration'), /lies through the edge not followed: the eye can see it/);
  // Each figure explains itself on hover (its title) and on a tap.
  for (const name of ['calls', 'columns', 'missed', 'over-filled', 'unseen', 'visible']) {
    assert.ok((await p.getAttribute(`[data-figure="${name}"]`, 'title')).length > 20, `${name} has an explanation`);
  }
  await p.click('[data-figure=missed]');
  assert.match(await p.textContent('#explain'), /^missed: triangles the eye sees that the sweep never fills/);

  // Which call: a press on the map, while asking, names the calls and goes to the last.
  await p.click('#ask');
  await p.waitForFunction(() => !document.getElementById('why').hidden, null, { timeout: 20000 });
  const box = await p.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  await p.mouse.click(box.x + 80.5 * box.scale, box.y + 300.5 * box.scale); // the world point (16.1, 60.1)
  await p.waitForFunction(() => /filled by call/.test(document.getElementById('why').textContent), null,
    { timeout: 20000 });
  assert.equal(await p.textContent('[data-figure=eye]'), 'eye (11, 57)', 'asking moves no eye');
  assert.ok(await p.$$eval('#miss-marks span.asked', (marks) => marks.length) > 0, 'the calls are marked along the slider');
  await p.click('#ask');
  // The tree: a line a call, under its parent; a press steps to it.
  await p.click('#tree-button');
  await p.waitForFunction(() => document.querySelectorAll('#tree li').length === 101, null, { timeout: 20000 });
  assert.equal(await p.$$eval('#tree > ul > li', (roots) => roots.length), 3, 'the three first calls, on the eye\'s triangle');
  await p.click('#tree li[data-call="20"] > span > button.call');
  await p.waitForFunction(() => document.querySelector('[data-figure=step]').textContent.startsWith('step 20 of'), null,
    { timeout: 20000 });
  await p.waitForFunction(() => document.querySelector('#tree li.current')?.dataset.call === '20', null, { timeout: 20000 });
  // The map as SVG and the steps as a GIF, from their buttons.
  const saved = async (button) => {
    const [download] = await Promise.all([p.waitForEvent('download'), p.click(button)]);
    const file = join(expected, download.suggestedFilename());
    await download.saveAs(file);
    return { name: download.suggestedFilename(), bytes: readFileSync(file) };
  };
  const svg = await saved('#export-svg');
  assert.equal(svg.name, 'trimaze-frame.svg');
  assert.match(svg.bytes.toString(), /^<\?xml[\s\S]*<svg [\s\S]*<g id="truth"/, 'the truth is shown, so the SVG has it');
  const gif = await saved('#export-gif');
  assert.equal(gif.name, 'trimaze-steps.gif');
  const decoded = await p.evaluate(async (bytes) => {
    const decoder = new ImageDecoder({ data: new Uint8Array(bytes), type: 'image/gif' });
    await decoder.tracks.ready;
    const count = decoder.tracks.selectedTrack.frameCount;
    const last = (await decoder.decode({ frameIndex: count - 1 })).image;
    const c = new OffscreenCanvas(640, 480);
    c.getContext('2d').drawImage(last, 0, 0);
    const data = c.getContext('2d').getImageData(0, 0, 640, 480).data;
    let sum = 0;
    for (let k = 0; k < data.length; k += 4) sum = (sum * 31 + data[k] * 7 + data[k + 1] * 3 + data[k + 2]) % 1000000007;
    return { count, sum };
  }, Array.from(gif.bytes));
  assert.equal(decoded.count, 102, 'before the first call, then one frame a call');
  const frame = await p.evaluate(async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const c = new OffscreenCanvas(640, 480);
    c.getContext('2d').drawImage(image, 0, 0);
    const data = c.getContext('2d').getImageData(0, 0, 640, 480).data;
    let sum = 0;
    for (let k = 0; k < data.length; k += 4) sum = (sum * 31 + data[k] * 7 + data[k + 1] * 3 + data[k + 2]) % 1000000007;
    return sum;
  }, `${origin}/expected/demo-11-57.png`);
  assert.equal(decoded.sum, frame, 'the last step is the frame trimaze draws');

  const parent = '#tree > ul > li:has(> ul > li)';
  await p.click(parent + ' > span > button.fold');
  assert.equal(await p.$eval(parent + ' > ul', (list) => list.hidden), true, 'a call folds its children away');
  assert.equal(await p.textContent(parent + ' > span > button.fold'), '+');
  await p.close();
});

test('the page\'s findings and its answer to which call are trimaze-tool\'s, word for word', async () => {
  const p = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  await p.goto(`${origin}/#mode=explore&world=example`);
  await explorerShown(p, 0);
  // A small file with several warnings, some of which linking would lose.
  const small = '10,40 50,40\n50,80\n10,80\n1e-50,70\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,1\n-1,-1,-1,-1,-1,-1\n';
  const file = join(expected, 'small.txt');
  writeFileSync(file, small);
  const checked = execFileSync(tool, ['check', file]).toString().split('\n')
    .filter((l) => l.includes(': warning: ')).map((l) => l.replace(file, 'small.txt'));
  assert.ok(checked.length >= 4, checked.join('\n'));
  await p.setInputFiles('#file', { name: 'small.txt', mimeType: 'text/plain', buffer: Buffer.from(small) });
  await p.waitForFunction((n) => document.getElementById('finding-count').textContent === n + ' findings',
    checked.length, { timeout: 20000 });
  assert.deepEqual((await p.textContent('#findings')).split('\n'), checked);

  // Which call, pressed on the demo's triangle 44 from (11, 57): explain's words.
  await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57&truth=1`);
  await explorerShown(p, 0);
  const demo = readFileSync(join(worlds, 'demo', 'world.txt'), 'utf8').trim().split('\n');
  const vertices = demo.slice(0, demo.indexOf('-1,-1')).map((l) => l.split(',').map(Number));
  const corners = demo[demo.indexOf('-1,-1') + 1 + 44].split(',').slice(0, 3).map(Number);
  const centre = [0, 1].map((axis) => corners.reduce((sum, k) => sum + vertices[k][axis], 0) / 3);
  const explained = execFileSync(tool, ['explain', join(worlds, 'demo', 'world.txt'), '--eye', '11,57',
    '--triangle', '44']).toString().trim();
  await p.click('#ask');
  await p.waitForFunction(() => !document.getElementById('why').hidden, null, { timeout: 20000 });
  const box = await p.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  await p.mouse.click(box.x + (Math.floor(centre[0] * 5) + 0.5) * box.scale,
    box.y + (Math.floor(centre[1] * 5) + 0.5) * box.scale);
  await p.waitForFunction(() => /^which call: Triangle 44:/.test(document.getElementById('why').textContent), null,
    { timeout: 20000 });
  assert.equal(await p.textContent('#why'), 'which call: ' + explained);
  assert.match(explained, /call 47, looking from triangle 65/);
  await p.close();
});

test('the world picker, reset, and an editor that adds, splits, deletes, undoes and keeps its edits', async () => {
  const p = await browser.newPage({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
  await p.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin });
  await p.goto(`${origin}/#mode=explore&world=demo`);
  await explorerShown(p, 0);
  for (const name of ['example', 'room', 'demo']) {
    await p.selectOption('#world', 'bundled:' + name);
    await p.waitForFunction((n) => location.hash.includes('world=' + n), name, { timeout: 20000 });
  }
  await p.selectOption('#world', 'bundled:example');
  await p.waitForFunction(() => location.hash.includes('world=example'), null, { timeout: 20000 });
  await explorerShown(p, 0);
  const box = await p.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });
  const world = async () => {
    const [download] = await Promise.all([p.waitForEvent('download'), p.click('#download')]);
    const file = join(expected, 'picked.txt');
    await download.saveAs(file);
    const text = readFileSync(file, 'utf8');
    const [vertices, triangles] = text.split('-1,-1\n');
    execFileSync(tool, ['check', file]); // throws on an error
    return { text, vertices: vertices.trim().split('\n').length, triangles: triangles.trim().split('\n').length - 1 };
  };
  const original = await world();
  assert.deepEqual([original.vertices, original.triangles], [4, 2]);
  const edits = () => p.evaluate(() => Number(document.body.dataset.edits || 0));
  const pressAt = async (x, y) => {
    const before = await edits();
    await p.mouse.click(box.x + (x + 0.5) * box.scale, box.y + (y + 0.5) * box.scale);
    await p.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before, { timeout: 20000 });
  };
  await p.click('#edit');
  await p.click('#tool-add');
  await pressAt(100, 350); // inside the lower triangle: split in three
  assert.deepEqual([(await world()).vertices, (await world()).triangles], [5, 4]);
  await pressAt(150, 300); // on the open diagonal: both its triangles split
  const split = await world();
  assert.deepEqual([split.vertices, split.triangles], [6, 6]);
  await p.click('#tool-delete');
  await pressAt(150, 300); // the vertex just added: its hole filled again
  assert.deepEqual([(await world()).vertices, (await world()).triangles], [5, 4]);
  await pressAt(230, 220); // inside a triangle: that triangle goes
  assert.equal((await world()).triangles, 3);
  const before = await edits();
  await p.keyboard.press('Control+z');
  await p.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, before, { timeout: 20000 });
  assert.equal((await world()).triangles, 4, 'Ctrl+Z undoes the deletion');
  const redone = await edits();
  await p.keyboard.press('Control+Shift+z');
  await p.waitForFunction((n) => Number(document.body.dataset.edits || 0) > n, redone, { timeout: 20000 });
  assert.equal((await world()).triangles, 3, 'Ctrl+Shift+Z does it again');
  assert.ok(await p.isVisible('#kept'), 'the page says where the edits are kept');
  // A reload finds the edit where it was.
  await p.waitForFunction(() => location.hash.includes('text='), null, { timeout: 20000 });
  const edited = (await world()).text;
  await p.reload();
  await explorerShown(p, 0);
  assert.equal((await world()).text, edited, 'the edited world after a reload');
  await p.click('#copy');
  await p.waitForFunction(() => document.getElementById('copied').textContent === 'copied', null, { timeout: 20000 });
  assert.equal(await p.evaluate(() => navigator.clipboard.readText()), await p.evaluate(() => location.href));
  // Reset: the world as it was loaded, the eye at its start.
  await p.click('#reset');
  await explorerShown(p, 0);
  assert.equal((await world()).text, edited, 'the world as this page loaded it, from its link');
  await p.selectOption('#world', 'bundled:example');
  await p.waitForFunction(() => location.hash.includes('world=example'), null, { timeout: 20000 });
  await explorerShown(p, 0);
  assert.equal((await world()).text, original.text);
  // The mode toggle keeps the world: trimaze itself runs it.
  await p.click('#mode-play');
  await p.waitForFunction(() => document.body.dataset.mode === 'play' && Number(document.body.dataset.frames) > 0, null,
    { timeout: 20000 });
  assert.equal(await explorerMapDifference(p, 'first.png'), null, 'trimaze on the same world');
  await p.close();
});

test.after(async () => {
  await browser.close();
  server.close();
  rmSync(expected, { recursive: true, force: true });
});

// A world's text as the page's links carry it.
const linkCode = (bytes) => deflateRawSync(bytes, { level: 9 }).toString('base64').replace(/\+/g, '-')
  .replace(/\//g, '_').replace(/=+$/, '');
const corpus = join(worlds, '..', 'fuzz', 'corpus');

test('the page under hostile worlds: updates as quick as the plain demo\'s, a bounded heap, links that round-trip, a cancelled touch', async (t) => {
  const hostile = await browser.newPage({ viewport: { width: 1280, height: 800 } });
  hostile.on('pageerror', (error) => console.error('hostile page error:', error.message));
  // Every main-thread task over 50 ms, from the start of each load.
  await hostile.addInitScript(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longTasks.push(Math.round(entry.duration));
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await hostile.context().newCDPSession(hostile);
  const heapBytes = async () => {
    await cdp.send('HeapProfiler.collectGarbage');
    const usage = await cdp.send('Runtime.getHeapUsage');
    return usage.usedSize + (usage.backingStorageSize || 0);
  };
  const box = async () => hostile.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left, y: r.top, scale: r.width / 640 };
  });

  // The page's budget for an update is 50 ms, but a loaded machine adds its
  // own: runs under load gave tasks of 52-92 ms on these worlds and of 67 ms
  // on the plain demo. So the worst worlds are set against the plain demo
  // doing the same in the same run, and may take 150 ms more than its
  // longest task: half again the worst seen under load, and far below the
  // seconds an update without its bounds takes there.
  await t.test('every update with the truth shown on the worst worlds stays within 150 ms of the plain demo\'s',
    async () => {
      const longTasks = async (world) => {
        await hostile.goto('about:blank');
        await hostile.goto(`${origin}/#mode=explore&text=${linkCode(world)}&truth=1`);
        await explorerShown(hostile, 0);
        const at = await box();
        await hostile.mouse.move(at.x + 100.5 * at.scale, at.y + 300.5 * at.scale);
        await hostile.mouse.down();
        await hostile.mouse.move(at.x + 500.5 * at.scale, at.y + 100.5 * at.scale, { steps: 12 });
        await hostile.mouse.up();
        for (const key of ['s', 'n', 'n', 'e', 'v', 'v']) {
          const before = await explorerFrames(hostile);
          await hostile.keyboard.press(key);
          await explorerShown(hostile, before);
        }
        return hostile.evaluate(() => window.longTasks);
      };
      const demo = readFileSync(join(worlds, 'demo', 'world.txt'));
      await longTasks(demo); // once first: the page's module compiled is no part of what is measured
      const plain = await longTasks(demo);
      const bound = Math.max(0, ...plain) + 150;
      console.log(`# the plain demo: main-thread tasks over 50 ms: ${plain.length ? plain.join(', ') + ' ms' : 'none'}`);
      const worst = ['padded-tangle', 'demo-with-a-vertex-dragged-across', 'flat-triangle-far-out', 'demo-scaled-up',
        'fan-seen-from-its-walls'];
      for (const name of worst) {
        const tasks = await longTasks(readFileSync(join(corpus, name)));
        console.log(`# ${name}: main-thread tasks over 50 ms: ${tasks.length ? tasks.join(', ') + ' ms' : 'none'}`);
        assert.ok(tasks.every((ms) => ms <= bound), `${name}: main-thread tasks of ${tasks.join(', ')} ms, over ${bound} ms`);
      }
    });

  await t.test('a link that inflates to hundreds of MiB and a file of a GiB are read only as far as the reader reads',
    async () => {
      const bomb = linkCode(Buffer.alloc(280 << 20, 0x31));
      assert.ok(bomb.length < 400000, `the link's world is ${bomb.length} characters`);
      await hostile.goto('about:blank');
      await hostile.goto(`${origin}/#mode=explore&text=${bomb}`);
      await hostile.waitForFunction(() => document.body.dataset.state !== 'running', null, { timeout: 20000 });
      assert.match(await hostile.textContent('#error'), /runs past 1048576 bytes|record longer than 1000/);
      const afterLink = await heapBytes();
      const big = join(expected, 'gibibyte.txt');
      const fd = openSync(big, 'w');
      ftruncateSync(fd, 1 << 30); // sparse: a GiB that takes no disk
      closeSync(fd);
      await hostile.goto(`${origin}/#mode=explore&world=example`);
      await explorerShown(hostile, 0);
      await hostile.setInputFiles('#file', big);
      await hostile.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 20000 });
      const afterFile = await heapBytes();
      rmSync(big);
      console.log(`# heap after the link: ${(afterLink / 2 ** 20).toFixed(1)} MiB; after the file: ${(afterFile / 2 ** 20).toFixed(1)} MiB`);
      assert.ok(afterLink < 64 * 2 ** 20, `${afterLink} bytes after the link`);
      assert.ok(afterFile < 64 * 2 ** 20, `${afterFile} bytes after the file`);
    });

  await t.test('a link round-trips: the view it opens writes the same link, and a non-finite eye is refused', async () => {
    const states = ['world=demo&eye=28.1,60.1', 'world=demo&eye=-3.5,0.001&step=2', 'world=demo&eye=11,57&sweep=sound',
      'world=demo&eye=11,57&step=4&truth=1&sweep=both',
      'world=example&eye=15,55&truth=1', 'world=room&eye=3.4028235e+38,-1e-45', 'world=demo&eye=1e20,5&step=0&truth=1'];
    for (const state of states) {
      await hostile.goto('about:blank');
      await hostile.goto(`${origin}/#mode=explore&${state}`);
      await explorerShown(hostile, 0);
      await hostile.waitForFunction(() => location.hash.startsWith('#v=1&mode=explore&'), null, { timeout: 20000 });
      const written = await hostile.evaluate(() => location.href);
      const pixels = await explorerDigest(hostile);
      await hostile.goto('about:blank');
      await hostile.goto(written);
      await explorerShown(hostile, 0);
      assert.equal(await hostile.evaluate(() => location.href), written, `${state}: the link writes itself back`);
      assert.equal(await explorerDigest(hostile), pixels, `${state}: the same view`);
    }
    for (const eye of ['1e999,5', '5,-1e39', 'inf,5', 'NaN,1']) {
      await hostile.goto('about:blank');
      await hostile.goto(`${origin}/#mode=explore&world=demo&eye=${eye}`);
      await hostile.waitForFunction(() => document.body.dataset.state === 'failed', null, { timeout: 20000 });
      assert.match(await hostile.textContent('#error'), /is not a point X,Y of finite numbers/, eye);
    }
  });

  await t.test('a cancelled touch ends the drag: a later hover moves nothing', async () => {
    const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await phone.goto(`${origin}/#mode=explore&world=example`);
    await explorerShown(phone, 0);
    const r = await phone.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      return { x: b.left, y: b.top, scale: b.width / 640 };
    });
    const touch = await phone.context().newCDPSession(phone);
    const point = { x: r.x + 150.5 * r.scale, y: r.y + 300.5 * r.scale }; // the world point (30.1, 60.1)
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await phone.waitForFunction(() => document.querySelector('[data-figure=eye]')?.textContent === 'eye (30.1, 60.1)',
      null, { timeout: 20000 });
    await touch.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
    const before = await explorerFrames(phone);
    await phone.mouse.move(r.x + 200.5 * r.scale, r.y + 350.5 * r.scale, { steps: 4 });
    await phone.keyboard.press('t'); // a frame that comes after the hover, to wait for
    await explorerShown(phone, before);
    assert.equal(await phone.textContent('[data-figure=eye]'), 'eye (30.1, 60.1)', 'the eye stayed where the touch ended');
    await phone.close();
  });
  await hostile.close();
});

// A world of one's own, which the start (15, 55) lies outside of, opens with
// the eye in its largest triangle and the map fitted to it; the wheel, a
// pinch and a two-finger drag zoom and move the map, 0 fits it again, and
// the link keeps the view; with "explain" ticked the exports show what the
// screen does.
test('a world of one\'s own: the eye inside, fitted, zoomed, pinched and moved, kept in the link; exports that explain',
  async () => {
    const corner = '0,0\n40,0\n40,30\n0,30\n26,12\n-1,-1\n0,4,1,0,0,1\n1,4,2,0,1,1\n2,4,3,1,0,1\n3,4,0,0,0,1\n' +
      '-1,-1,-1,-1,-1,-1\n'; // as the desktop tests' corner world
    const file = join(expected, 'corner.txt');
    writeFileSync(file, corner);
    execFileSync(tool, ['explore', file, '--snapshot', join(expected, 'corner-fitted.png'), '--map-only']);
    const p = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
    await p.goto(`${origin}/#mode=explore&text=${linkCode(Buffer.from(corner))}`);
    await p.waitForFunction(() => location.hash.includes('&view=3,-14,-9'), null, { timeout: 20000 });
    assert.match(await p.textContent('[data-figure=eye]'), /^eye \(8\.67, 14\)$/, 'the middle of the largest triangle');
    assert.equal(await p.textContent('#notice'), 'The start (15, 55) lies in no triangle: the eye starts in the ' +
      'middle of the largest, triangle 3.', 'said in one line');
    assert.equal(await explorerMapDifference(p, 'corner-fitted.png'), null, 'fitted, as the tool draws it');
    const box = await p.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left, y: r.top, scale: r.width / 640 };
    });
    await p.mouse.move(box.x + 300.5 * box.scale, box.y + 200.5 * box.scale);
    await p.mouse.wheel(0, -100);
    // One notch in, the drawn pixel under the pointer kept: 4, (95 * 4 + 2) - 300, (63 * 4 + 3) - 200.
    await p.waitForFunction(() => location.hash.endsWith('&view=4,82,55'), null, { timeout: 20000 });
    const zoomedLink = await p.evaluate(() => location.href);
    const zoomed = await explorerDigest(p);
    const fresh = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
    await fresh.goto(zoomedLink);
    await explorerShown(fresh, 0);
    await fresh.waitForFunction(() => location.hash.endsWith('&view=4,82,55'), null, { timeout: 20000 });
    assert.equal(await explorerDigest(fresh), zoomed, 'the link opens the same zoomed view');
    await fresh.close();
    await p.keyboard.press('0');
    await p.waitForFunction(() => location.hash.endsWith('&view=3,-14,-9'), null, { timeout: 20000 });

    // Exports that explain: the map as shown, the panorama and a caption under it.
    await p.keyboard.press('n');
    await p.check('#export-explain');
    const [download] = await Promise.all([p.waitForEvent('download'), p.click('#export-gif')]);
    assert.equal(download.suggestedFilename(), 'trimaze-explained.gif');
    const gif = readFileSync(await download.path());
    assert.deepEqual([gif.readUInt16LE(6), gif.readUInt16LE(8)], [640, 614], 'the map, the panorama, the caption');
    const [svg] = await Promise.all([p.waitForEvent('download'), p.click('#export-svg')]);
    assert.equal(svg.suggestedFilename(), 'trimaze-explained.svg');
    assert.match(readFileSync(await svg.path()).toString(), /<g id="call">[\s\S]*<text id="caption"[^>]*>step 1 of /);
    await p.close();

    // On a phone: a pinch zooms in, a two-finger drag moves the map.
    const phone = await browser.newPage({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
    await phone.goto(`${origin}/#mode=explore&text=${linkCode(Buffer.from(corner))}`);
    await phone.waitForFunction(() => location.hash.includes('&view=3,-14,-9'), null, { timeout: 20000 });
    const at = await phone.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.left + r.width * 0.95, y: r.top + r.height * 0.2 }; // right of the world: empty space
    });
    const touch = await phone.context().newCDPSession(phone);
    const fingers = (spread, dy = 0) => [{ x: at.x - spread, y: at.y + dy, id: 0 }, { x: at.x, y: at.y + dy, id: 1 }];
    await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(10) });
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(30) });
    await phone.waitForFunction(() => /&view=(\d+),/.exec(location.hash)?.[1] > 3, null, { timeout: 20000 });
    const pinched = await phone.evaluate(() => location.hash);
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(30, 40) });
    await phone.waitForFunction((before) => location.hash !== before, pinched, { timeout: 20000 });
    const [, scale, , top] = /&view=(\d+),(-?\d+),(-?\d+)/.exec(await phone.evaluate(() => location.hash));
    const [, scaleBefore, , topBefore] = /&view=(\d+),(-?\d+),(-?\d+)/.exec(pinched);
    assert.equal(scale, scaleBefore, 'a drag of two fingers keeps the scale');
    assert.ok(Number(top) < Number(topBefore), 'and moves the map down with them');
    await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await phone.close();
  });
