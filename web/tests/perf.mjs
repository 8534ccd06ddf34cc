// Figures of the browser build measured in headless Chromium at a phone's viewport (1080x1920
// stage, three device pixels per CSS pixel): the download (gzip-compressed, as a server sends
// it), the time from the page's start to the first picture of the theme menu, the main thread's
// cost of each frame while the longest rule list glides, and the page's memory.
//   node web/tests/perf.mjs TEST-SITE (the site's own files are the ones measured for the download)
import fs from 'fs';
import path from 'path';
import zlib from 'zlib';
import {browserPage, launch} from './browser.mjs';
import {serve} from './serve.mjs';

const site = process.argv[2] || 'build/web/test-site';
let raw = 0, packed = 0;
for (const f of fs.readdirSync(site)) {
  if (f.startsWith('test.')) continue; // the test page is no part of the site
  const data = fs.readFileSync(path.join(site, f));
  raw += data.length;
  packed += zlib.gzipSync(data, {level: 9}).length;
}
const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
console.log(`download: ${mb(packed)} compressed (${mb(raw)} as stored)`);

const server = await serve(site);
const browser = await launch();
const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor(s.length / 2)] ?? 0; };
const p99 = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * 0.99))] ?? 0; };
const starts = [];
for (let run = 0; run < 3; run++) {
  const page = await browserPage(browser, server, '1080x1920', 1, {page: 'live', query: '&measure'});
  // The menu's first picture: the first frame of more than a few nodes (the wait shows none).
  await page.waitForFunction(() => (Module.frames || []).some((f) => f.nodes > 20), {timeout: 30000, polling: 50});
  const t = await page.evaluate(() => {
    const nav = performance.getEntriesByType('navigation')[0];
    return Module.frames.find((f) => f.nodes > 20).at - (nav ? nav.startTime : 0);
  });
  starts.push(t);
  if (run === 0) {
    const first = await page.evaluate(() => Module.frames.find((f) => f.nodes > 20).cost);
    console.log(`the menu's first frame: drawn in ${first.toFixed(0)} ms (artwork recorded, text shaped, the drawing's shaders made)`);
  }
  if (run < 2) {
    await page.close();
    continue;
  }
  // The longest list (theme 3), flicked up and left to glide, bounce and settle.
  const tapAt = async (name) => {
    const n = await page.evaluate((nm) => {
      const find = (x) => (x.name === nm ? x : (x.children || []).map(find).find(Boolean));
      return find(window.grammatica.dump().tree);
    }, name);
    await page.touchscreen.tap((n.x + n.w / 2) / 3, (n.y + n.h / 2) / 3);
  };
  await tapAt('btnClosePsp');
  await new Promise((r) => setTimeout(r, 800));
  await tapAt('btnCategorie3');
  await new Promise((r) => setTimeout(r, 800));
  const before = await page.evaluate(() => Module.frames.length);
  for (let k = 0; k < 3; k++) {
    await page.touchscreen.touchStart(180, 560);
    for (let i = 1; i <= 6; i++) {
      await page.touchscreen.touchMove(180, 560 - i * 60);
      await new Promise((r) => setTimeout(r, 16));
    }
    await page.touchscreen.touchEnd();
    await new Promise((r) => setTimeout(r, 2500));
  }
  const costs = await page.evaluate((b) => Module.frames.slice(b).map((f) => f.cost), before);
  console.log(`gliding frames: ${costs.length}, main thread per frame: median ${median(costs).toFixed(2)} ms, p99 ${p99(costs).toFixed(2)} ms`);
  const m = await page.metrics();
  const wasm = await page.evaluate(() => ({app: Module.HEAP8.length, drawing: Module.CK.HEAPU8 ? Module.CK.HEAPU8.length : 0}));
  console.log(`memory: JS heap ${mb(m.JSHeapUsedSize)} used, the app's WebAssembly memory ${mb(wasm.app)}, CanvasKit's ${mb(wasm.drawing)}`);
  await page.close();
}
console.log(`start to the theme menu's first picture (one-second wait included): ${starts.map((t) => t.toFixed(0) + ' ms').join(', ')}`);
await browser.close();
server.close();
