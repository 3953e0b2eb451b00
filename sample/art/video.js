// Writes the sample's video as an AVI file of raw pictures and sound, which needs no encoder: a lantern that drifts
// across the dusk, humming and crackling as it goes.
'use strict';

const palette = require('./palette');

const WIDTH = 96;
const HEIGHT = 64;
const FRAMES = 30;
const FRAME_RATE = 10;
const SOUND_RATE = 22050;
const SOUND_PER_FRAME = SOUND_RATE / FRAME_RATE;

/** Limited-range BT.601, as the player reads it. */
function yuv([r, g, b]) {
  return [16 + 65.481 * r + 128.553 * g + 24.966 * b, 128 - 37.797 * r - 74.203 * g + 112 * b,
    128 + 112 * r - 93.786 * g - 18.214 * b].map(Math.round);
}

function frame(index) {
  const y = Buffer.alloc(WIDTH * HEIGHT);
  const u = Buffer.alloc((WIDTH * HEIGHT) / 4);
  const v = Buffer.alloc((WIDTH * HEIGHT) / 4);
  const centre = [12 + (index * (WIDTH - 24)) / (FRAMES - 1), HEIGHT / 2 + 10 * Math.sin(index / 4)];
  for (let row = 0; row < HEIGHT; ++row) {
    for (let x = 0; x < WIDTH; ++x) {
      const near = Math.hypot(x - centre[0], row - centre[1]) < 8;
      const sky = row < HEIGHT * 0.7 ? palette.ink : palette.slate;
      const [luma, blue, red] = yuv(near ? palette.gold : sky);
      y[row * WIDTH + x] = luma;
      if (row % 2 === 0 && x % 2 === 0) {
        u[(row / 2) * (WIDTH / 2) + x / 2] = blue;
        v[(row / 2) * (WIDTH / 2) + x / 2] = red;
      }
    }
  }
  return Buffer.concat([y, u, v]);
}

/** The lantern's tenth of a second of sound: a low hum and the odd crackle, from a seeded generator. */
function sound(index, random) {
  const samples = Buffer.alloc(SOUND_PER_FRAME * 2);
  for (let i = 0; i < SOUND_PER_FRAME; ++i) {
    const t = (index * SOUND_PER_FRAME + i) / SOUND_RATE;
    const hum = 0.12 * Math.sin(2 * Math.PI * 110 * t) * (0.8 + 0.2 * Math.sin(2 * Math.PI * 0.5 * t));
    const crackle = random() < 0.002 ? 0.5 * (random() - 0.5) : 0;
    samples.writeInt16LE(Math.round(Math.max(-1, Math.min(1, hum + crackle)) * 32767), i * 2);
  }
  return samples;
}

const fourcc = (text) => Buffer.from(text, 'latin1');
const u16 = (value) => { const b = Buffer.alloc(2); b.writeUInt16LE(value); return b; };
const u32 = (value) => { const b = Buffer.alloc(4); b.writeUInt32LE(value >>> 0); return b; };

/** A RIFF chunk, padded to an even size. */
function chunk(id, ...parts) {
  const body = Buffer.concat(parts);
  return Buffer.concat([fourcc(id), u32(body.length), body, body.length % 2 ? Buffer.alloc(1) : Buffer.alloc(0)]);
}
const list = (kind, ...parts) => chunk('LIST', fourcc(kind), ...parts);

function avi() {
  const pictureBytes = (WIDTH * HEIGHT * 3) / 2;
  let seed = 12345;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648);
  const header = chunk('avih', u32(1e6 / FRAME_RATE), u32(pictureBytes * FRAME_RATE + SOUND_RATE * 2), u32(0),
    u32(0x10), u32(FRAMES), u32(0), u32(2), u32(pictureBytes), u32(WIDTH), u32(HEIGHT), Buffer.alloc(16));
  const pictures = list('strl',
    chunk('strh', fourcc('vids'), fourcc('I420'), u32(0), u16(0), u16(0), u32(0), u32(1), u32(FRAME_RATE), u32(0),
      u32(FRAMES), u32(pictureBytes), u32(0xffffffff), u32(0), u16(0), u16(0), u16(WIDTH), u16(HEIGHT)),
    chunk('strf', u32(40), u32(WIDTH), u32(HEIGHT), u16(1), u16(12), fourcc('I420'), u32(pictureBytes), u32(0), u32(0),
      u32(0), u32(0)));
  const sounds = list('strl',
    chunk('strh', fourcc('auds'), u32(0), u32(0), u16(0), u16(0), u32(0), u32(1), u32(SOUND_RATE), u32(0),
      u32(FRAMES * SOUND_PER_FRAME), u32(SOUND_PER_FRAME * 2), u32(0xffffffff), u32(2), u16(0), u16(0), u16(0), u16(0)),
    chunk('strf', u16(1), u16(1), u32(SOUND_RATE), u32(SOUND_RATE * 2), u16(2), u16(16), u16(0)));
  // Each picture with its sound beside it, and the index that lets a player seek.
  const blocks = [];
  const index = [];
  let offset = 4;
  for (let i = 0; i < FRAMES; ++i) {
    for (const [id, bytes] of [['00dc', frame(i)], ['01wb', sound(i, random)]]) {
      const block = chunk(id, bytes);
      index.push(fourcc(id), u32(0x10), u32(offset), u32(bytes.length));
      offset += block.length;
      blocks.push(block);
    }
  }
  const body = Buffer.concat([fourcc('AVI '), list('hdrl', header, pictures, sounds), list('movi', ...blocks),
    chunk('idx1', ...index)]);
  return Buffer.concat([fourcc('RIFF'), u32(body.length), body]);
}

module.exports = {
  'video/Lantern.avi': avi,
};
