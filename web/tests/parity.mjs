// The browser build against the desktop build: the same scripts of the headless app played in
// both, on the virtual clock, and every dump compared: the same tree, every box and every
// control's touch area within 1 px, the same texts. The test page's stage keeps the headless
// app's pixel ratio (1) unless a script sets one, so that the touch areas are comparable. At each shot of the scripts both pictures go to OUT (native-NAME.png and
// web-NAME.png); with --docs DIR, each pair also goes side by side (desktop left, browser right)
// into DIR/NAME.png.
//   node web/tests/parity.mjs NATIVE_APP SITE OUT [--docs DIR]
import {spawn} from 'child_process';
import fs from 'fs';
import path from 'path';
import {browserPage, launch} from './browser.mjs';
import {serve} from './serve.mjs';

const [nativeApp, site, out] = process.argv.slice(2);
const docsAt = process.argv.indexOf('--docs');
const docs = docsAt > 0 ? process.argv[docsAt + 1] : null;
if (!nativeApp || !site || !out) {
  console.error('usage: node web/tests/parity.mjs NATIVE_APP SITE OUT');
  process.exit(2);
}
fs.mkdirSync(out, {recursive: true});
if (docs) fs.mkdirSync(docs, {recursive: true});

// The scripts of the documentation's screenshots: every screen and every exercise kind.
const only = process.env.PARITY_ONLY;
const cases = [
  ['navigation-portrait', '1080x1920', 1],
  ['navigation-landscape', '1920x1080', 1],
  ['activity-portrait', '1080x1920', 3],
  ['typed-gaps-portrait', '1080x1920', 16],
  ['list-gaps-portrait', '1080x1920', 2],
  ['accent-bar-portrait', '1080x1920', 5],
  ...['multiple-choice', 'pick-one', 'superfluous-word', 'strike-wrong-words', 'capitals'].map(
      (k) => [`${k}-portrait`, '1080x1920', 5]),
  ...['matching', 'insert-in-sentence', 'sentence-order', 'ordered-insertion'].map(
      (k) => [`${k}-portrait`, '1080x1920', 4]),
  ['focus-ring-portrait', '1080x1920', 2],
  // A phone taller than 16:9 at three pixels a CSS pixel: the touch areas grow to a finger.
  ['tall-phone-1170x2532', '1170x2532', 4],
];

// The script cut at each screenshot: every piece ends with a dump.
function pieces(file) {
  const lines = fs.readFileSync(file, 'utf8').split('\n');
  const result = [];
  let current = [];
  for (const line of lines) {
    const m = line.match(/^shot\s+(\S+)/);
    if (m) {
      const shot = path.basename(m[1], '.png');
      result.push({commands: current.concat('dump -'), shot,
                   native: current.concat(`shot ${path.resolve(out, 'native-' + shot + '.png')}`, 'dump -')});
      current = [];
    } else if (line.trim() && !line.startsWith('#')) {
      current.push(line);
    }
  }
  result.push({commands: current.concat('dump -'), shot: null, native: current.concat('dump -')});
  return result;
}

function runNative(size, seed, script) {
  return new Promise((resolve, reject) => {
    const app = spawn(nativeApp, ['--headless', '--size', size, '--seed', String(seed), '--script', '-'],
                      {stdio: ['pipe', 'pipe', 'ignore']});
    let text = '';
    app.stdout.on('data', (d) => (text += d));
    app.on('error', reject);
    app.on('close', () => resolve(text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l))));
    app.stdin.end(script);
  });
}

// Differences between two trees, as lines naming the node's path.
function compare(a, b, where, diffs, stats) {
  stats.nodes++;
  const label = `${where}/${a.class}${a.name ? ':' + a.name : ''}`;
  if (a.class !== b.class || a.name !== b.name) {
    diffs.push(`${label}: ${b.class}:${b.name} in the browser`);
    return;
  }
  if (a.visible !== b.visible) diffs.push(`${label}: visible ${a.visible} / ${b.visible}`);
  if (process.env.PARITY_VERBOSE && a.children && b.children && a.children.length !== b.children.length)
    diffs.push(`${label}: children ${a.children.map((c) => c.class + ":" + c.name + "@" + c.y + "+" + c.h).join(",")} / ${b.children.map((c) => c.class + ":" + c.name + "@" + c.y + "+" + c.h).join(",")}`);
  for (const k of ['x', 'y', 'w', 'h'])
    if (Math.abs(a[k] - b[k]) > 1) diffs.push(`${label}: ${k} ${a[k]} / ${b[k]}`);
  if (!a.touch !== !b.touch) diffs.push(`${label}: touch ${JSON.stringify(a.touch)} / ${JSON.stringify(b.touch)}`);
  else if (a.touch)
    for (const k of ['x', 'y', 'w', 'h'])
      if (Math.abs(a.touch[k] - b.touch[k]) > 1) diffs.push(`${label}: touch ${k} ${a.touch[k]} / ${b.touch[k]}`);
  if ((a.text ?? null) !== (b.text ?? null)) diffs.push(`${label}: text ${JSON.stringify(a.text)} / ${JSON.stringify(b.text)}`);
  const ca = a.children || [], cb = b.children || [];
  if (ca.length !== cb.length) {
    diffs.push(`${label}: ${ca.length} children / ${cb.length}`);
    return;
  }
  for (let i = 0; i < ca.length; i++) compare(ca[i], cb[i], label, diffs, stats);
}

