// The page's own work per key, from Chromium's sampling profiler, against
// the bare page's (floor.html, two pixels a key), in one run: the time the
// profiler finds in the page's scripts, its wasm, the browser calls they
// make (putImageData) and their garbage collection while KEYS keys are
// pressed, divided by KEYS; every page in turn, ROUNDS times over, and the
// rounds' median kept. The browser's own event handling and painting
// are left out of both. Keys are pressed a fixed time apart, so that no
// script of the harness runs in the page while it is profiled. Made for
// make web-profile's build, whose wasm keeps its functions' names: where
// the page's time goes is listed by function.
// Usage (from web/test, whose packages it uses): node work.mjs SITE_DIR FLOOR_HTML [KEYS] [ROUNDS]
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { serveFiles, chromiumPath } from '../../web/test/harness.mjs';

const { chromium } = createRequire(join(process.cwd(), 'package.json'))('playwright-core');

const [site, floor, count, repeats] = process.argv.slice(2);
const presses = Number(count || 300);
const rounds = Number(repeats || 5); // a round alone swings by a fifth either way
const gapMs = 20; // between presses: far longer than any key's work
const { server, origin } = await serveFiles((path) =>
  path === '/floor.html' ? floor : join(site, path === '/' ? 'index.html' : path));
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: ['--disable-gpu'] });
const page = await browser.newPage({ viewport: { width: 1280, height: 800 } });
const profiler = await page.context().newCDPSession(page);

// What a profile node's time counts as.
function kindOf(frame) {
  const { functionName: name, url } = frame;
  if (name === '(idle)' || name === '(program)' || name === '(root)') return null; // not the page's
  if (name === '(garbage collector)') return 'garbage collection';
  if (url.startsWith('wasm://') || url.endsWith('.wasm')) return 'wasm';
  if (url.endsWith('/trimaze.js')) return 'glue';
  if (!url) return 'browser calls';
  return 'page scripts';
}

// Milliseconds per node of a profile: each sample until the next.
function selfTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const times = new Map();
  for (let k = 0; k + 1 < profile.samples.length; k++) {
    const node = byId.get(profile.samples[k]);
    times.set(node, (times.get(node) || 0) + profile.timeDeltas[k + 1] / 1000);
  }
  return times;
}

function demangled(names) {
  try {
    return execFileSync('c++filt', { input: names.join('\n') }).toString().split('\n');
  } catch {
    return names;
  }
}

async function profileKeys(url, keys) {
  await page.goto(url);
  await page.waitForFunction(() => Number(document.body.dataset.frames) > 0, null, { timeout: 20000 });
  await page.focus('canvas');
  const framesBefore = await page.evaluate(() => Number(document.body.dataset.frames));
  await profiler.send('Profiler.enable');
  await profiler.send('Profiler.setSamplingInterval', { interval: 50 });
  await profiler.send('Profiler.start');
  for (let k = 0; k < presses; k++) {
    await page.keyboard.press(keys[k % keys.length]);
    await sleep(gapMs);
  }
  const { profile } = await profiler.send('Profiler.stop');
  await profiler.send('Profiler.disable');
  const frames = (await page.evaluate(() => Number(document.body.dataset.frames))) - framesBefore;
  if (frames !== presses) throw new Error(`${url}: ${presses} keys drew ${frames} frames`);
  const byKind = {};
  const byFunction = new Map();
  for (const [node, ms] of selfTimes(profile)) {
    const kind = kindOf(node.callFrame);
    if (!kind) continue;
    byKind[kind] = (byKind[kind] || 0) + ms;
    const { functionName, url, lineNumber } = node.callFrame;
    const name = functionName || `(anonymous, ${url.split('/').pop()}:${lineNumber + 1})`;
    byFunction.set(name, (byFunction.get(name) || 0) + ms);
  }
  const total = Object.values(byKind).reduce((a, b) => a + b, 0);
  return { perKey: total / presses, byKind, byFunction };
}

const rows = [['floor (two pixels a key)', `${origin}/floor.html`, ['6', '4']]];
for (const world of ['example', 'demo', 'room']) rows.push([world, `${origin}/index.html?world=${world}`, ['6', '2', '4', '8']]);
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
// Every row once per round, the floor first, so that each world is held
// against a floor measured beside it; the figures are the rounds' medians.
const runs = rows.map(() => []);
for (let round = 0; round < rounds; round++)
  for (const [k, [, url, keys]] of rows.entries()) runs[k].push(await profileKeys(url, keys));
const floorPerKey = median(runs[0].map((w) => w.perKey));
for (const [k, [name]] of rows.entries()) {
  const perKey = median(runs[k].map((w) => w.perKey));
  const ratios = runs[k].map((w, round) => w.perKey / runs[0][round].perKey);
  const sum = (pick) => {
    const total = new Map();
    for (const w of runs[k]) for (const [what, ms] of pick(w)) total.set(what, (total.get(what) || 0) + ms / rounds);
    return [...total].sort((a, b) => b[1] - a[1]);
  };
  const kinds = sum((w) => Object.entries(w.byKind)).map(([kind, ms]) => `${kind} ${(ms / presses).toFixed(3)}`).join(', ');
  console.log(`${name.padEnd(26)} own work per key: ${perKey.toFixed(3)} ms, ${(perKey / floorPerKey).toFixed(2)} x the floor's` +
    ` (rounds ${Math.min(...ratios).toFixed(2)}-${Math.max(...ratios).toFixed(2)} x; ${kinds})`);
  const top = sum((w) => w.byFunction).slice(0, 8);
  const names = demangled(top.map(([f]) => f.replace(/^\$/, '')));
  top.forEach(([, ms], j) => console.log(`    ${(ms / presses).toFixed(3)} ms  ${names[j]}`));
}
await browser.close();
server.close();
