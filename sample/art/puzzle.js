// The picture puzzle's two pictures, each cut into four pieces named by their place, left to right and top to
// bottom: "texture/active/NAME/0.png" to "3.png", one bundle a picture.
'use strict';

const { Canvas, circle, everywhere, gradient, polygon } = require('./canvas');
const { night, ink, slate, dusk, rose, ember, gold, parchment, teal } = require('./palette');

const SIZE = 200;
const CUT = 2;

/** A lantern over the water at dusk. */
function lantern(canvas) {
  canvas.fill(everywhere, gradient(0, SIZE, dusk, rose, ink));
  canvas.glow(circle(200, 150, 40), gold, 90).fill(circle(200, 150, 40), gold);
  canvas.fill(polygon([0, 300], [120, 230], [260, 290], [400, 240], [400, 400], [0, 400]), night);
  canvas.fill(polygon([190, 190], [210, 190], [205, 300], [195, 300]), ember);
}

/** Two hills and the moon. */
function hills(canvas) {
  canvas.fill(everywhere, gradient(0, SIZE * 2, night, slate));
  canvas.fill(circle(300, 90, 45), parchment);
  canvas.fill(circle(90, 420, 230), teal);
  canvas.fill(circle(340, 460, 220), ink);
}

function pieces(name, paint) {
  const whole = new Canvas(SIZE * CUT, SIZE * CUT);
  paint(whole);
  const entries = {};
  for (let row = 0; row < CUT; row++) {
    for (let column = 0; column < CUT; column++) {
      entries[`texture/active/${name}/${row * CUT + column}.png`] = () => {
        const piece = new Canvas(SIZE, SIZE);
        piece.fill(everywhere, (x, y) => {
          const at = ((Math.floor(y) + row * SIZE) * whole.width + Math.floor(x) + column * SIZE) * 4;
          return Array.from(whole.pixels.subarray(at, at + 4));
        });
        return { canvas: piece };
      };
    }
  }
  return entries;
}

module.exports = { ...pieces('lantern', lantern), ...pieces('hills', hills) };
