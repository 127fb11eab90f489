// The page as a newcomer meets it, in Debian's Chromium: the tour and its
// links, the explorer opening on a miss, the gallery's misses in the picker,
// a broken file and the way back, the keyboard, axe-core, and the phone.
// Usage: node first_steps.test.mjs SITE_DIR TOOL_BINARY WORLDS_DIR
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { deflateRawSync } from 'node:zlib';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFiles, chromiumPath } from './harness.mjs';

const [site, tool, worlds] = process.argv.slice(2);
if (!site || !tool || !worlds) throw new Error('usage: node first_steps.test.mjs SITE_DIR TOOL_BINARY WORLDS_DIR');
const scratch = mkdtempSync(join(tmpdir(), 'trimaze-first-'));
const { server, origin } = await serveFiles((path) => join(site, path === '/' ? 'index.html' : path));
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true,
  args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update'] });
const desktop = { viewport: { width: 1280, height: 800 }, acceptDownloads: true };
const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

const within = { timeout: 20000 };
const frames = (p) => p.evaluate(() => Number(document.body.dataset.frames || 0));
const framesAfter = (p, n) => p.waitForFunction((after) => Number(document.body.dataset.frames || 0) > after, n, within);
// The explorer has drawn, filled the panel and told the page its world.
const explorerReady = (p) => p.waitForFunction(() => Number(document.body.dataset.frames || 0) > 0 &&
  document.querySelector('[data-figure=eye]') && document.getElementById('finding-count').textContent &&
  document.body.dataset.state === 'running', null, within);
const figure = (p, name) => p.textContent(`[data-figure="${name}"]`);
const figureIs = (p, name, text) => p.waitForFunction(([n, t]) =>
  document.querySelector(`[data-figure="${n}"]`)?.textContent === t, [name, text], within);
const hashIs = (p, pattern) => p.waitForFunction((source) => new RegExp(source).test(location.hash), pattern.source, within);
// The canvas as a digest made in the page.
const digest = (p) => p.evaluate(async () => {
  const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 600).data;
  return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', data)), (b) => b.toString(16).padStart(2, '0'))
    .join('');
});
// The page point of the world point (x, y): five canvas pixels a unit, the
// middle of the pixel.
const pagePoint = async (p, x, y) => {
  const r = await p.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, scale: b.width / document.getElementById('screen').width };
  });
  return { x: r.left + (x * 5 + 0.5) * r.scale, y: r.top + (y * 5 + 0.5) * r.scale };
};
const boxOf = (p, selector) => p.evaluate((s) => {
  const r = document.querySelector(s).getBoundingClientRect();
  return { top: r.top, bottom: r.bottom, left: r.left, right: r.right, height: r.height };
}, selector);
const saveDownload = async (p, button, name) => {
  const [download] = await Promise.all([p.waitForEvent('download'), p.click(button)]);
  const file = join(scratch, name);
  await download.saveAs(file);
  return file;
};

