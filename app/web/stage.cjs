// Copies a desktop build's assets into the folder the page is packed from, as
// a page is best sent: each PNG's pixels deflated again at zlib's best (the
// same pixels, fewer bytes), each WAV encoded as Ogg Vorbis (the browser
// decodes every sound before it plays anyway). Fonts and the level table stay
// home. A file already staged from the same source is left as it is.
//   node stage.cjs FROM TO OGGENC
const fs = require("fs"), path = require("path"), zlib = require("zlib"), { execFileSync } = require("child_process");
const [from, to, oggenc] = process.argv.slice(2);

function chunks(png) {
  const out = [];
  for (let at = 8; at + 12 <= png.length;) {
    const size = png.readUInt32BE(at);
    out.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + size) });
    at += 12 + size;
  }
  return out;
}

function chunk(type, data) {
  const head = Buffer.alloc(8), crc = Buffer.alloc(4);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  crc.writeUInt32BE(zlib.crc32(data, zlib.crc32(Buffer.from(type, "latin1"))) >>> 0, 0);
  return Buffer.concat([head, data, crc]);
}

// The smaller of the file and its pixels deflated again; a file that is no PNG stays as it is.
function smallerPng(png) {
  if (png.toString("latin1", 1, 4) !== "PNG") return png;
  const parts = chunks(png), idat = parts.filter((c) => c.type === "IDAT").map((c) => c.data);
  if (!idat.length) return png;
  const pixels = zlib.inflateSync(Buffer.concat(idat));
  const deflated = zlib.deflateSync(pixels, { level: 9, memLevel: 9 });
  const out = [png.subarray(0, 8)];
  let written = false;
  for (const c of parts) {
    if (c.type !== "IDAT") out.push(chunk(c.type, c.data));
    else if (!written) out.push(chunk("IDAT", deflated)), written = true;
  }
  const again = Buffer.concat(out);
  return again.length < png.length ? again : png;
}

function stage(rel) {
  const source = path.join(from, rel);
  if (/\.(ttf|ttc|csv)$/.test(rel)) return;
  const target = path.join(to, rel.replace(/\.wav$/, ".ogg"));
  const seen = fs.existsSync(target) && fs.statSync(target).mtimeMs >= fs.statSync(source).mtimeMs;
  if (seen) return;
  fs.mkdirSync(path.dirname(target), { recursive: true });
  if (rel.endsWith(".wav")) {
    // As the desktop's long clips are encoded (tools/soundsynth/Pack.cmake).
    execFileSync(oggenc, ["--quiet", "--quality", "4", "--serial", "1", "--output", target, source]);
  } else if (rel.endsWith(".png")) {
    fs.writeFileSync(target, smallerPng(fs.readFileSync(source)));
  } else {
    fs.copyFileSync(source, target);
  }
}

function walk(root, rel, each) {
  for (const entry of fs.readdirSync(path.join(root, rel), { withFileTypes: true })) {
    const name = path.join(rel, entry.name);
    if (entry.isDirectory()) walk(root, name, each);
    else each(name);
  }
}
walk(from, "", stage);
// What the desktop build no longer has goes from the page too.
walk(to, "", (rel) => {
  const source = path.join(from, rel);
  if (!fs.existsSync(source) && !(rel.endsWith(".ogg") && fs.existsSync(source.replace(/\.ogg$/, ".wav"))))
    fs.rmSync(path.join(to, rel));
});
