// The mini-games' pictures: cards, stars, the lock, the burrows, the pin board and the dog's field. Each is painted
// in the sample's palette into "ui/minigames/NAME.png".
'use strict';

const { Canvas, circle, everywhere, fade, gradient, grown, mix, outline, polygon, roundRect, seeded, stroke, without } =
  require('./canvas');
const { night, ink, slate, dusk, rose, ember, gold, parchment, teal, frost, white } = require('./palette');

const brown = mix(ember, night, 0.55);
const earth = mix(brown, night, 0.45);

/** A five-pointed star about (cx, cy). */
function star(cx, cy, outer, inner) {
  const points = [];
  for (let i = 0; i < 10; i++) {
    const angle = -Math.PI / 2 + (i * Math.PI) / 5;
    const r = i % 2 ? inner : outer;
    points.push([cx + r * Math.cos(angle), cy + r * Math.sin(angle)]);
  }
  return polygon(...points);
}

/** A card of 128 x 160 with a rim, and a motif that `draw(canvas)` paints in its middle. */
function card(top, bottom, rim, draw) {
  const shape = roundRect(6, 6, 116, 148, 14);
  const canvas = new Canvas(128, 160).glow(grown(shape, -2), fade(night, 0.8), 6);
  canvas.fill(shape, gradient(6, 154, top, bottom)).fill(outline(grown(shape, -4), 3), rim);
  if (draw) draw(canvas);
  return { canvas };
}

const faceCard = (draw) => card(parchment, mix(parchment, gold, 0.35), fade(gold, 0.9), draw);