test('the tour: six steps from the first screen of either mode, each its own link, left and taken up again', async (t) => {
  const p = await browser.newPage(desktop);
  await p.goto(`${origin}/`);
  await framesAfter(p, 0);
  assert.equal(await p.getAttribute('body', 'data-mode'), 'play', 'the bare address is trimaze itself');
  assert.equal(await p.textContent('#tour-button'), 'take the tour');
  const button = await boxOf(p, '#tour-button');
  assert.ok(button.bottom <= 800 && button.top >= 0, 'the tour is offered on the first screen');
  await p.click('#tour-button');
  await explorerReady(p);

  // What each step shows, and what trying its one thing does.
  const steps = [
    { link: 'world=demo&eye=11,57', step: 'step whole frame', truth: 'false',
      tryIt: async () => {
        const to = await pagePoint(p, 20, 60); // a press there puts the eye a tenth further on
        await p.mouse.click(to.x, to.y);
        await figureIs(p, 'eye', 'eye (20.1, 60.1)');
      } },
    { link: 'world=demo&eye=11,57&truth=1', step: 'step whole frame', truth: 'true',
      tryIt: async () => {
        assert.equal(await figure(p, 'missed'), 'missed 4', 'the four pink triangles');
        await p.click('#truth');
        await p.waitForFunction(() => document.getElementById('truth').getAttribute('aria-pressed') === 'false', null, within);
      } },
    { link: 'world=demo&eye=11,57&step=0&truth=1', step: 'step 0 of 101', truth: 'true',
      tryIt: async () => {
        await p.click('#next-miss');
        await figureIs(p, 'step', 'step 8 of 101'); // the step the next one opens on
      } },
    { link: 'world=demo&eye=11,57&step=8&truth=1', step: 'step 8 of 101', truth: 'true', asking: true,
      tryIt: async () => {
        assert.match(await p.textContent('#narration'), /into triangle 125.*Triangle 124 lies through the edge not followed/);
        const pink = await pagePoint(p, 38.5, 80); // inside triangle 124, which call 8 loses
        await p.mouse.click(pink.x, pink.y);
        await p.waitForFunction(() => /call 8\b/.test(document.getElementById('why').textContent), null, within);
      } },
    { link: 'world=demo&eye=11,57&truth=1&sweep=both', step: 'step whole frame', truth: 'true',
      tryIt: async () => {
        await p.click('#sweep');
        await p.click('#sweep');
        await figureIs(p, 'sweep', 'sweep sound');
        assert.equal(await figure(p, 'missed'), 'missed 0');
      } },
    { link: 'world=demo&eye=15,55&truth=1', step: 'step whole frame', truth: 'true', editing: true,
      tryIt: async () => {
        assert.equal(await figure(p, 'missed'), 'missed 0', 'no miss before the edit');
        const from = await pagePoint(p, 42.5, 52);
        await p.mouse.move(from.x, from.y);
        await p.mouse.down();
        await p.mouse.move(from.x, from.y + 22, { steps: 4 }); // about 4.4 units down
        await p.mouse.up();
        await p.waitForFunction(() => /^missed [1-9]/.test(document.querySelector('[data-figure=missed]').textContent),
          null, within);
        assert.match(await p.evaluate(() => location.hash), /&text=/, 'the edited world is in the link');
      } },
  ];
  const links = [];
  for (const [k, step] of steps.entries()) {
    await t.test(`step ${k + 1}: ${step.link}`, async () => {
      const link = `#v=1&mode=explore&${step.link}&tour=${k + 1}`;
      // The card names the step as the step's run starts: what is ready after it is that run's.
      await p.waitForFunction((n) => document.getElementById('tour-title').textContent.includes(`step ${n} of`), k + 1, within);
      await explorerReady(p);
      await hashIs(p, new RegExp('^' + link.replace(/[.&?]/g, '\\$&') + '$'));
      assert.match(await p.textContent('#tour-title'), new RegExp(`^The tour, step ${k + 1} of 6: `));
      assert.ok((await p.textContent('#tour-says')).length > 40, 'one sentence');
      assert.match(await p.textContent('#tour-try'), /^Try: /);
      assert.equal(await p.getAttribute('#tour-link', 'href'), link, 'the step\'s own link');
      assert.equal(await figure(p, 'step'), step.step);
      assert.equal(await p.getAttribute('#truth', 'aria-pressed'), step.truth);
      assert.equal(await p.getAttribute('#ask', 'aria-pressed'), String(Boolean(step.asking)));
      assert.equal(await p.getAttribute('body', 'data-editing'), step.editing ? '1' : '0');
      assert.ok(await p.isVisible('#tour'), 'the card is on the first screen');
      links.push([link, await digest(p)]);
      await step.tryIt();
      if (k + 1 < steps.length) await p.click('#tour-next');
    });
  }
  await t.test('each step\'s link opens the same view in a fresh page', async () => {
    const fresh = await browser.newPage(desktop);
    for (const [link, pixels] of links) {
      await fresh.goto('about:blank');
      await fresh.goto(`${origin}/${link}`);
      await explorerReady(fresh);
      assert.equal(await digest(fresh), pixels, link);
      assert.ok(await fresh.isVisible('#tour'), `${link}: the tour's card`);
    }
    await fresh.close();
  });
  await t.test('the last step ends the tour; a tour left is taken up where it was, after a reload too', async () => {
    assert.equal(await p.textContent('#tour-next'), 'end the tour');
    await p.click('#tour-next');
    assert.ok(await p.isHidden('#tour'));
    assert.equal(await p.textContent('#tour-button'), 'take the tour');
    assert.doesNotMatch(await p.evaluate(() => location.hash), /tour=/);
    await p.click('#tour-button');
    await hashIs(p, /&tour=1$/);
    await p.click('#tour-next');
    await p.click('#tour-next');
    await hashIs(p, /&tour=3$/);
    await p.click('#tour-leave');
    assert.ok(await p.isHidden('#tour'));
    await hashIs(p, /^#v=1&mode=explore&world=demo&eye=11,57&step=0&truth=1$/);
    await p.goto(`${origin}/`);
    await framesAfter(p, 0);
    assert.equal(await p.textContent('#tour-button'), 'resume the tour (step 3 of 6)');
    await p.click('#tour-button');
    await hashIs(p, /&step=0&truth=1&tour=3$/);
    await p.click('#tour-back');
    await hashIs(p, /&tour=2$/);
    await p.click('#mode-play'); // trimaze itself has no tour: it waits
    await framesAfter(p, 0);
    assert.equal(await p.textContent('#tour-button'), 'resume the tour (step 2 of 6)');
  });
  await t.test('by the keyboard: Tab to the tour, Enter, and the focus stays in it', async () => {
    await p.goto('about:blank');
    await p.goto(`${origin}/`);
    await framesAfter(p, 0);
    await p.evaluate(() => localStorage.clear());
    await p.reload();
    await framesAfter(p, 0);
    await p.focus('#help-button');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'tour-button');
    await p.keyboard.press('Enter');
    await hashIs(p, /&tour=1$/);
    await p.waitForFunction(() => document.activeElement.id === 'tour-title', null, within);
    await p.keyboard.press('Tab'); // past the back button, disabled at the first step
    assert.equal(await p.evaluate(() => document.activeElement.id), 'tour-next');
    await p.keyboard.press('Enter');
    await hashIs(p, /&tour=2$/);
    await explorerReady(p);
    assert.equal(await p.evaluate(() => document.activeElement.id), 'tour-next', 'the focus stays on the button');
    await p.keyboard.press('Enter');
    await hashIs(p, /&tour=3$/);
  });
  await p.close();
  await t.test('by touch on a phone', async () => {
    const touch = await browser.newPage(phone);
    await touch.goto(`${origin}/`);
    await framesAfter(touch, 0);
    await touch.tap('#tour-button');
    await hashIs(touch, /&tour=1$/);
    await touch.tap('#tour-next');
    await hashIs(touch, /&tour=2$/);
    await explorerReady(touch);
    assert.equal(await figure(touch, 'missed'), 'missed 4');
    await touch.tap('#tour-leave');
    assert.ok(await touch.isHidden('#tour'));
    await touch.close();
  });
});

