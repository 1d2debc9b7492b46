// For testers, as the desktop's options: ?level=N opens level N at once,
// ?autoplay=A-B has the play bot play levels A to B, ?seed=N deals the same
// game every time. Such a run keeps its saves in memory alone, so that no
// link can change a player's stored progress.
(function () {
  var query = new URLSearchParams(location.search), args = [];
  ["level", "autoplay", "seed"].forEach(function (key) {
    if (query.has(key)) args.push("--" + key, query.get(key));
  });
  Module["orvTesterArgs"] = args;
})();
