// The offline copy: every file of this build is cached when the worker installs, and a visit
// without the network is served from that cache. The build's scripts/web-site.sh writes the
// version (a hash of the build's files) and the list. The remote configuration (config/) is
// asked of the network first and falls back to the copy of the last answer.
'use strict';
const VERSION = '@FP_VERSION@';
const FILES = [@FP_FILES@];
const CACHE = 'frostpin-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('frostpin-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  const url = new URL(req.url);
  if (req.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname.slice(scope.pathname.length);
  if (path.startsWith('config/')) {
    event.respondWith(fetch(req).then((res) => {
      if (res.ok) { const copy = res.clone(); caches.open(CACHE).then((c) => c.put(req, copy)); }
      return res;
    }).catch(() => caches.match(req).then((hit) => hit || Response.error())));
    return;
  }
  // The page itself under any query (?config=...) is the one cached page.
  const key = path === '' || path === 'index.html' ? new Request(scope.href) : req;
  event.respondWith(caches.match(key, { ignoreSearch: path === '' || path === 'index.html' })
    .then((hit) => hit || fetch(req)));
});
