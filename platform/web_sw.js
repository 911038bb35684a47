// SPDX-License-Identifier: GPL-3.0-or-later
// The page's service worker: it keeps this version's files, so that once it
// is ready a reload starts the program without the network. The build names
// the cache after a hash of the files' contents; a new version served is a
// new worker, which fills a cache of its own and removes the old ones.
var CACHE = 'vestrin-@VERSION@';
var FILES = @FILES@;

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES);
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('vestrin-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The page's own files from the cache (the page under any ?task=), the rest,
// like a task of the site, from the network.
self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(request, {ignoreSearch: request.mode === 'navigate'}).then(function(hit) {
      return hit || fetch(request);
    });
  }));
});
