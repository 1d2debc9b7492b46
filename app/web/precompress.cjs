// Writes FILE.gz and FILE.br beside each file named, for a server to send
// as they are (scripts/webserve.py). PNGs are compressed already and skipped;
// the bundle, mostly images and sounds, gains little from Brotli's slowest level.
//   node precompress.cjs DIR FILE...
const fs = require("fs"), path = require("path"), zlib = require("zlib");
const [dir, ...files] = process.argv.slice(2);
for (const file of files) {
  if (file.endsWith(".png")) continue;
  const data = fs.readFileSync(path.join(dir, file));
  const quality = data.length > 2e6 ? 9 : zlib.constants.BROTLI_MAX_QUALITY;
  fs.writeFileSync(path.join(dir, file + ".gz"), zlib.gzipSync(data, { level: 9 }));
  fs.writeFileSync(path.join(dir, file + ".br"), zlib.brotliCompressSync(data, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: quality, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length } }));
}
