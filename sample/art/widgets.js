// The sprites of the UI atlas. Each gives its picture and, when it stretches, the width of its border.
'use strict';

const { Canvas, circle, fade, gradient, grown, mix, outline, polygon, roundRect, stroke } = require('./canvas');
const { night, ink, slate, ember, gold, parchment, teal, white } = require('./palette');

/** A rounded plate with a rim and a soft shadow. */
function plate(top, bottom, rim) {
  const shape = roundRect(8, 6, 48, 48, 12);
  const canvas = new Canvas(64, 64).glow(roundRect(9, 9, 46, 47, 12), fade(night, 0.7), 8);
  return { canvas: canvas.fill(shape, gradient(6, 54, top, bottom)).fill(outline(grown(shape, -1), 2), rim), border: 24 };
}

/** A round badge with a sign that `draw(canvas)` paints. */
function badge(draw) {
  const disc = circle(48, 48, 44);
  const canvas = new Canvas(96, 96).fill(disc, gradient(4, 92, slate, night)).fill(outline(disc, 3), gradient(4, 92, gold, ember));
  draw(canvas);
  return { canvas };
}

function emblem() {
  const canvas = new Canvas(256, 256);
  const body = grown(polygon([104, 88], [152, 88], [168, 128], [152, 180], [104, 180], [88, 128]), 8);
  const flame = grown(polygon([128, 112], [138, 146], [128, 158], [118, 146]), 6);
  canvas.glow(body, fade(ember, 0.6), 70).fill(body, gradient(80, 188, gold, ember)).glow(flame, white, 26).fill(flame, white);
  canvas.fill(outline(circle(128, 54, 13), 5), gold);
  for (const y of [68, 184]) canvas.fill(roundRect(98, y, 60, 16, 6), slate).fill(outline(roundRect(98, y, 60, 16, 6), 3), gold);
  return { canvas };
}

module.exports = {
  panel: () => plate(fade(ink, 0.94), fade(night, 0.94), fade(gold, 0.55)),
  card: () => plate(mix(slate, ink, 0.2), ink, fade(gold, 0.8)),
  button: () => plate(gold, mix(gold, ember, 0.7), fade(parchment, 0.8)),
  well: () => plate(night, night, slate),
  pill: () => ({ canvas: new Canvas(32, 32).fill(roundRect(1, 1, 30, 30, 10), white), border: 12 }),
  emblem,
  icon_update: () => badge((canvas) => {
    canvas.fill(stroke(7, [48, 26], [48, 55]), teal).fill(stroke(7, [35, 44], [48, 57], [61, 44]), teal);
    canvas.fill(stroke(5, [28, 60], [28, 69], [68, 69], [68, 60]), parchment);
  }),
  icon_chat: () => badge((canvas) => {
    canvas.fill(roundRect(23, 28, 50, 34, 11), parchment).fill(polygon([34, 60], [48, 60], [32, 73]), parchment);
    for (const x of [36, 48, 60]) canvas.fill(circle(x, 45, 3.6), teal);
  }),
};