test('the explorer opens on a miss: from the bare address, the demo from (11, 57)', async () => {
  const p = await browser.newPage(desktop);
  for (const open of [async () => p.goto(`${origin}/#mode=explore`),
    async () => { await p.goto(`${origin}/`); await framesAfter(p, 0); await p.click('#mode-explore'); }]) {
    await p.goto('about:blank');
    await open();
    await explorerReady(p);
    assert.equal(await figure(p, 'eye'), 'eye (11, 57)');
    assert.equal(await figure(p, 'missed'), 'missed 4');
    assert.equal(await p.isDisabled('#next-miss'), false, '"next miss" has a miss to go to');
    assert.equal(await p.$$eval('#miss-marks span', (marks) => marks.length), 4, 'the calls where the path to each miss breaks, ticked');
    await p.click('#next-miss');
    await p.waitForFunction(() => /never fills it \(missed\)\.$/.test(document.getElementById('narration').textContent),
      null, within);
  }
  await p.close();
});

test('the picker lists the gallery\'s misses, each at its eye, each a miss on the page', async () => {
  const p = await browser.newPage(desktop);
  await p.goto(`${origin}/#mode=explore&world=example`);
  await explorerReady(p);
  const options = await p.$$eval('#world option[value^="miss:"]', (list) => list.map((o) => [o.value, o.textContent]));
  const gallery = readdirSync(join(worlds, 'gallery')).sort();
  assert.deepEqual(options.map(([value]) => value.slice(5) + '-miss').sort(), gallery, 'one entry a world of the gallery');
  for (const [value, label] of options) {
    const folder = join(worlds, 'gallery', value.slice(5) + '-miss');
    // The eye of the world the gallery's was shrunk from (shrink may move the eye of the world it makes).
    const [, x, y] = label.match(/: a miss from \(([-0-9.]+), ([-0-9.]+)\)$/) || [];
    assert.ok(x !== undefined, label);
    const eye = `${x},${y}`;
    await p.goto('about:blank');
    await p.goto(`${origin}/#mode=play&world=example`);
    await framesAfter(p, 0);
    await p.selectOption('#world', value); // from trimaze itself: the explorer shows the miss
    await hashIs(p, new RegExp(`^#v=1&mode=explore&.*&eye=${eye}&truth=1$`));
    await explorerReady(p);
    assert.equal(await p.inputValue('#world'), value, 'the picker says which');
    assert.match(await figure(p, 'missed'), /^missed [1-9]/, `${label}: the designed sweep misses`);
    assert.equal(await p.isDisabled('#next-miss'), false);
    // Shrunk as the gallery is made, the world shown is the gallery's world.
    const shown = await saveDownload(p, '#download', value.slice(5) + '.txt');
    execFileSync(tool, ['shrink', shown, '--eye', eye, '-o', shown + '.shrunk']);
    assert.ok(readFileSync(shown + '.shrunk').equals(readFileSync(join(folder, 'world.txt'))),
      `${label}: shrunk, the world is ${folder}/world.txt`);
  }
  await p.close();
});

