// One tab plays at a time. Every tab of the page shares one save, and two
// tabs saving in turn would each wipe the other's progress. The tab holding
// the browser's lock plays and saves; another shows a notice, with a button
// to play there instead. That button hands the lock over: the tab playing
// stops saving, lets its last copy land, stops and lets go; the new tab then
// reads the saves as they are. A tab taken over shows the same notice, and
// playing there again reloads it, so that it reads the newest saves too.
// Without Web Locks, a lease in localStorage that the holder renews each
// second does the same; with neither, each tab plays alone.
(function () {
  var NAME = "orvtiles-saves", LEASE_MS = 1000, STALE_MS = 3500, STEAL_MS = 3000, NOTICE_MS = 800;
  var AGAIN = "orvtiles-play-here";
  var tab = Module["orvTab"] = {held: false, lost: false};
  var waiting = [], channel = null, release = null, queued = null, stopping = false;
  try { channel = new BroadcastChannel(NAME); } catch (e) {}

  function notice(shown) {
    var element = typeof document !== "undefined" && document.getElementById("tabs");
    if (element) element.hidden = !shown;
  }
  function granted() {
    tab.held = true;
    notice(false);
    waiting.splice(0).forEach(function (run) { run(); });
  }
  // Runs `run` once this tab may read and write the saves.
  tab.whenHeld = function (run) {
    if (tab.held) run(); else waiting.push(run);
  };

  // This tab no longer plays: not a save more, the game stopped, the notice up.
  function lose(done) {
    if (!tab.held || stopping) return;
    stopping = true;
    tab.held = false;
    tab.lost = true;
    if (Module["orvStopGame"]) Module["orvStopGame"]();
    notice(true);
    // A copy already under way lands before the next tab reads.
    (Module["orvSavesSettled"] || function (then) { then(); })(done);
  }

  var locks = null;
  try { locks = typeof navigator !== "undefined" && navigator.locks && navigator.locks.request ? navigator.locks : null; } catch (e) {}
  var lease = null;
  if (!locks) {
    try {
      localStorage.getItem(NAME);
      lease = localStorage;
    } catch (e) {}
  }
  var me = Math.random().toString(36).slice(2) + Date.now().toString(36);

  function holdUntilReleased() {
    granted();
    return new Promise(function (resolve) { release = resolve; });
  }
  // A request ends in an error when another tab steals the lock: this tab
  // then holds nothing and stops (a request aborted before it held is no loss).
  function stolen() {
    lose(function () {});
  }
  function queue() {
    queued = typeof AbortController !== "undefined" ? new AbortController() : null;
    locks.request(NAME, queued ? {signal: queued.signal} : {}, holdUntilReleased).catch(stolen);
  }
  function readLease() {
    try { return JSON.parse(lease.getItem(NAME)); } catch (e) { return null; }
  }
  function claimLease() {
    try { lease.setItem(NAME, JSON.stringify({id: me, at: Date.now()})); } catch (e) {}
  }
  function leaseFree() {
    var held = readLease();
    return !held || held.id === me || !(Date.now() - held.at < STALE_MS);
  }
  // The holder renews its lease, and stops as soon as another tab has taken it.
  function keepLease() {
    var renew = setInterval(function () {
      if (leaseFree()) return claimLease();
      clearInterval(renew);
      lose(function () {});
    }, LEASE_MS);
    addEventListener("pagehide", function () {
      var held = readLease();
      if (held && held.id === me) lease.removeItem(NAME);
    });
  }
  function waitForLease() {
    var poll = setInterval(function () {
      if (!leaseFree()) return;
      clearInterval(poll);
      claimLease();
      granted();
      keepLease();
    }, LEASE_MS);
    tab.cancelWait = function () { clearInterval(poll); };
  }

  // May this tab's save reach the browser's storage right now?
  tab.mayWrite = function () {
    if (!tab.held) return false;
    if (!lease) return true;
    var held = readLease();
    return !held || held.id === me;
  };

  // The button: this tab plays. A stale tab reloads to read the saves afresh.
  tab.playHere = function () {
    if (tab.lost) {
      try { sessionStorage.setItem(AGAIN, "1"); } catch (e) {}
      return location.reload();
    }
    if (tab.held) return;
    if (channel) channel.postMessage({yield: me});
    if (locks) {
      // A tab that does not answer (frozen, or of an older version) is taken over anyway.
      setTimeout(function () {
        if (tab.held) return;
        if (queued) queued.abort();
        locks.request(NAME, {steal: true}, holdUntilReleased).catch(stolen);
      }, STEAL_MS);
    } else if (lease) {
      if (tab.cancelWait) tab.cancelWait();
      claimLease();
      // The tab playing sees the lease go within a second, and its last copy lands.
      setTimeout(function () { granted(); keepLease(); }, 2 * LEASE_MS);
    }
  };

  // The game's start waits for the lock; this only asks for it.
  tab.ask = function () {
    if (!locks && !lease) return granted();
    var button = typeof document !== "undefined" && document.getElementById("tabs-play");
    if (button) button.onclick = tab.playHere;
    if (channel) {
      channel.onmessage = function (e) {
        if (!e.data || !e.data.yield || e.data.yield === me) return;
        lose(function () { if (release) release(); });
      };
    }
    // A reload lets go of the lock a moment after the new page asks: the
    // notice waits a little before it shows.
    setTimeout(function () { if (!tab.held && !tab.lost) notice(true); }, NOTICE_MS);
    if (locks) {
      queue();
    } else if (leaseFree()) {
      claimLease();
      granted();
      keepLease();
    } else {
      waitForLease();
    }
    var again = false;
    try {
      again = sessionStorage.getItem(AGAIN) === "1";
      sessionStorage.removeItem(AGAIN);
    } catch (e) {}
    if (again && !tab.held) tab.playHere();
  };
})();
