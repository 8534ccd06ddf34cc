// The service worker's own logic, run in a bare context: its install fetches every file past the
// HTTP cache, and its activation deletes this app's older caches and nothing else of the origin.
// The site it keeps holds no test page.
import fs from 'node:fs';
import vm from 'node:vm';

const site = process.argv[2] || 'build/web/site';
const source = fs.readFileSync(`${site}/sw.js`, 'utf8');
let failures = 0;
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
};

const listeners = {};
const store = new Map([['grammatica-0000000000000000', []], ['another-app-v1', []], ['grammatica', []]]);
const added = [];
const context = {
  self: {
    addEventListener: (type, fn) => { listeners[type] = fn; },
    skipWaiting: () => Promise.resolve(),
    clients: {claim: () => Promise.resolve()},
    location: {origin: 'https://example.test'},
  },
  caches: {
    keys: () => Promise.resolve([...store.keys()]),
    delete: (k) => Promise.resolve(store.delete(k)),
    open: (k) => {
      if (!store.has(k)) store.set(k, []);
      return Promise.resolve({addAll: (requests) => { added.push(...requests); return Promise.resolve(); }});
    },
  },
  Request: class { constructor(url, init) { this.url = url; this.cache = (init || {}).cache; } },
  URL,
};
vm.runInNewContext(source, context);

const run = async (type) => {
  let done;
  listeners[type]({waitUntil: (p) => { done = p; }});
  await done;
};
await run('install');
const current = [...store.keys()].find((k) => k.startsWith('grammatica-') && k !== 'grammatica-0000000000000000');
check(current && !current.includes('@VERSION@'), `the cache is named after the build (${current})`);
check(added.length >= 12 && added.every((r) => r.cache === 'reload'),
      `every file is fetched past the HTTP cache (${added.length})`);
await run('activate');
check(!store.has('grammatica-0000000000000000'), "this app's older cache is deleted");
check(store.has('another-app-v1') && store.has('grammatica'), "another page's caches of the origin stay");
check(store.has(current), 'the current cache stays');
const files = fs.readdirSync(site);
check(!files.some((f) => f.startsWith('test.')), `the site holds no test page (${files.join(' ')})`);
check(added.every((r) => files.includes(r.url) || r.url === './'), 'every file kept is one of the site');
console.log(failures ? `== sw: ${failures} failed` : '== sw: all passed');
process.exit(failures ? 1 : 0);