const server = await serve(site);
const browser = await launch();
let failed = 0;
const summary = [];
for (const [name, size, seed] of cases) {
  if (only && name !== only) continue;
  const file = `docs/shots/${name}.txt`;
  const parts = pieces(file);
  const native = await runNative(size, seed, parts.map((p) => p.native.join('\n')).join('\n') + '\n');
  const page = await browserPage(browser, server, size, seed);
  let nodes = 0, diffs = [];
  for (let i = 0; i < parts.length; i++) {
    const text = await page.evaluate((t) => window.grammatica.script(t), parts[i].commands.join('\n') + '\n');
    const dumps = text.split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
    if (text.includes('#error')) diffs.push(`piece ${i}: ${text.slice(text.indexOf('#error'))}`);
    const web = dumps[dumps.length - 1];
    if (parts[i].shot) await page.screenshot({path: path.join(out, `web-${parts[i].shot}.png`)});
    if (!web || !native[i]) {
      diffs.push(`piece ${i}: no dump`);
      continue;
    }
    const stats = {nodes: 0};
    compare(native[i].tree, web.tree, '', diffs, stats);
    nodes += stats.nodes;
  }
  await page.close();
  const line = `${name}: ${nodes} nodes, ${diffs.length} differences`;
  summary.push(line);
  if (diffs.length) {
    failed++;
    console.log(line);
    for (const d of diffs.slice(0, 12)) console.log('  ' + d);
    if (diffs.length > 12) console.log(`  ... ${diffs.length - 12} more`);
  }
}
// The pairs side by side, each half its size.
if (docs) {
  const page = await browser.newPage();
  for (const f of fs.readdirSync(out).filter((f) => f.startsWith('web-'))) {
    const name = f.slice(4, -4), nativeShot = path.join(out, `native-${name}.png`);
    if (!fs.existsSync(nativeShot)) continue;
    const img = (p) => 'data:image/png;base64,' + fs.readFileSync(p).toString('base64');
    await page.setContent(`<body style="margin:0;background:#888"><div style="display:flex;gap:4px">
      <img id="a" src="${img(nativeShot)}"><img id="b" src="${img(path.join(out, f))}"></div></body>`);
    const size = await page.evaluate(async () => {
      const a = document.getElementById('a'), b = document.getElementById('b');
      await Promise.all([a.decode(), b.decode()]);
      // The share of pixels that differ by more than an eighth of the range in a channel.
      const pixels = (img) => {
        const c = document.createElement('canvas');
        c.width = img.naturalWidth;
        c.height = img.naturalHeight;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        return g.getImageData(0, 0, c.width, c.height).data;
      };
      const pa = pixels(a), pb = pixels(b);
      let differ = 0;
      const n = Math.min(pa.length, pb.length) / 4;
      for (let i = 0; i < n; i++)
        if (Math.abs(pa[4 * i] - pb[4 * i]) > 32 || Math.abs(pa[4 * i + 1] - pb[4 * i + 1]) > 32 ||
            Math.abs(pa[4 * i + 2] - pb[4 * i + 2]) > 32)
          differ++;
      for (const i of [a, b]) i.style.width = i.naturalWidth / 2 + 'px';
      return {w: a.naturalWidth + 4, h: a.naturalHeight / 2, differ: differ / n};
    });
    console.log(`${name}: ${(100 * size.differ).toFixed(2)} % of pixels differ`);
    await page.setViewport({width: Math.ceil(size.w), height: Math.ceil(size.h), deviceScaleFactor: 1});
    await page.screenshot({path: path.join(docs, `${name}.png`)});
  }
  await page.close();
}
await browser.close();
server.close();
console.log('== parity');
console.log(summary.join('\n'));
process.exit(failed ? 1 : 0);
