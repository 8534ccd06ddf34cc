// Keeps every file of the page, so that the app works without a network after the first visit.
// The build writes the version of the files into the cache's name: a new build replaces the old
// cache once it is installed.
const PREFIX = 'grammatica-';
const CACHE = PREFIX + '@VERSION@';
const FILES = ['./', 'index.html', 'page.css', 'start.js', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
               'canvaskit.js', 'canvaskit.wasm', 'grammatica.js', 'grammatica.wasm', 'grammatica.data'];

// Every file from the network itself, never from the browser's HTTP cache: an old .wasm kept
// there must not be installed beside a new .js.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
                      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                      .then(() => self.skipWaiting()));
});

// Only this app's older caches go: the origin may hold other pages' caches.
self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((keys) => Promise.all(keys.filter((k) => k.startsWith(PREFIX) && k !== CACHE)
                                                      .map((k) => caches.delete(k))))
                      .then(() => self.clients.claim()));
});

// The page's own files from the cache first; anything else (the booklets' pages open in a tab of
// their own) goes to the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(event.request, {ignoreSearch: true}).then((hit) => hit || fetch(event.request))));
});
