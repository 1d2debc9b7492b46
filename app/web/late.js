// The page's larger files (late-files.js: the tiles, the board's sounds, the
// theme previews and pictures, the music) come after the first frame, one
// after another, each written where the bundle's files are. Until one is
// here the game draws or plays nothing of it; a file the game asks for (it
// draws it, or a board waits for its tiles) comes next, and after a moment
// the page shows its loading look until it is here. A file that cannot come
// (offline, not cached yet) is asked for again a little later; a picture that
// came but cannot be decoded is here all the same, broken, and not asked again.
(function () {
  var files = Module["orvLateFiles"] || [];
  var pending = new Set(files), queue = files.slice(), waiting = {}, wanted = new Set();
  // waited: files the game stops for (the page shows its loading look meanwhile).
  var waited = new Set(), running = 0, started = false, coverTimer = 0;
  var kParallel = 2, kRetryMs = 3000, kCoverAfterMs = 300, kWaitLapseMs = 1000, lapse = {};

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
    var runs = waiting[path] || [];
    delete waiting[path];
    runs.forEach(function (run) { run(); });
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
      if (!/\.png$/i.test(path)) return bytes;
      // Here but broken (a damaged copy in a cache): asking again would bring the same bytes,
      // so it is here all the same and the game draws its stand-in.
      return Module["orvDecodeImage"](bytes, path).catch(function (e) {
        console.warn("late file " + path + " came but cannot be decoded (" + e + ")");
      }).then(function () { return bytes; });
    }).then(function (bytes) {
      arrived(path, bytes);
    }).then(function () {
      running--;
      next();
    }, function (e) {
      running--;
      // Still pending (offline, or it could not be written): asked for again a little later.
      if (pending.has(path)) {
        console.warn("late file " + path + " did not come (" + e + "); asking again");
        setTimeout(function () { queue.push(path); next(); }, kRetryMs);
      } else {
        console.warn("late file " + path + " came, but what waited for it failed: " + e);
      }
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
      if (wait) {
        if (!waited.has(path)) {
          waited.add(path);
          cover(true);
        }
        // The game asks again and again while it waits: once it stops (it gave up), so does the page.
        clearTimeout(lapse[path]);
        lapse[path] = setTimeout(function () { if (waited.delete(path) && !waited.size) cover(false); }, kWaitLapseMs);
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
