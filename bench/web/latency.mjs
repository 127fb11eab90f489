// Key to drawn frame in headless Chromium, for the page on each bundled
// world and for a bare page that draws two pixels a key (the floor), in one
// run: the time from the key event the browser made to the moment the page
// says its frame is on the canvas, median of KEYS presses each.
// Usage (from web/test, whose packages it uses): node latency.mjs SITE_DIR FLOOR_HTML [KEYS]
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { serveFiles, chromiumPath } from '../../web/test/harness.mjs';

const { chromium } = createRequire(join(process.cwd(), 'package.json'))('playwright-core');

const [site, floor, count] = process.argv.slice(2);
const presses = Number(count || 200);
const { server, origin } = await serveFiles((path) =>
  path === '/floor.html' ? floor : join(site, path === '/' ? 'index.html' : path));

const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: ['--disable-gpu'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
// When the first frame is on the canvas, from the start of the navigation.
await page.addInitScript(() => {
  document.addEventListener('DOMContentLoaded', () => {
    const body = document.body;
    const seen = () => { if (Number(body.dataset.frames) > 0 && !window.firstFrameAt) window.firstFrameAt = performance.now(); };
    seen();
    new MutationObserver(seen).observe(body, { attributes: true, attributeFilter: ['data-frames'] });
  });
});

// Each key's time: from the event's own time stamp to the frame's mark.
async function measure(url, keys) {
  await page.goto(url);
  await page.waitForFunction(() => Number(document.body.dataset.frames) > 0, null, { timeout: 20000 });
  const firstFrame = await page.evaluate(() => window.firstFrameAt || performance.now());
  await page.evaluate(() => {
    window.keyTimes = [];
    window.frameTimes = [];
    document.addEventListener('keydown', (e) => window.keyTimes.push(e.timeStamp), true);
    new MutationObserver(() => window.frameTimes.push(performance.now()))
      .observe(document.body, { attributes: true, attributeFilter: ['data-frames'] });
  });
  await page.focus('canvas');
  for (let k = 0; k < presses; k++) {
    const before = await page.evaluate(() => Number(document.body.dataset.frames));
    await page.keyboard.press(keys[k % keys.length]);
    await page.waitForFunction((n) => Number(document.body.dataset.frames) > n, before);
  }
  const times = await page.evaluate(() => window.keyTimes.map((t, k) => window.frameTimes[k] - t));
  times.sort((a, b) => a - b);
  return { median: times[times.length >> 1], p90: times[Math.floor(times.length * 0.9)], firstFrame };
}

const rows = [['floor (two pixels a key)', `${origin}/floor.html`, ['6', '4']]];
for (const world of ['example', 'demo', 'room']) rows.push([world, `${origin}/index.html?world=${world}`, ['6', '2', '4', '8']]);
let floorMedian = 0;
for (const [name, url, keys] of rows) {
  const t = await measure(url, keys);
  if (!floorMedian) floorMedian = t.median;
  console.log(`${name.padEnd(26)} key to drawn frame: median ${t.median.toFixed(2)} ms, 90th ${t.p90.toFixed(2)} ms,` +
    ` ${(t.median / floorMedian).toFixed(2)} x the floor; first frame ${t.firstFrame.toFixed(0)} ms after navigation`);
}
await browser.close();
server.close();
