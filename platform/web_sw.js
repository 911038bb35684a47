// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026-2027 VESTRIN developers
// The page's service worker: it keeps this version's files, so that once it
// is ready a reload starts the program without the network. The build names
// the cache after a hash of the files' contents; a new version served is a
// new worker, which fills a cache of its own from the server itself (past
// the browser's HTTP cache, which may still hold the old files) and removes
// the old ones once it serves.
//
// A new worker takes over only while no tab holds a task that no file holds
// (such a tab holds the shared lock "vestrin-unsaved"), or when a tab asks
// for it with its "load the new version" button. A tab keeps the files it
// started with; it loads the new ones only by a reload, so no tab runs
// files of two versions.
var CACHE = 'vestrin-@VERSION@';
var FILES = @FILES@;

function anyUnsaved() {
  if (!self.navigator.locks) return Promise.resolve(false);
  return self.navigator.locks.query().then(function(state) {
    return state.held.concat(state.pending).some(function(lock) { return lock.name === 'vestrin-unsaved'; });
  });
}

function takeOverWhenFree() {
  return anyUnsaved().then(function(unsaved) { return unsaved ? null : self.skipWaiting(); });
}

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    return cache.addAll(FILES.map(function(file) { return new Request(file, {cache: 'reload'}); }));
  }).then(takeOverWhenFree));
});

self.addEventListener('message', function(event) {
  var type = event.data && event.data.type;
  if (type === 'activate') self.skipWaiting();
  else if (type === 'look') event.waitUntil(takeOverWhenFree());
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('vestrin-') === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }));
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
