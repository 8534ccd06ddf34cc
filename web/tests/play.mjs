// In the browser build at a phone's viewport with touch: a rule of each of the twelve kinds played
// to its summary, every question validated and followed by a tap of the finger on the command
// button, and the score then on the rule list. The test page's clock is virtual: the script
// driver's waits move it on between the taps.
//   node web/tests/play.mjs SITE
import {browserPage, launch} from './browser.mjs';
import {serve} from './serve.mjs';

const site = process.argv[2] || 'build/web/test-site';
// One rule of each kind: its theme and the start of its title.
const rules = [
  ['ViewField', 1, 'N8 -'], ['ViewFieldInSentence', 1, 'N4 -'], ['ViewChoixRadio', 1, 'N6 -'],
  ['ViewCorrectSingle', 1, 'N5 -'], ['ViewEmpty', 1, 'N1 -'], ['ViewCorrect', 1, 'N17 -'],
  ['ViewCorrectMultiple', 1, 'N15 -'], ['ViewMaj', 6, 'O8 -'], ['ViewAsso', 1, 'N7 -'],
  ['ViewInsertInSentence', 1, 'N14 -'], ['ViewOrderSentence', 5, 'S1 -'], ['ViewInsertInCorrectOrder', 2, 'P9 -'],
];

const server = await serve(site);
const browser = await launch();
let failures = 0;
function find(tree, match) {
  if (tree.visible !== false && match(tree)) return tree;
  for (const c of tree.children || []) {
    if (c.visible === false) continue;
    const f = find(c, match);
    if (f) return f;
  }
  return null;
}
for (const [kind, theme, title] of rules) {
  const page = await browserPage(browser, server, '1080x1920', 1);
  const script = (t) => page.evaluate((s) => window.grammatica.script(s), t);
  const dump = async () => {
    const lines = (await script('dump -\n')).split('\n').filter((l) => l.startsWith('{'));
    return JSON.parse(lines[lines.length - 1]);
  };
  const touch = async (name) => {
    const n = find((await dump()).tree, (x) => x.name === name);
    if (!n) return false;
    await page.touchscreen.tap((n.x + n.w / 2) / 3, (n.y + n.h / 2) / 3);
    return true;
  };
  await script(`wait 1100\ntap-name btnClosePsp\nwait 50\ntap-name btnCategorie${theme}\nwait 50\n`);
  // Rows further down the list are brought up first.
  let row = find((await dump()).tree, (x) => typeof x.text === 'string' && x.text.startsWith(title));
  if (!row || row.y > 1500) await script('wheel 540 1000 -40\nwait 600\n');
  await script(`tap-text ${title}\nwait 100\n`);
  let ok = find((await dump()).tree, (x) => x.class === kind) !== null;
  for (let q = 0; ok && q < 10; q++) {
    ok = (await touch('btnValiderRose')) && (await script('wait 900\n'), true) && (await touch('btnSuiteRose'));
    await script('wait 900\n');
  }
  const d = await dump();
  const resume = find(d.tree, (x) => x.name === 'resume');
  ok = ok && resume && resume.text.startsWith('Exercice terminé\nVotre score');
  if (ok) {
    await touch('btnMenuRose');
    await script('wait 900\n');
    const list = await dump();
    ok = find(list.tree, (x) => x.class === 'ssMenu') !== null &&
         find(list.tree, (x) => typeof x.text === 'string' && /^\d+\/10$/.test(x.text)) !== null;
  }
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${kind} (${title.slice(0, -2)}) played to its summary by touch`);
  if (!ok) failures++;
  await page.close();
}
await browser.close();
server.close();
console.log(failures ? `== play: ${failures} failed` : '== play: every kind played to its summary');
process.exit(failures ? 1 : 0);
