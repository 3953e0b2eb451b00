// The battle's head-up art: bar layers, digit fonts and word pictures on one sheet, whose layout a JSON file beside
// it gives, and the pieces that the head-up templates show as they are.
'use strict';

const { Canvas, circle, fade, gradient, grown, mix, outline, polygon, roundRect, stroke } = require('./canvas');
const { night, ink, slate, dusk, rose, ember, gold, parchment, teal, frost, white } = require('./palette');

// Glyphs as lines on a grid 4 wide and 6 high, y down.
const GLYPHS = {
  0: [[[1, 0], [3, 0], [4, 1], [4, 5], [3, 6], [1, 6], [0, 5], [0, 1], [1, 0]]],
  1: [[[1, 1.2], [2.2, 0], [2.2, 6]], [[1, 6], [3.4, 6]]],
  2: [[[0, 1], [1, 0], [3, 0], [4, 1], [4, 2.2], [0, 6], [4, 6]]],
  3: [[[0, 0.6], [1, 0], [3, 0], [4, 1], [4, 2], [3, 3], [1.4, 3]], [[3, 3], [4, 4], [4, 5], [3, 6], [1, 6], [0, 5.4]]],
  4: [[[3, 6], [3, 0], [0, 4], [4.2, 4]]],
  5: [[[4, 0], [0.4, 0], [0, 3], [3, 2.6], [4, 3.6], [4, 5], [3, 6], [0, 6]]],
  6: [[[3.6, 0], [1.4, 0], [0, 2], [0, 5], [1, 6], [3, 6], [4, 5], [4, 4], [3, 3], [0.4, 3]]],
  7: [[[0, 0], [4, 0], [1.6, 6]]],
  8: [[[1, 3], [0, 2], [0, 1], [1, 0], [3, 0], [4, 1], [4, 2], [3, 3], [1, 3], [0, 4], [0, 5], [1, 6], [3, 6],
    [4, 5], [4, 4], [3, 3]]],
  9: [[[3.6, 3], [1, 3], [0, 2], [0, 1], [1, 0], [3, 0], [4, 1], [4, 4], [2.6, 6], [0.4, 6]]],
  '+': [[[2, 1.4], [2, 4.6]], [[0.4, 3], [3.6, 3]]],
  '-': [[[0.6, 3], [3.4, 3]]],
  B: [[[0, 0], [0, 6], [3, 6], [4, 5], [4, 4], [3, 3], [0, 3]], [[0, 0], [3, 0], [4, 1], [4, 2], [3, 3]]],
  C: [[[4, 0.6], [3, 0], [1, 0], [0, 1], [0, 5], [1, 6], [3, 6], [4, 5.4]]],
  D: [[[0, 0], [0, 6], [2.4, 6], [4, 4.4], [4, 1.6], [2.4, 0], [0, 0]]],
  E: [[[4, 0], [0, 0], [0, 6], [4, 6]], [[0, 3], [3, 3]]],
  G: [[[4, 1], [3, 0], [1, 0], [0, 1], [0, 5], [1, 6], [3, 6], [4, 5], [4, 3.4], [2.2, 3.4]]],
  I: [[[2, 0], [2, 6]], [[0.8, 0], [3.2, 0]], [[0.8, 6], [3.2, 6]]],
  K: [[[0, 0], [0, 6]], [[4, 0], [0, 3.6]], [[1.4, 2.4], [4, 6]]],
  L: [[[0, 0], [0, 6], [4, 6]]],
  M: [[[0, 6], [0, 0], [2, 3.4], [4, 0], [4, 6]]],
  N: [[[0, 6], [0, 0], [4, 6], [4, 0]]],
  O: [[[1, 0], [3, 0], [4, 1], [4, 5], [3, 6], [1, 6], [0, 5], [0, 1], [1, 0]]],
  U: [[[0, 0], [0, 5], [1, 6], [3, 6], [4, 5], [4, 0]]],
};

