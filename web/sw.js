// The offline copy of the game: every file of the build, cached when the page is first loaded
// and served from the cache first, so the game starts and plays with the network off.
// build-web/site/sw.js is made from this file by the build, with each file's content hash.
//
// Cache storage belongs to the whole site, not to a folder: each copy of the game on a site keeps
// a cache named by its own scope, and a new build drops only the older caches of its own copy.
// Each file is asked for past the browser's HTTP cache (a host that sends only Last-Modified lets
// that cache hand back the old build for days) and kept only when its content is the build's.
const VERSION = '@VERSION@';
const FILES = [
@FILES@];
const PREFIX = `sumsplash ${self.registration.scope} `;
const CACHE = PREFIX + VERSION;

async function hex(response) {
  const digest = await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer());
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

// The file as this build made it: revalidated first (a file unchanged costs a 304), fetched
// afresh when what came is not the build's (a stale cache on the way).
async function fetchBuilt(url, hash) {
  for (const mode of ['no-cache', 'reload']) {
    const response = await fetch(new Request(url, { cache: mode }));
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    if ((await hex(response)) === hash) return response;
  }
  throw new Error(`${url}: the host does not serve this build's file`);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async ([url, hash]) => cache.put(url, await fetchBuilt(url, hash))));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith(PREFIX) && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's parameters (?autoplay=round&seed=7) do not make another file.
  event.respondWith(
    caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true })).then((hit) => hit || fetch(request)));
});
