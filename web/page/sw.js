// Keeps the game's files so it starts offline after the first visit. The build writes this
// build's version and file list in place of the two markers below, so a new build replaces
// the old copy in one go.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'snacksprint-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('snacksprint-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The game's own files from the cache first (the page with any query is the same page);
// anything else from the network.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  const page = url.pathname.endsWith('/') || url.pathname.endsWith('/index.html');
  const key = page ? './' : event.request;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key, { ignoreSearch: page }).then((hit) =>
    hit || fetch(event.request))));
});
