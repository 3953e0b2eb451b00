// Writes the sample's video as YUV4MPEG2, which needs no encoder: a lantern that drifts across the dusk.
'use strict';

const palette = require('./palette');

const WIDTH = 96;
const HEIGHT = 64;
const FRAMES = 30;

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
  return Buffer.concat([Buffer.from('FRAME\n'), y, u, v]);
}

module.exports = {
  'video/Lantern.y4m': () => {
    const header = Buffer.from(`YUV4MPEG2 W${WIDTH} H${HEIGHT} F10:1 Ip A1:1 C420jpeg\n`);
    return Buffer.concat([header, ...Array.from({ length: FRAMES }, (_, i) => frame(i))]);
  },
};
