// How the page unpacks the asset bundle before the game starts.

// The game decodes its sounds itself, through Web Audio, from the bundle's
// files: the loader need not make an audio element of each one and wait for
// every one of them to be ready to play before the game may start.
Module["noAudioDecoding"] = true;

// Atlas images are decoded by the browser off the page's thread while the
// bundle unpacks, each onto a canvas kept in memory rather than on the GPU:
// the game reads each one's pixels once (emscripten_get_preloaded_image_data),
// and a read from a GPU canvas waits for the browser's GL, which may itself
// still be starting.
// The same for a picture the page fetches later (late.js).
Module["orvDecodeImage"] = function (bytes, name) {
  return createImageBitmap(new Blob([bytes], {type: "image/png"})).then(function (image) {
    var canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    canvas.getContext("2d", {willReadFrequently: true}).drawImage(image, 0, 0);
    image.close();
    Module["preloadedImages"][name] = canvas;
  });
};
Module["preloadPlugins"] = [].concat(Module["preloadPlugins"] || [], {
  canHandle: function (name) { return /\.png$/i.test(name); },
  handle: function (bytes, name, onload, onerror) {
    Module["orvDecodeImage"](bytes, name).then(function () { onload(bytes); }, function (e) {
      console.warn("image " + name + " could not be decoded: " + e);
      onerror();
    });
  }
});
