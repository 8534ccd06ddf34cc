// A smoke test of the live page with a phone's touch screen (Chromium's touch emulation): a tap
// closes the about popup and opens a theme, a finger drags the rule list, a finger drags a tile
// into its place, an answer is typed through the page's typing box, and the back gesture goes
// back screen by screen and leaves from the theme menu.
// Then the site's own page: its address turns on no test driver, its policy blocks nothing it
// uses, it installs and starts again offline.
//   node web/tests/touch.mjs TEST-SITE
import {blocked, browserPage, launch} from './browser.mjs';
import {serve} from './serve.mjs';

const site = process.argv[2] || 'build/web/test-site';
const server = await serve(site);
const browser = await launch();
let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
}

function nodes(tree, match, out = []) {
  if (tree.visible !== false && match(tree)) out.push(tree);
  for (const c of tree.children || []) if (c.visible !== false) nodes(c, match, out);
  return out;
}
const named = (d, name) => nodes(d.tree, (n) => n.name === name);
const showing = (d, text) => nodes(d.tree, (n) => typeof n.text === 'string' && n.text.includes(text));
const centre = (n) => [(n.x + n.w / 2) / 3, (n.y + n.h / 2) / 3];

const page = await browserPage(browser, server, '1080x1920', 1, {page: 'live'});
const dump = () => page.evaluate(() => window.grammatica.dump());
async function until(test, what, ms = 8000) {
  const end = Date.now() + ms;
  for (;;) {
    const d = await dump();
    if (test(d)) return d;
    if (Date.now() > end) {
      check(false, what);
      return d;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
}
async function tap(n) {
  const [x, y] = centre(n);
  await page.touchscreen.tap(x, y);
}
async function slide(from, to, steps = 12) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps);
    await new Promise((r) => setTimeout(r, 16));
  }
  await page.touchscreen.touchEnd();
}

let d = await until((x) => named(x, 'btnClosePsp').length > 0, 'the about popup shows');
// A booklet's button opens its page in a tab of its own.
const opened = browser.waitForTarget((t) => t.opener() === page.target(), {timeout: 8000}).then((t) => t, () => null);
await tap(named(d, 'livre1')[0]);
const tab = await opened;
check(tab !== null && /^https?:/.test(tab.url()), `a booklet opens in a new tab (${tab ? tab.url() : 'none'})`);
if (tab) {
  const p = await tab.page();
  if (p) await p.close();
}
await page.bringToFront();
d = await dump();
await tap(named(d, 'btnClosePsp')[0]);
d = await until((x) => named(x, 'btnClosePsp').length === 0, 'a tap closes the popup');
check(named(d, 'btnClosePsp').length === 0, 'a tap closes the popup');

await tap(named(d, 'btnCategorie1')[0]);
d = await until((x) => nodes(x.tree, (n) => n.class === 'ssMenu').length > 0, 'a tap opens the theme');
const rowBefore = named(d, '0')[0];
await slide([180, 520], [180, 180]);
d = await until((x) => named(x, '0').length === 0 || named(x, '0')[0].y < rowBefore.y - 100,
                'a finger drags the rule list');
check(named(d, '0').length === 0 || named(d, '0')[0].y < rowBefore.y - 100, 'a finger drags the rule list up');

// Sentence order (theme 5, S1): the first tile dragged to the end of the row. The list glides
// to a stop first.
await new Promise((r) => setTimeout(r, 2500));
d = await dump();
await tap(named(d, 'home')[0]);
d = await until((x) => named(x, 'btnCategorie5').length > 0, 'home leads to the theme menu');
await tap(named(d, 'btnCategorie5')[0]);
d = await until((x) => showing(x, 'S1 -').length > 0, 'the fifth theme opens');
await tap(showing(d, 'S1 -')[0]);
d = await until((x) => named(x, 'etiquette').length > 1, 'the sentence-order rule opens');
const order = (x) => named(x, 'etiquette').map((n) => n.children.find((c) => c.text !== undefined)?.text).join('|');
const before = order(d);
const tiles = named(d, 'etiquette');
const first = tiles[0], last = tiles[tiles.length - 1];
await slide(centre(first), [(last.x + last.w - 4) / 3, (last.y + last.h / 2) / 3], 16);
d = await until((x) => order(x) !== before, 'a finger drags a tile to another place');
check(order(d) !== before, `a dragged tile moves in the row (${before} -> ${order(d)})`);

// A typed answer (theme 1, N8) through the typing box: home leads to the theme's list, and from
// there to the theme menu.
await tap(named(d, 'home')[0]);
d = await until((x) => nodes(x.tree, (n) => n.class === 'ssMenu').length > 0, 'home leads to the rule list');
await new Promise((r) => setTimeout(r, 300));
await tap(named(await dump(), 'home')[0]);
d = await until((x) => named(x, 'btnCategorie1').length > 0, 'home leads to the theme menu');
await tap(named(d, 'btnCategorie1')[0]);
d = await until((x) => showing(x, 'N8 -').length > 0, 'the first theme opens again');
await tap(showing(d, 'N8 -')[0]);
d = await until((x) => named(x, 'reponse').length > 0, 'the typed-answer rule opens');
await tap(named(d, 'reponse')[0]);
d = await until((x) => x.text_input.open, 'the answer box takes the focus');
const box = await page.evaluate(() => {
  const i = document.getElementById('typing');
  return {focused: document.activeElement === i, autocapitalize: i.getAttribute('autocapitalize'),
          autocorrect: i.getAttribute('autocorrect'), spellcheck: i.getAttribute('spellcheck')};
});
check(box.focused && box.autocapitalize === 'off' && box.autocorrect === 'off' && box.spellcheck === 'false',
      'the typing box has the focus and asks for no capitals, correction or spelling');