// A file of one's own that cannot be read.
const broken = { name: 'broken.txt', mimeType: 'text/plain', buffer: Buffer.from('10,40\n50,40\nten,80\n') };

test('a broken file never strands the page: the panel clears, the file and line are named, and back goes back', async (t) => {
  const p = await browser.newPage(desktop);
  await t.test('in the explorer', async () => {
    await p.goto(`${origin}/#mode=explore&world=demo&eye=28.1,60.1&step=3&truth=1`);
    await explorerReady(p);
    const good = await p.evaluate(() => location.hash);
    const pixels = await digest(p);
    await p.click('#tree-button');
    await p.waitForFunction(() => document.querySelectorAll('#tree li').length > 0, null, within);
    await p.setInputFiles('#file', broken);
    await p.waitForFunction(() => document.body.dataset.state === 'failed', null, within);
    assert.match(await p.textContent('#error'), /^broken\.txt:3: expected a vertex "x,y", found "ten,80"/);
    assert.equal(await p.textContent('#stopped-what'), 'The explorer could not open broken.txt.');
    assert.doesNotMatch(await p.textContent('#stopped') + await p.textContent('#error'), /status/);
    const left = await p.evaluate(() => ['#figures button', '#tree li', '#legend .swatch', '#miss-marks span']
      .map((s) => document.querySelectorAll(s).length).concat(document.getElementById('narration').textContent.length));
    assert.deepEqual(left, [0, 0, 0, 0, 0], 'figures, tree, legend, ticks and narration are gone');
    assert.equal(await p.textContent('#restart'), 'back to the last world');
    await p.click('#restart');
    await explorerReady(p);
    await hashIs(p, new RegExp('^' + good.replace(/[.&]/g, '\\$&') + '$'));
    assert.equal(await digest(p), pixels, 'the last world, as it was shown');
    await p.setInputFiles('#file', broken);
    await p.waitForFunction(() => document.body.dataset.state === 'failed', null, within);
    await p.click('#reset'); // the world as it was loaded: the last that could be
    await explorerReady(p);
    await hashIs(p, /world=demo&eye=11,57$/);
  });
  await t.test('in trimaze itself', async () => {
    await p.goto('about:blank');
    await p.goto(`${origin}/?world=example`);
    await framesAfter(p, 0);
    await p.setInputFiles('#file', broken);
    await p.waitForFunction(() => document.body.dataset.status === '1', null, within);
    assert.match(await p.textContent('#error'), /broken\.txt:3: expected a vertex/);
    assert.equal(await p.textContent('#stopped-what'), 'trimaze could not open broken.txt.');
    await p.click('#restart');
    await framesAfter(p, 0);
    await hashIs(p, /^#v=1&mode=play&world=example$/);
    assert.equal(await p.inputValue('#world'), 'bundled:example');
  });
  await t.test('with no world before it, the demo', async () => {
    const code = deflateRawSync(Buffer.from('1,1\noops\n')).toString('base64url');
    await p.goto('about:blank');
    await p.goto(`${origin}/#mode=explore&text=${code}`);
    await p.waitForFunction(() => document.body.dataset.state === 'failed', null, within);
    assert.equal(await p.textContent('#restart'), 'open the demo');
    await p.click('#restart');
    await explorerReady(p);
    assert.equal(await figure(p, 'eye'), 'eye (11, 57)');
  });
  await p.close();
});

// The element that has the focus, and the outline it shows.
const focused = (p) => p.evaluate(() => {
  const e = document.activeElement;
  const style = getComputedStyle(e);
  return { what: e === document.body ? 'body' : e.id || e.tagName.toLowerCase() + (e.dataset.key ? '[' + e.dataset.key + ']' : '') +
    (e.textContent ? ' ' + e.textContent.trim().slice(0, 20) : ''),
  outline: style.outlineStyle, width: parseFloat(style.outlineWidth), colour: style.outlineColor };
});
// The contrast of two "rgb(r, g, b)" colours, as WCAG reckons it.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/[\d.]+/g).slice(0, 3).map((v) => {
      const c = Number(v) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}