const pictures = {
  // The back every card shows until it is turned: a lantern's glow in a diamond lattice.
  card_back: () =>
    card(slate, ink, gold, (canvas) => {
      for (let y = 22; y < 150; y += 20) {
        for (let x = 20; x < 120; x += 20) canvas.fill(outline(polygon([x, y - 8], [x + 8, y], [x, y + 8], [x - 8, y]), 1.5), fade(gold, 0.35));
      }
      canvas.glow(circle(64, 80, 14), fade(gold, 0.9), 30).fill(circle(64, 80, 12), gold);
    }),
  // The face of a card before the player turns it: the same back, quieter, so the grid reads as face down.
  card_hidden: () => card(mix(slate, ink, 0.5), ink, fade(gold, 0.5), (canvas) => canvas.fill(circle(64, 80, 10), fade(gold, 0.4))),
  face_lantern: () =>
    faceCard((canvas) => {
      canvas.glow(circle(64, 86, 26), fade(gold, 0.8), 22);
      canvas.fill(roundRect(42, 56, 44, 58, 12), gradient(56, 114, gold, ember)).fill(outline(roundRect(42, 56, 44, 58, 12), 3), brown);
      canvas.fill(roundRect(50, 46, 28, 10, 3), brown).fill(stroke(4, [56, 46], [64, 34], [72, 46]), brown);
      canvas.fill(roundRect(50, 114, 28, 8, 3), brown);
    }),
  face_leaf: () =>
    faceCard((canvas) => {
      const leaf = polygon([64, 34], [92, 62], [90, 100], [64, 126], [38, 100], [36, 62]);
      canvas.fill(grown(leaf, 2), gradient(34, 126, teal, mix(teal, night, 0.4)));
      canvas.fill(stroke(3, [64, 44], [64, 124]), mix(teal, parchment, 0.6));
      for (const y of [66, 84, 102]) canvas.fill(stroke(2.5, [64, y + 8], [80, y]), mix(teal, parchment, 0.5)).fill(stroke(2.5, [64, y + 8], [48, y]), mix(teal, parchment, 0.5));
    }),
  face_moon: () =>
    faceCard((canvas) => {
      canvas.glow(circle(64, 80, 32), fade(frost, 0.7), 18);
      canvas.fill(without(circle(64, 80, 32), circle(80, 68, 28)), gradient(48, 112, frost, dusk));
      canvas.fill(star(92, 110, 9, 4), gold).fill(star(96, 50, 6, 2.6), gold);
    }),
  face_flame: () =>
    faceCard((canvas) => {
      const flame = polygon([64, 30], [86, 70], [90, 100], [76, 124], [52, 124], [38, 100], [44, 72]);
      canvas.glow(flame, fade(ember, 0.7), 16).fill(grown(flame, 3), gradient(30, 124, gold, ember, rose));
      canvas.fill(grown(polygon([64, 72], [74, 100], [70, 118], [58, 118], [54, 100]), 2), gradient(72, 118, parchment, gold));
    }),
  face_gem: () =>
    faceCard((canvas) => {
      const gem = polygon([40, 66], [52, 48], [76, 48], [88, 66], [64, 116]);
      canvas.fill(grown(gem, 2), gradient(48, 116, rose, dusk));
      canvas.fill(polygon([52, 50], [64, 66], [76, 50]), fade(white, 0.35)).fill(stroke(2, [40, 66], [88, 66]), fade(white, 0.5));
      canvas.fill(stroke(2, [64, 66], [64, 114]), fade(white, 0.25));
    }),
  face_fish: () =>
    faceCard((canvas) => {
      canvas.fill(polygon([30, 80], [54, 58], [84, 62], [96, 80], [84, 98], [54, 102]), gradient(58, 102, teal, slate));
      canvas.fill(polygon([94, 80], [112, 62], [110, 98]), teal).fill(circle(50, 76, 5), night).fill(circle(48, 74, 1.8), white);
      for (const x of [64, 74]) canvas.fill(stroke(2, [x, 66], [x + 4, 80], [x, 94]), fade(parchment, 0.6));
    }),
  // The light round a turned card.
  card_glow: () => {
    const shape = roundRect(10, 10, 108, 140, 14);
    return { canvas: new Canvas(128, 160).glow(outline(shape, 4), fade(gold, 0.9), 9).fill(outline(shape, 4), gold) };
  },
  // The mark of a found pair.
  pair_mark: () => {
    const canvas = new Canvas(64, 64).glow(circle(32, 32, 22), fade(gold, 0.8), 10).fill(circle(32, 32, 22), gradient(10, 54, gold, ember));
    return { canvas: canvas.fill(stroke(6, [21, 33], [29, 41], [44, 24]), night) };
  },
  star_on: () => {
    const canvas = new Canvas(64, 64).glow(star(32, 34, 28, 12), fade(gold, 0.8), 8);
    return { canvas: canvas.fill(star(32, 34, 27, 11.5), gradient(6, 58, gold, ember)).fill(outline(star(32, 34, 27, 11.5), 2), fade(parchment, 0.8)) };
  },
  star_off: () => ({ canvas: new Canvas(64, 64).fill(star(32, 34, 27, 11.5), fade(night, 0.7)).fill(outline(star(32, 34, 27, 11.5), 2.5), fade(slate, 0.9)) }),
  lock_closed: () => {
    const canvas = new Canvas(96, 96).fill(outline(roundRect(28, 10, 40, 50, 20), 9), frost);
    return { canvas: canvas.fill(roundRect(16, 40, 64, 48, 12), gradient(40, 88, gold, ember)).fill(circle(48, 60, 7), brown).fill(roundRect(45, 60, 6, 16, 3), brown) };
  },
  // The dial of the needle game: a ring of ticks round a dark face.
  dial: () => {
    const canvas = new Canvas(512, 512);
    canvas.glow(circle(256, 256, 236), fade(teal, 0.35), 18);
    canvas.fill(circle(256, 256, 240), gradient(16, 496, slate, ink)).fill(outline(circle(256, 256, 236), 6), fade(gold, 0.8));
    canvas.fill(circle(256, 256, 200), gradient(56, 456, ink, night)).fill(outline(circle(256, 256, 200), 3), fade(frost, 0.3));
    for (let i = 0; i < 60; i++) {
      const angle = (i * Math.PI) / 30;
      const inner = i % 5 ? 214 : 206;
      const point = (r) => [256 + r * Math.cos(angle), 256 + r * Math.sin(angle)];
      canvas.fill(stroke(i % 5 ? 2 : 4, point(inner), point(228)), fade(parchment, i % 5 ? 0.45 : 0.85));
    }
    return { canvas };
  },
  // The halo round the dial, white so that the game can colour it.
  halo: () => {
    const canvas = new Canvas(512, 512).glow(outline(circle(256, 256, 236), 10), fade(white, 0.7), 16);
    return { canvas: canvas.fill(outline(circle(256, 256, 236), 10), white) };
  },
  orb: () => {
    const canvas = new Canvas(64, 64).glow(circle(32, 32, 18), fade(gold, 0.9), 14);
    return { canvas: canvas.fill(circle(32, 32, 18), gradient(14, 50, parchment, gold, ember)).fill(circle(26, 26, 5), fade(white, 0.8)) };
  },
  // Backdrops: the dusk sky over the valley, and the meadow of the burrows.
  sky: () => {
    const canvas = new Canvas(320, 180).fill(everywhere, gradient(0, 180, night, ink, mix(dusk, ink, 0.5)));
    const random = seeded(11);
    for (let i = 0; i < 70; i++) {
      const x = random() * 320;
      const y = random() * 120;
      canvas.fill(circle(x, y, 0.4 + random() * 0.8), fade(parchment, 0.3 + random() * 0.6));
    }
    canvas.fill(polygon([0, 150], [60, 128], [130, 146], [210, 122], [320, 142], [320, 180], [0, 180]), fade(night, 0.85));
    return { canvas };
  },
  meadow: () => {
    const canvas = new Canvas(320, 180).fill(everywhere, gradient(0, 180, mix(dusk, ink, 0.3), mix(teal, night, 0.55), mix(teal, night, 0.7)));
    canvas.fill(polygon([0, 70], [80, 54], [170, 66], [250, 50], [320, 62], [320, 180], [0, 180]), gradient(50, 180, mix(teal, night, 0.45), mix(teal, night, 0.75)));
    const random = seeded(5);
    for (let i = 0; i < 120; i++) {
      const x = random() * 320;
      const y = 70 + random() * 110;
      canvas.fill(stroke(1, [x, y], [x + random() * 2 - 1, y - 3 - random() * 3]), fade(mix(teal, parchment, 0.3), 0.5));
    }
    return { canvas };
  },
  hole: () => {
    const canvas = new Canvas(256, 128);
    canvas.fill(roundRect(8, 40, 240, 80, 40), gradient(40, 120, brown, earth));
    return { canvas: canvas.fill(roundRect(28, 50, 200, 56, 28), gradient(50, 106, night, mix(night, earth, 0.5))) };
  },
  hole_front: () => ({ canvas: new Canvas(256, 64).fill(roundRect(8, 0, 240, 40, 20), gradient(0, 40, mix(brown, gold, 0.2), earth)) }),
  mole: () => mole(mix(brown, gold, 0.35), parchment),
  mole_rare: () => mole(mix(rose, ember, 0.4), gold),
  hammer: () => {
    const canvas = new Canvas(128, 128).fill(stroke(10, [40, 100], [88, 36]), gradient(36, 100, gold, brown));
    return { canvas: canvas.fill(roundRect(56, 8, 64, 40, 10), gradient(8, 48, frost, slate)).fill(outline(roundRect(56, 8, 64, 40, 10), 3), fade(night, 0.6)) };
  },
  bonk: () => ({ canvas: new Canvas(96, 96).glow(star(48, 48, 40, 18), fade(parchment, 0.9), 10).fill(star(48, 48, 38, 17), gradient(10, 86, white, gold)) }),
  // The pin board: a wooden disc with a brass hub.
  board: () => {
    const canvas = new Canvas(256, 256).glow(circle(128, 128, 116), fade(night, 0.8), 10);
    canvas.fill(circle(128, 128, 116), gradient(12, 244, mix(ember, brown, 0.3), brown));
    for (const r of [96, 72, 48]) canvas.fill(outline(circle(128, 128, r), 2), fade(earth, 0.6));
    return { canvas: canvas.fill(outline(circle(128, 128, 114), 5), gold).fill(circle(128, 128, 24), gradient(104, 152, gold, ember)) };
  },
  pin_head: () => ({ canvas: new Canvas(48, 48).glow(circle(24, 24, 16), fade(teal, 0.6), 6).fill(circle(24, 24, 16), gradient(8, 40, mix(teal, white, 0.3), teal)).fill(circle(19, 19, 4), fade(white, 0.7)) }),
  // The dog's field: the dog, the bees and their hive, the ledge.
  dog: () => {
    const canvas = new Canvas(128, 128);
    const fur = mix(gold, parchment, 0.4);
    canvas.fill(polygon([22, 44], [40, 18], [50, 58]), brown).fill(polygon([106, 44], [88, 18], [78, 58]), brown);
    canvas.fill(circle(64, 70, 44), gradient(26, 114, fur, gold)).fill(circle(64, 92, 22), parchment);
    canvas.fill(circle(48, 64, 6), night).fill(circle(80, 64, 6), night).fill(circle(46, 62, 2), white).fill(circle(78, 62, 2), white);
    return { canvas: canvas.fill(roundRect(56, 80, 16, 11, 5), night).fill(stroke(2.5, [64, 90], [64, 98], [56, 102]), night).fill(stroke(2.5, [64, 98], [72, 102]), night) };
  },
  bee: () => {
    const canvas = new Canvas(64, 64).fill(circle(24, 18, 12), fade(frost, 0.75)).fill(circle(40, 18, 12), fade(frost, 0.75));
    canvas.fill(roundRect(10, 24, 44, 30, 15), gold);
    for (const x of [24, 36]) canvas.fill(roundRect(x, 24, 6, 30, 2), night);
    return { canvas: canvas.fill(circle(48, 36, 3), night).fill(polygon([8, 39], [2, 36], [2, 42]), night) };
  },
  hive: () => {
    const canvas = new Canvas(128, 112);
    const dome = roundRect(14, 8, 100, 98, 44);
    canvas.fill(dome, gradient(8, 106, gold, ember));
    for (const y of [30, 52, 74]) canvas.fill(stroke(4, [18, y], [110, y]), fade(brown, 0.6));
    return { canvas: canvas.fill(roundRect(50, 80, 28, 22, 11), night) };
  },
  ledge: () => ({ canvas: new Canvas(128, 32).fill(roundRect(2, 4, 124, 24, 8), gradient(4, 28, mix(ember, brown, 0.2), brown)).fill(outline(roundRect(2, 4, 124, 24, 8), 2), fade(gold, 0.6)), border: 12 }),
};

/** A round mole looking out of its burrow, in `fur`, with a `snout`. */
function mole(fur, snout) {
  const canvas = new Canvas(160, 160);
  canvas.fill(roundRect(24, 20, 112, 150, 56), gradient(20, 160, fur, mix(fur, night, 0.4)));
  canvas.fill(circle(56, 64, 9), night).fill(circle(104, 64, 9), night).fill(circle(53, 61, 3), white).fill(circle(101, 61, 3), white);
  canvas.fill(roundRect(58, 76, 44, 30, 15), snout).fill(circle(80, 82, 8), rose);
  canvas.fill(roundRect(70, 104, 9, 12, 2), white).fill(roundRect(81, 104, 9, 12, 2), white);
  return { canvas: canvas.fill(roundRect(18, 116, 36, 22, 11), snout).fill(roundRect(106, 116, 36, 22, 11), snout) };
}

module.exports = Object.fromEntries(Object.entries(pictures).map(([name, paint]) => [`ui/minigames/${name}.png`, paint]));
