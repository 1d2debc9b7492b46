// ?bench=S measures S seconds of frames, from ?warmup=W seconds (4 unless
// told) after the first: the gaps between animation frames, the game's own
// time in each frame and, of that, the time its drawing took to hand the
// batches to WebGL. The figures go to the console as one line,
// "orv-frames {...}". Without ?bench nothing is measured.
(function () {
  var query = new URLSearchParams(location.search);
  var seconds = Number(query.get("bench")), warmup = Number(query.get("warmup") || 4);
  if (!(seconds > 0) || !(warmup >= 0)) return;
  var first = -1, last = -1, gaps = [], game = [], gl = [];
  function summary(values) {
    var sorted = values.slice().sort(function (a, b) { return a - b; });
    var at = function (q) { return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))]; };
    var sum = sorted.reduce(function (a, b) { return a + b; }, 0);
    return {p50: +at(0.5).toFixed(2), p95: +at(0.95).toFixed(2), max: +sorted[sorted.length - 1].toFixed(2),
            mean: +(sum / sorted.length).toFixed(2)};
  }
  Module["onFrameTimed"] = function (time, gameMs, glMs) {
    if (first < 0) first = time;
    if (time - first < warmup * 1000) return;
    if (last >= 0) gaps.push(time - last);
    last = time;
    game.push(gameMs);
    gl.push(glMs);
    if (time - first < (warmup + seconds) * 1000) return;
    Module["onFrameTimed"] = null;
    var span = gaps.reduce(function (a, b) { return a + b; }, 0);
    console.log("orv-frames " + JSON.stringify({
      frames: gaps.length, seconds: +(span / 1000).toFixed(2), fps: +(1000 * gaps.length / span).toFixed(1),
      late: gaps.filter(function (g) { return g > 1000 / 60 * 1.5; }).length,
      gapMs: summary(gaps), gameMs: summary(game), glMs: summary(gl),
      canvas: [Module["canvas"].width, Module["canvas"].height], wasmMemoryMb: +(HEAP8.length / 1048576).toFixed(1)}));
  };
})();
