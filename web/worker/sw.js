// The offline copy of the game: the build's files are cached when this worker installs, and every
// request the page makes is answered from the cache first. The version is the digest of the
// build's files, so a new build is a new worker, whose cache replaces the old one.
'use strict';
const kVersion = '@TOLLRACE_BUILD_DIGEST@';
const kCache = 'tollrace-' + kVersion;
const kBuild = [@TOLLRACE_BUILD_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kBuild)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('tollrace-') && n !== kCache).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// What is not part of the build (the full CJK font, fetched when such a language is chosen) is
// cached the first time it arrives, so it is there offline later too.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(kCache).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    }))));
});