// The colour behind the element's ring: the first ancestor's background that is not transparent.
const behind = (p) => p.evaluate(() => {
  for (let e = document.activeElement.parentElement; e; e = e.parentElement) {
    const c = getComputedStyle(e).backgroundColor;
    if (!/rgba\(.*, 0\)$/.test(c) && c !== 'transparent') return c;
  }
  return 'rgb(255, 255, 255)';
});

test('the keyboard: Tab and Shift+Tab leave the map in both modes, the map takes keys only when focused, every ring shows', async (t) => {
  for (const [mode, link] of [['play', '/?world=example'], ['explore', '/#mode=explore&world=example']]) {
    await t.test(mode, async () => {
      const p = await browser.newPage(desktop);
      await p.goto(origin + link);
      await framesAfter(p, 0);
      if (mode === 'explore') await explorerReady(p);
      await p.waitForFunction(() => document.activeElement.id === 'screen', null, within);
      const ring = await focused(p);
      assert.ok(ring.outline !== 'none' && ring.width >= 2 && contrast(ring.colour, await behind(p)) >= 3,
        `the focused map shows a ring: ${JSON.stringify(ring)}`);
      const shown = await frames(p);
      await p.keyboard.press('Tab');
      assert.notEqual(await p.evaluate(() => document.activeElement.id), 'screen', 'Tab leaves the map');
      await p.keyboard.press('Shift+Tab');
      assert.equal(await p.evaluate(() => document.activeElement.id), 'screen', 'Shift+Tab comes back to it');
      await p.keyboard.press('Shift+Tab');
      assert.notEqual(await p.evaluate(() => document.activeElement.id), 'screen', 'Shift+Tab leaves it too');
      await p.keyboard.press('6'); // not on the map: not the map's key
      await p.waitForTimeout(300);
      assert.equal(await frames(p), shown, 'nothing drawn for Tab, or for a key with the focus elsewhere');
      await p.keyboard.press('Tab');
      await p.keyboard.press('6');
      await framesAfter(p, shown);
      if (mode === 'explore') assert.equal(await figure(p, 'eye'), 'eye (17, 55)', 'on the map again, 6 moves the eye');
      // Round the page: every control reached shows a ring of 3:1 or more against what lies behind it.
      const seen = new Set();
      for (let k = 0; k < 80; k++) {
        await p.keyboard.press('Tab');
        const now = await focused(p);
        if (now.what === 'screen' && seen.size) break;
        if (now.what === 'body') continue; // past the last control, on the way round to the first
        seen.add(now.what);
        const against = await behind(p);
        assert.ok(now.outline !== 'none' && now.width >= 2, `${now.what}: a ring (${now.outline} ${now.width}px)`);
        assert.ok(contrast(now.colour, against) >= 3, `${now.what}: its ring ${now.colour} on ${against}`);
      }
      assert.ok(seen.size > (mode === 'explore' ? 20 : 8), `Tab reaches every control (${[...seen].join(', ')})`);
      // The help by the keyboard: in on Enter, out on Escape, the focus back on its button.
      await p.focus('#help-button');
      await p.keyboard.press('Enter');
      await p.waitForFunction(() => document.activeElement.id === 'help-close', null, within);
      assert.ok(await p.isVisible('#help'));
      await p.keyboard.press('Escape');
      await p.waitForFunction(() => document.getElementById('help').hidden &&
        document.activeElement.id === 'help-button', null, within);
      await p.close();
    });
  }
});

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

