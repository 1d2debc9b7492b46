// The save folder lives in the browser's IndexedDB: it is filled from there
// before the game starts, once this tab holds the saves (tabs.js), and the
// game copies it back after every save. When the browser's storage fails the
// page (none, refused, unreadable, full), the game plays on saves in memory
// and tells the player once (Module.orvSavesFailed).
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  FS.mkdir("/data");
  if (Module["orvTesterArgs"] && Module["orvTesterArgs"].length) {
    console.log("a tester's run: its saves are kept in memory and go with the page");
    return;
  }
  function failed(text) {
    Module["orvSavesFailed"] = true;
    console.warn(text);
  }
  // Some browsers and settings give a page no IndexedDB at all (or refuse even
  // the asking); the game's own store would stop the page at its first use.
  var storage = null;
  try { storage = typeof indexedDB !== "undefined" && indexedDB; } catch (e) {}
  if (!storage) {
    Module["orvSavesUnreadable"] = true;
    return failed("this browser keeps no saves for the page: progress lasts until the page closes");
  }
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  Module["orvTab"].whenHeld(function () {
    FS.syncfs(true, function (err) {
      if (err) {
        // Saves that cannot be read are left as they are in the browser's
        // storage: this visit plays on defaults and copies nothing back over them.
        Module["orvSavesUnreadable"] = true;
        failed("saves could not be read from the browser's storage (" + err +
               "); playing on defaults and saving nothing this visit");
      }
      removeRunDependency("saves");
    });
  });
  Module["orvTab"].ask();
});

// Copies the save folder to the browser's storage, from the tab holding the
// saves alone; a copy asked for while one runs follows it.
(function () {
  var syncing = false, again = false, settled = [];
  Module["orvPersist"] = function persist() {
    if (Module["orvSavesUnreadable"] || !Module["orvTab"].mayWrite()) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err && !Module["orvSavesFailed"]) failedOnce(err);
      if (again) {
        again = false;
        persist();
      }
      if (!syncing) settled.splice(0).forEach(function (run) { run(); });
    });
  };
  function failedOnce(err) {
    Module["orvSavesFailed"] = true;
    console.warn("saves could not be copied to the browser's storage: " + err);
  }
  // Runs `then` once no copy is under way.
  Module["orvSavesSettled"] = function (then) {
    if (syncing) settled.push(then); else then();
  };
})();