await page.keyboard.type('la citt\u00e0');
d = await until((x) => named(x, 'reponse')[0]?.text === 'la citt\u00e0', 'typed text reaches the answer box');
check(named(d, 'reponse')[0]?.text === 'la citt\u00e0', 'typed text reaches the answer box');
await page.keyboard.press('Backspace');
d = await until((x) => named(x, 'reponse')[0]?.text === 'la citt', 'the backspace key reaches the answer box');
check(named(d, 'reponse')[0]?.text === 'la citt', 'the backspace key reaches the answer box');

// The phone turned: the stage follows the viewport. Hidden: the app is deactivated (its sound
// off), and activated again when shown.
await page.setViewport({width: 640, height: 360, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
d = await until((x) => x.stage.w === 1920 && x.stage.h === 1080, 'the stage turns with the phone');
check(d.stage.w === 1920 && d.stage.h === 1080, 'the stage turns with the phone (1920x1080)');
const visibility = (state) => page.evaluate((st) => {
  Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => st});
  document.dispatchEvent(new Event('visibilitychange'));
}, state);
await visibility('hidden');
d = await until((x) => x.volume === 0, 'a hidden page deactivates the app');
check(d.volume === 0, 'a hidden page deactivates the app');
await visibility('visible');
d = await until((x) => x.volume === 1, 'a page shown again activates it');
check(d.volume === 1, 'a page shown again activates the app');

// The phone's back gesture is the app's back key: it goes back one screen at a time (the exercise
// to its rule list, the list to the theme menu), and only from the theme menu does it leave the
// app, the browser going back to where it came from. The phone was turned: the answer box is gone
// from view, the exercise still shows.
async function back(what, test) {
  await page.evaluate(() => history.back());
  return until(test, what);
}
d = await back('the back gesture leads from the exercise to the rule list',
               (x) => nodes(x.tree, (n) => n.class === 'ssMenu').length > 0);
check(nodes(d.tree, (n) => n.class === 'ssMenu').length > 0 && page.url() !== 'about:blank',
      'the back gesture leads from the exercise to the rule list');
d = await back('the back gesture leads from the rule list to the theme menu',
               (x) => named(x, 'btnCategorie1').length > 0);
check(named(d, 'btnCategorie1').length > 0 && page.url() !== 'about:blank',
      'the back gesture leads from the rule list to the theme menu');
await page.evaluate(() => history.back());
let gone = false;
for (let i = 0; i < 80 && !gone; i++) {
  await new Promise((r) => setTimeout(r, 100));
  gone = page.url() === 'about:blank';
}
check(gone, `from the theme menu the back gesture leaves the app (now at ${page.url()})`);

const live = await blocked(page);
check(live.length === 0, `the page's policy blocks nothing the app uses (${live.join(', ') || 'nothing'})`);

// The site's own page takes nothing from its address: "?test" turns on no script driver.
const probe = await browserPage(browser, server, '1080x1920', 1, {page: 'site'});
await probe.goto(probe.url().replace('index.html', 'index.html?test&size=99999x99999'));
await probe.waitForFunction('window.Module && Module.calledRun', {timeout: 60000});
const reach = await probe.evaluate(() => ({driver: typeof window.grammatica, stage: document.getElementById('stage').width}));
check(reach.driver === 'undefined' && reach.stage < 99999,
      `the site's page honours no "?test" (driver ${reach.driver}, canvas ${reach.stage} px wide)`);
const policy = await probe.evaluate(() =>
  document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content || '');
check(/default-src 'none'/.test(policy) && /script-src 'self' 'wasm-unsafe-eval'/.test(policy),
      "the site's page has a policy of its own files only");
await probe.close();

// Installable and offline: the manifest and its icons, then the page again without a network,
// from what the service worker kept; offline it draws the same theme menu as online.
const app = await browserPage(browser, server, '1080x1920', 1, {page: 'site'});
const manifest = await app.evaluate(async () => {
  const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
  const icons = await Promise.all(m.icons.map(async (i) => (await fetch(i.src)).ok));
  return {name: m.name, display: m.display, icons: icons.every(Boolean) && icons.length >= 2};
});
check(manifest.name && manifest.display && manifest.icons, 'the manifest names the app and its icons load');
const kept = await app.evaluate(async () => {
  await navigator.serviceWorker.ready;
  for (let i = 0; i < 100; i++) {
    const keys = await caches.keys();
    if (keys.length) {
      const cache = await caches.open(keys[0]);
      const files = await cache.keys();
      if (files.length >= 12) return files.length;
    }
    await new Promise((r) => setTimeout(r, 100));
  }
  return 0;
});
check(kept >= 12, `the service worker keeps every file (${kept})`);
// The menu at rest (the one-second wait and the popup's entrance over), as a picture.
const settled = async () => {
  let last = null;
  for (let i = 0; i < 40; i++) {
    await new Promise((r) => setTimeout(r, 250));
    const shot = await app.screenshot({encoding: 'base64'});
    if (shot === last) return shot;
    last = shot;
  }
  return last;
};
const online = await settled();
const onSite = await blocked(app);
check(onSite.length === 0, `the site's policy blocks nothing the app uses (${onSite.join(', ') || 'nothing'})`);
await app.setOfflineMode(true);
await app.reload();
const offline = await app
  .waitForFunction('window.Module && Module.calledRun', {timeout: 30000})
  .then(() => true, () => false);
check(offline, 'the page starts again without a network');
if (offline) check((await settled()) === online, 'offline, the theme menu shows as it does online');
await app.close();

await browser.close();
server.close();
console.log(failures ? `== touch: ${failures} failed` : '== touch: all passed');
process.exit(failures ? 1 : 0);