test('axe-core finds nothing serious in either mode, on a desktop and on a phone', async () => {
  const views = [['trimaze', '/?world=demo'], ['explore, the tour shown', '/#mode=explore&world=demo&eye=11,57&step=8&truth=1&tour=4']];
  for (const [size, options] of [['1280x800', desktop], ['390x844', phone]]) {
    for (const [what, link] of views) {
      const p = await browser.newPage(options);
      await p.goto(origin + link);
      await framesAfter(p, 0);
      await p.addScriptTag({ content: axeSource });
      // Every rule, the experimental ones (a name that does not match its text) among them.
      const found = await p.evaluate(async () => {
        const rules = Object.fromEntries(axe.getRules().map((rule) => [rule.ruleId, { enabled: true }]));
        const result = await axe.run(document, { rules });
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
          .map((v) => `${v.impact} ${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(found, [], `${what} at ${size}`);
      await p.close();
    }
  }
});

test('the pad\'s names are its words, and the narration speaks for the map as the steps go', async () => {
  const p = await browser.newPage(desktop);
  await p.goto(`${origin}/?world=demo`);
  await framesAfter(p, 0);
  for (const words of ['up (8)', 'left (4)', 'down (2)', 'right (6)'])
    assert.equal(await p.getByRole('button', { name: words, exact: true }).count(), 1, words);
  await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57&step=3`);
  await explorerReady(p);
  assert.equal(await p.getAttribute('#screen', 'aria-describedby'), 'narration');
  assert.equal(await p.getAttribute('#narration', 'aria-live'), 'polite');
  const before = await p.textContent('#narration');
  await p.click('#steps [data-key="n"]');
  await figureIs(p, 'step', 'step 4 of 101');
  assert.notEqual(await p.textContent('#narration'), before, 'the narration follows the step');
  await p.click('#mode-play');
  await p.waitForFunction(() => document.body.dataset.mode === 'play', null, within);
  assert.equal(await p.getAttribute('#screen', 'aria-describedby'), 'play-about');
  await p.close();
});

test('on a phone the answer, the narration and the figures come right under the map, the steps under them', async () => {
  const p = await browser.newPage(phone);
  await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57&truth=1`);
  await explorerReady(p);
  await p.tap('#ask');
  const pink = await pagePoint(p, 38.5, 80);
  await p.touchscreen.tap(pink.x, pink.y);
  await p.waitForFunction(() => /call \d+/.test(document.getElementById('why').textContent), null, within);
  const order = ['#screen', '#why', '#narration', '#figures', '#steps'];
  const boxes = await Promise.all(order.map((s) => boxOf(p, s)));
  for (let k = 1; k < order.length; k++)
    assert.ok(boxes[k].top >= boxes[k - 1].bottom - 1, `${order[k]} (top ${boxes[k].top}) under ${order[k - 1]} (bottom ${boxes[k - 1].bottom})`);
  assert.ok(boxes[1].top - boxes[0].bottom < 120, `the answer right under the map (${boxes[1].top - boxes[0].bottom} px below it)`);
  assert.ok(boxes[1].bottom <= 844, `the answer on the first screen (bottom at ${boxes[1].bottom})`);
  // The help tells of touches here, of keys on a desktop.
  await p.tap('#help-button');
  await p.waitForFunction(() => !document.getElementById('help').hidden, null, within);
  assert.ok(await p.isVisible('#help-touch') && await p.isHidden('#help-keys'), 'touches, not keys');
  assert.match(await p.textContent('#help-touch'), /a tap or a drag on the map/);
  const wide = await browser.newPage(desktop);
  await wide.goto(`${origin}/#mode=explore&world=demo`);
  await explorerReady(wide);
  await wide.click('#help-button');
  await wide.waitForFunction(() => !document.getElementById('help').hidden, null, within);
  assert.ok(await wide.isHidden('#help-touch') && await wide.isVisible('#help-keys'), 'keys, with a mouse');
  await wide.keyboard.press('Escape');
  await wide.waitForFunction(() => document.getElementById('help').hidden, null, within);
  await wide.close();
  await p.close();
});

test('the legend shows what the picture shows, the rest under "all colours"; the tree grows and follows the call', async () => {
  const p = await browser.newPage({ viewport: { width: 1920, height: 1080 } });
  await p.goto(`${origin}/#mode=explore&world=demo&eye=11,57`);
  await explorerReady(p);
  const now = () => p.textContent('#legend-now');
  assert.match(await now(), /walls of the map/);
  assert.doesNotMatch(await now(), /missed: seen by the eye|the edge the current call looks at|only the sound sweep/);
  await p.click('#legend-rest summary');
  assert.ok(await p.isVisible('text=the edge the current call looks at'), 'folded, not gone');
  await p.click('#truth');
  await p.waitForFunction(() => /missed: seen by the eye/.test(document.getElementById('legend-now').textContent), null, within);
  await p.click('#steps [data-key="s"]');
  await p.waitForFunction(() => /the edge the current call looks at/.test(document.getElementById('legend-now').textContent),
    null, within);
  assert.equal(await p.getAttribute('#legend', 'data-entries'),
    String(await p.$$eval('#legend .swatch', (s) => s.length)), 'every colour is in the legend, shown or folded');
  for (const [group, name] of [['#steps', 'steps'], ['#views', 'layers'], ['#share', 'share'], ['#editor', 'edit']])
    assert.equal(await p.getByRole('group', { name, exact: true }).evaluate((e) => '#' + e.id), group);
  // The tree: as tall as the panel leaves room for, the current call in sight.
  await p.click('#tree-button');
  await p.waitForFunction(() => document.querySelectorAll('#tree li').length === 101, null, within);
  await p.fill('#timeline', '90');
  await p.waitForFunction(() => document.querySelector('#tree li.current')?.dataset.call === '90', null, within);
  const [tree, line] = [await boxOf(p, '#tree'), await boxOf(p, '#tree li.current > span')];
  assert.ok(tree.height > 400, `the tree grows with the room (${tree.height} px)`);
  assert.ok(line.top >= tree.top && line.bottom <= tree.bottom, `call 90 in sight (${line.top} in ${tree.top}..${tree.bottom})`);
  await p.close();
});

test.after(async () => {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
});
