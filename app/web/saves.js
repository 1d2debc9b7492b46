// The save folder lives in the browser's IndexedDB: it is filled from there
// before the game starts, and the game copies it back after every save.
Module["preRun"] = [].concat(Module["preRun"] || []);
Module["preRun"].push(function () {
  FS.mkdir("/data");
  if (Module["orvTesterArgs"] && Module["orvTesterArgs"].length) {
    console.log("a tester's run: its saves are kept in memory and go with the page");
    return;
  }
  // Some browsers and settings give a page no IndexedDB at all (or refuse even
  // the asking); the game's own store would stop the page at its first use.
  var storage = null;
  try { storage = typeof indexedDB !== "undefined" && indexedDB; } catch (e) {}
  if (!storage) {
    Module["orvSavesUnreadable"] = true;
    console.warn("this browser keeps no saves for the page: progress lasts until the page closes");
    return;
  }
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("saves");
  FS.syncfs(true, function (err) {
    if (err) {
      // Saves that cannot be read are left as they are in the browser's
      // storage: this visit plays on defaults and copies nothing back over them.
      Module["orvSavesUnreadable"] = true;
      console.error("saves could not be read from the browser's storage (" + err +
                    "); playing on defaults and saving nothing this visit");
    }
    removeRunDependency("saves");
  });
});
