// The page's larger files (late-files.js: the tiles, the board's sounds, the
// theme previews and pictures, the music) come after the first frame, one
// after another, each written where the bundle's files are. Until one is
// here the game draws or plays nothing of it; a file the game asks for (it
// draws it, or a board waits for its tiles) comes next, and after a moment
// the page shows its loading look until it is here. A file that cannot come
// (offline, not cached yet) is asked for again a little later.
(function () {
  var files = Module["orvLateFiles"] || [];
  var pending = new Set(files), queue = files.slice(), waiting = {}, wanted = new Set();
  // waited: files the game stops for (the page shows its loading look meanwhile).
  var waited = new Set(), running = 0, started = false, coverTimer = 0;
  var kParallel = 2, kRetryMs = 3000, kCoverAfterMs = 300;

  function cover(show) {
    clearTimeout(coverTimer);
    coverTimer = 0;
    if (show) coverTimer = setTimeout(function () { if (Module["onLateWait"]) Module["onLateWait"](true); }, kCoverAfterMs);
    else if (Module["onLateWait"]) Module["onLateWait"](false);
  }

  function arrived(path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes);
    pending.delete(path);
    wanted.delete(path);
    if (waited.delete(path) && !waited.size) cover(false);
    (waiting[path] || []).forEach(function (run) { run(); });
    delete waiting[path];
    if (Module["onLateArrived"]) Module["onLateArrived"](path);
    Module["_orv_file_arrived"]();
    if (!pending.size && Module["onLateDone"]) Module["onLateDone"]();
  }

  function fetchOne(path) {
    running++;
    fetch(path.slice(1)).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.arrayBuffer();
    }).then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      return /\.png$/i.test(path) ? Module["orvDecodeImage"](bytes, path).then(function () { return bytes; }) : bytes;
    }).then(function (bytes) {
      running--;
      arrived(path, bytes);
      next();
    }, function (e) {
      running--;
      console.warn("late file " + path + " did not come (" + e + "); asking again");
      setTimeout(function () { queue.push(path); next(); }, kRetryMs);
      next();
    });
  }

  // What the game asked for first; the rest once the first frame is up.
  function next() {
    while (running < kParallel && queue.length) {
      var at = queue.findIndex(function (path) { return wanted.has(path); });
      if (at < 0 && !started) return;
      fetchOne(queue.splice(Math.max(at, 0), 1)[0]);
    }
  }

  Module["orvLate"] = {
    isPending: function (path) { return pending.has(path); },
    // The game draws it (wait: the game stops for it): it comes next.
    want: function (path, wait) {
      if (!pending.has(path)) return;
      if (wait && !waited.has(path)) {
        waited.add(path);
        cover(true);
      }
      if (wanted.has(path)) return;
      wanted.add(path);
      next();
    },
    whenHere: function (path, run) {
      if (!pending.has(path)) return run();
      (waiting[path] = waiting[path] || []).push(run);
    },
    // After the first frame the rest come in their order.
    start: function () {
      started = true;
      if (!pending.size && Module["onLateDone"]) Module["onLateDone"]();
      next();
    }
  };
})();