/** Writes `text` at (left, top), `unit` pixels to a grid step, outlined in the night's colour. */
function write(canvas, text, left, top, unit, paint, weight = 1.15) {
  const lines = [];
  [...text].forEach((character, i) => {
    for (const line of GLYPHS[character] || []) {
      lines.push(line.map(([x, y]) => [left + (x + i * 5.6) * unit, top + y * unit]));
    }
  });
  for (const points of lines) canvas.glow(stroke(unit * weight * 2.2, ...points), fade(night, 0.8), unit * 1.2);
  for (const points of lines) canvas.fill(stroke(unit * weight * 2.2, ...points), night);
  for (const points of lines) canvas.fill(stroke(unit * weight, ...points), paint);
  return canvas;
}

const textWidth = (text, unit) => ([...text].length * 5.6 - 1.6) * unit;

// The digit fonts: the prefix of their sprites, and their colours from top to bottom.
const FONTS = {
  a_ui_putong_: [white, gold],
  a_baoji_: [gold, ember, rose],
  a_ui_hx_: [white, teal],
  a_ui_neili_: [white, frost],
  a_ui_nl_: [parchment, gold],
};
const DIGITS = '0123456789+-';
const CELL = [34, 46];
const UNIT = 5;

// The word pictures: sprite name, text and colours.
const WORDS = [
  ['zd_gedang', 'BLOCK', [white, frost]],
  ['zd_huibi', 'DODGE', [white, teal]],
  ['zd_mianyi', 'IMMUNE', [white, gold]],
  ['zd_jisha_enemy', 'KILL', [gold, ember, rose]],
  ['zd_jisha_hero', 'KILL', [white, teal]],
];
const BARS = [
  ['a_zd_xuetiao_lv', teal, mix(teal, night, 0.5)],
  ['a_zd_xuetiao_hong', rose, mix(rose, night, 0.45)],
  ['a_zd_xuetiao_zi_da', mix(dusk, rose, 0.3), mix(dusk, night, 0.4)],
  ['a_zd_xuetiao_blue_da', frost, mix(frost, slate, 0.6)],
  ['a_zd_nengliang', gold, ember],
];

function bar(canvas, left, top, light, dark) {
  const body = roundRect(left, top, 126, 12, 5);
  canvas.fill(body, gradient(top, top + 12, mix(light, white, 0.35), light, dark));
  return canvas.fill(roundRect(left + 3, top + 2, 120, 3, 1.5), fade(white, 0.35));
}

/** A flame-like burst behind the critical number. */
function burst(canvas, cx, cy) {
  const points = [];
  for (let i = 0; i < 16; ++i) {
    const angle = (i / 16) * Math.PI * 2;
    const r = i % 2 ? 16 : 30;
    points.push([cx + Math.cos(angle) * r, cy + Math.sin(angle) * r]);
  }
  const star = polygon(...points);
  canvas.glow(star, fade(ember, 0.8), 10).fill(star, gradient(cy - 30, cy + 30, gold, ember, rose));
  return canvas.fill(circle(cx, cy, 9), fade(white, 0.9));
}

function shield(canvas, cx, cy) {
  const body = polygon([cx - 15, cy - 16], [cx + 15, cy - 16], [cx + 15, cy], [cx, cy + 18], [cx - 15, cy]);
  return canvas.glow(body, fade(night, 0.8), 6).fill(body, gradient(cy - 16, cy + 18, white, frost, slate))
    .fill(outline(body, 2.5), ink);
}

function bolt(canvas, cx, cy) {
  const body = polygon([cx + 4, cy - 18], [cx - 12, cy + 3], [cx - 1, cy + 3], [cx - 5, cy + 18], [cx + 12, cy - 4],
    [cx + 1, cy - 4]);
  return canvas.glow(body, fade(ember, 0.7), 7).fill(body, gradient(cy - 18, cy + 18, white, gold, ember));
}

/** A sheet to paint on, and the sprites placed on it for its sidecar, in pixels from the lower left corner. */
function sheet(width, height) {
  const canvas = new Canvas(width, height);
  const sprites = [];
  const place = (name, left, top, w, h) => sprites.push({ name, rect: [left, height - top - h, w, h] });
  return { canvas, sprites, place };
}

