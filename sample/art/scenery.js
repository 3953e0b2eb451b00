// The valley, as the backdrop of the menus and as the two seasons of the news picture.
'use strict';

const { Canvas, below, circle, everywhere, fade, gradient, mix, polygon, roundRect, seeded } = require('./canvas');
const { night, ink, slate, dusk, rose, ember, gold, parchment, frost, white } = require('./palette');

/** A skyline around `level`: a few octaves of sharp-crested waves. */
function ridge(random, level, height, wavelength) {
  const octaves = [1, 2.3, 5.1, 11.7].map((rate) => ({ rate, phase: random() * 7 }));
  const wave = (x, { rate, phase }) => (Math.abs(Math.sin((x / wavelength) * rate + phase)) - 0.6) / rate ** 1.15;
  return (x) => level + height * octaves.reduce((sum, octave) => sum + wave(x, octave), 0);
}

function pine(canvas, x, foot, height, paint) {
  for (const tier of [0, 1, 2, 3]) {
    const [base, half] = [foot - height * 0.2 * tier, height * (0.26 - 0.05 * tier)];
    canvas.fill(polygon([x - half, base], [x + half, base], [x, base - height * 0.42]), paint);
  }
}

function castle(canvas, x, foot, unit, paint) {
  canvas.fill(roundRect(x - 5 * unit, foot - 3 * unit, 10 * unit, 7 * unit), paint);
  for (const [offset, height, width] of [[-5, 5, 1.8], [5, 5.6, 1.8], [-2, 7, 1.7], [1, 9.5, 2.6]]) {
    const [centre, top, half] = [x + offset * unit, foot - height * unit, (width * unit) / 2];
    canvas.fill(roundRect(centre - half, top, half * 2, (height + 4) * unit), paint);
    canvas.fill(polygon([centre - half * 1.45, top + 1], [centre + half * 1.45, top + 1], [centre, top - half * 3.2]), paint);
    const window = roundRect(centre - unit * 0.22, top + unit * 0.9, unit * 0.44, unit * 0.9, unit * 0.2);
    canvas.glow(window, fade(ember, 0.7), unit * 1.6).fill(window, gold);
  }
}

function valley(width, height, { sky, far, near, lanterns = 0, snow = 0 }) {
  const canvas = new Canvas(width, height);
  const random = seeded(11);
  const unit = height / 72;
  canvas.fill(everywhere, gradient(0, height * 0.68, ...sky));
  for (let i = 0; i < 170; i++) {
    const [x, y] = [random() * width, random() ** 1.6 * height * 0.5];
    canvas.fill(circle(x, y, 0.4 + random() * unit * 0.1), fade(white, (1 - (2 * y) / height) * (0.3 + random() * 0.7)));
  }
  const moon = circle(width * 0.8, height * 0.22, unit * 5.5);
  canvas.glow(moon, fade(parchment, 0.4), unit * 22).fill(moon, parchment);

  for (const depth of [0, 1, 2, 3]) {
    const tone = mix(far, near, depth / 3);
    const level = height * (0.58 + depth * 0.115);
    const skyline = ridge(random, level, unit * (15 - depth * 3.6), width / (6.5 - depth));
    if (depth === 1) castle(canvas, width * 0.8, skyline(width * 0.8), unit * 1.25, tone);
    canvas.fill(below(skyline), gradient(level - unit * 4, level + unit * 16, tone, mix(tone, sky.at(-1), depth < 3 ? 0.4 : 0)));
    for (let i = 0; depth >= 2 && i < 26; i++) {
      const x = random() * width;
      pine(canvas, x, skyline(x) + unit, unit * (depth * 2.2 + random() * 3.5), tone);
    }
  }

  for (let i = 0; i < lanterns; i++) {
    const size = unit * (0.35 + random() ** 2 * 0.9);
    const lantern = roundRect(random() * width, height * (0.15 + random() * 0.65), size, size * 1.35, size * 0.35);
    canvas.glow(lantern, fade(ember, 0.55), size * 5).fill(lantern, gold);
  }
  for (let i = 0; i < snow; i++) {
    canvas.fill(circle(random() * width, random() * height, unit * (0.12 + random() * 0.25)), fade(white, 0.85));
  }
  return canvas;
}

module.exports = {
  backdrop: () => valley(1280, 720, { sky: [night, slate, dusk, rose], far: mix(dusk, slate, 0.4), near: night, lanterns: 34 }),
  harvest: () => valley(720, 320, { sky: [dusk, rose, ember, gold], far: mix(rose, dusk, 0.5), near: mix(night, dusk, 0.3) }),
  /** The picture that the sample's update brings: the valley lit for the harvest festival. */
  festival: () => valley(720, 320, { sky: [night, dusk, rose, ember], far: mix(rose, dusk, 0.6), near: night, lanterns: 60 }),
  winter: () => valley(720, 320, { sky: [night, ink, slate, frost], far: mix(frost, slate, 0.45), near: ink, lanterns: 26, snow: 220 }),
};
