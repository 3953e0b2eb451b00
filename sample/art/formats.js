// Writers for the file formats that the sample is made of.
'use strict';

const zlib = require('node:zlib');

/** gzip ends with the CRC-32 of its input, which older Node.js versions offer in no other way. */
function crc32(bytes) {
  const packed = zlib.gzipSync(bytes, { level: 0 });
  return packed.readUInt32LE(packed.length - 8);
}

/** The numbers in turn, each as `[size in bytes, value]`. */
function numbers(write, ...fields) {
  return Buffer.concat(fields.map(([size, value]) => {
    const bytes = Buffer.alloc(size);
    bytes[write](value, 0, size);
    return bytes;
  }));
}

const big = (...fields) => numbers('writeUIntBE', ...fields);
const little = (...fields) => numbers('writeUIntLE', ...fields);

function encodePng(width, height, rgba) {
  const chunk = (name, data) => {
    const body = Buffer.concat([Buffer.from(name), data]);
    return Buffer.concat([big([4, data.length]), body, big([4, crc32(body)])]);
  };
  const SUB_FILTER = 1;
  const stride = width * 4;
  const rows = Buffer.alloc((stride + 1) * height, SUB_FILTER);
  for (let at = 0; at < rgba.length; at++) {
    rows[at + Math.floor(at / stride) + 1] = rgba[at] - (at % stride >= 4 ? rgba[at - 4] : 0);
  }
  return Buffer.concat([
    Buffer.from('89504e470d0a1a0a', 'hex'),
    chunk('IHDR', big([4, width], [4, height], [1, 8], [1, 6], [3, 0])),
    chunk('IDAT', zlib.deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

/** A zip archive of `[name, bytes]` pairs, dated 1 January 1980. */
function encodeZip(files) {
  const entries = [];
  const directory = [];
  let offset = 0;
  for (const [path, bytes] of files) {
    const name = Buffer.from(path);
    const packed = zlib.deflateRawSync(bytes);
    const header = little(
      [2, 20], [2, 0x800], [2, 8], [2, 0], [2, 33], [4, crc32(bytes)], [4, packed.length], [4, bytes.length], [2, name.length], [2, 0]);
    entries.push(Buffer.concat([little([4, 0x04034b50]), header, name, packed]));
    directory.push(little([4, 0x02014b50], [2, 20]), header, little([6, 0], [4, 0], [4, offset]), name);
    offset += entries.at(-1).length;
  }
  const listing = Buffer.concat(directory);
  const end = little([4, 0x06054b50], [4, 0], [2, files.length], [2, files.length], [4, listing.length], [4, offset], [2, 0]);
  return Buffer.concat([...entries, listing, end]);
}

module.exports = { encodePng, encodeZip };