/** The atlases of the head-up parts: the bars of "battle_ui", and the digits, words and icons of "language_zh_cn". */
function sheets() {
  const bars = sheet(512, 64);
  BARS.forEach(([name, light, dark], i) => {
    const left = 4 + (i % 3) * 134;
    const row = 4 + Math.floor(i / 3) * 18;
    bar(bars.canvas, left, row, light, dark);
    bars.place(name, left, row, 126, 12);
  });
  const words = sheet(512, 512);
  const { canvas, place } = words;
  let top = 4;
  for (const [prefix, colours] of Object.entries(FONTS)) {
    [...DIGITS].forEach((digit, i) => {
      const left = 2 + i * (CELL[0] + 8);
      write(canvas, digit, left + (CELL[0] - 4 * UNIT) / 2, top + (CELL[1] - 6 * UNIT) / 2, UNIT,
        gradient(top + 6, top + CELL[1] - 6, ...colours));
      place(prefix + (digit === '+' ? 'jia' : digit === '-' ? 'jian' : digit), left, top, CELL[0], CELL[1]);
    });
    top += CELL[1] + 4;
  }
  let left = 4;
  for (const [name, text, colours] of WORDS) {
    const w = Math.ceil(textWidth(text, 4.4)) + 16;
    if (left + w > 512) { left = 4; top += 44; }
    write(canvas, text, left + 8, top + 7, 4.4, gradient(top + 7, top + 33, ...colours), 1.25);
    place(name, left, top, w, 40);
    left += w + 6;
  }
  top += 48;
  burst(canvas, 36, top + 34);
  place('zd_baoji', 4, top + 2, 64, 64);
  shield(canvas, 106, top + 34);
  place('zd_fangyu', 84, top + 12, 44, 44);
  bolt(canvas, 160, top + 34);
  place('zd_nengliang', 138, top + 12, 44, 44);
  return { battle_ui: bars, language_zh_cn: words };
}

// The pieces that the templates show by themselves.
const pieces = {
  frame: () => {
    const shape = roundRect(2, 2, 132, 16, 7);
    const canvas = new Canvas(136, 20).glow(shape, fade(night, 0.8), 2).fill(shape, gradient(2, 18, night, ink));
    return { canvas: canvas.fill(outline(grown(shape, -0.5), 1.5), fade(gold, 0.75)), border: 8 };
  },
  trail: () => ({ canvas: new Canvas(32, 12).fill(roundRect(0, 0, 32, 12, 5), white), border: 6 }),
  glow: () => {
    const canvas = new Canvas(40, 28).glow(roundRect(10, 9, 20, 10, 5), white, 9);
    return { canvas: canvas.fill(outline(roundRect(8, 7, 24, 14, 7), 2), white), border: 13 };
  },
  bubble: () => {
    const body = roundRect(6, 4, 84, 48, 16);
    const tail = polygon([30, 50], [46, 50], [30, 64]);
    const canvas = new Canvas(96, 68).glow(body, fade(night, 0.6), 6).glow(tail, fade(night, 0.6), 6);
    canvas.fill(body, gradient(4, 52, white, parchment)).fill(tail, parchment);
    return { canvas: canvas.fill(outline(grown(body, -1), 2.5), gold), border: 22 };
  },
};

function files() {
  const written = {};
  let painted;
  const once = () => (painted = painted || sheets());
  for (const name of ['battle_ui', 'language_zh_cn']) {
    written[`atlases/${name}.png`] = () => once()[name].canvas.toPng();
    written[`atlases/${name}.png.meta`] = () => Buffer.from(`${JSON.stringify({ sprites: once()[name].sprites })}\n`);
  }
  for (const [name, paint] of Object.entries(pieces)) {
    written[`ui/battlehud/${name}.png`] = () => paint().canvas.toPng();
    written[`ui/battlehud/${name}.png.meta`] = () => {
      const { border } = paint();
      return Buffer.from(JSON.stringify({ border: [border, border, border, border] }));
    };
  }
  const spark = () => new Canvas(32, 32).glow(circle(16, 16, 2), white, 14).toPng();
  written['CommonEffect/spark.png'] = spark;
  written['Resources/Battle/glow.png'] = spark;
  return written;
}

module.exports = files();
