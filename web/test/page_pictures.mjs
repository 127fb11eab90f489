// The README's pictures of the page: the explorer at 1280 x 800 and on a
// phone, taken in Chromium from the browser build.
// Usage: node page_pictures.mjs SITE_DIR OUT_DIR
import { chromium } from 'playwright-core';
import { join } from 'node:path';
import { serveFiles, chromiumPath } from './harness.mjs';

const [site, out] = process.argv.slice(2);
if (!site || !out) throw new Error('usage: node page_pictures.mjs SITE_DIR OUT_DIR');
const { server, origin } = await serveFiles((path) => join(site, path === '/' ? 'index.html' : path));
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: ['--disable-gpu'] });
const view = '/#mode=explore&world=demo&eye=11,57&step=30&truth=1';
for (const [name, width, height, phone] of [['explore-page.png', 1280, 800, false], ['explore-phone.png', 390, 844, true]]) {
  const page = await browser.newPage({ viewport: { width, height }, hasTouch: phone, isMobile: phone });
  await page.goto(origin + view);
  await page.waitForFunction(() => Number(document.body.dataset.frames) > 0 && document.body.dataset.edits, null,
    { timeout: 20000 });
  await page.evaluate(() => { document.getElementById('link').value = 'the link to this view'; });
  await page.screenshot({ path: join(out, name) });
  await page.close();
  console.log(`wrote ${join(out, name)}`);
}
await browser.close();
server.close();
