// The widgets page's own pictures, in its bundle: the toggle's box and tick, and the picker's arrow.
'use strict';

const { Canvas, grown, outline, roundRect, stroke } = require('./canvas');
const { night, slate, gold } = require('./palette');

module.exports = {
  /** Drawn small on a dark card: a dark well with a bright rim. */
  box: () => {
    const shape = roundRect(3, 3, 26, 26, 6);
    return { canvas: new Canvas(32, 32).fill(shape, night).fill(outline(grown(shape, -1.5), 3), gold) };
  },
  /** Inside the box while the toggle is on. */
  tick: () => ({ canvas: new Canvas(32, 32).fill(stroke(5, [9, 17], [14, 22], [23, 10]), gold) }),
  /** A chevron pointing down, for a light field. */
  arrow: () => ({ canvas: new Canvas(32, 32).fill(stroke(5, [8, 12], [16, 20], [24, 12]), slate) }),
};
