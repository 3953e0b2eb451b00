// A small painter over signed distance functions: a shape is `(x, y) => distance`, negative inside, and a paint is a
// colour or `(x, y) => colour`. Coordinates are pixels from the top left corner.
'use strict';

const { encodePng } = require('./formats');

const clamp = (value, low = 0, high = 1) => Math.min(high, Math.max(low, value));

/** `[r, g, b, a]` in 0..1 from "#rrggbb". */
const colour = (hex, alpha = 1) => [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16) / 255).concat(alpha);
const fade = ([r, g, b, a], alpha) => [r, g, b, a * alpha];
const mix = (from, to, t) => from.map((channel, i) => channel + (to[i] - channel) * clamp(t));

/** Runs through the colours from `top` to `bottom`. */
const gradient = (top, bottom, ...colours) => (x, y) => {
  const place = clamp((y - top) / (bottom - top)) * (colours.length - 1);
  const index = Math.min(Math.floor(place), colours.length - 2);
  return mix(colours[index], colours[index + 1], place - index);
};

/** Shapes carry the box that holds them, so that painting visits only its pixels. */
const boxed = (shape, left, top, right, bottom) => Object.assign(shape, { box: [left, top, right, bottom] });
const widened = (shape, { box }, by) => (box ? boxed(shape, box[0] - by, box[1] - by, box[2] + by, box[3] + by) : shape);

const everywhere = () => -1;
const circle = (cx, cy, r) => boxed((x, y) => Math.hypot(x - cx, y - cy) - r, cx - r, cy - r, cx + r, cy + r);

function roundRect(left, top, width, height, r = 0) {
  const distance = (x, y) => {
    const dx = Math.abs(x - left - width / 2) - width / 2 + r;
    const dy = Math.abs(y - top - height / 2) - height / 2 + r;
    return Math.hypot(Math.max(dx, 0), Math.max(dy, 0)) + Math.min(Math.max(dx, dy), 0) - r;
  };
  return boxed(distance, left, top, left + width, top + height);
}

function toSegment(x, y, [ax, ay], [bx, by]) {
  const t = clamp(((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2));
  return Math.hypot(x - ax - (bx - ax) * t, y - ay - (by - ay) * t);
}

function around(shape, points) {
  const [xs, ys] = [0, 1].map((axis) => points.map((point) => point[axis]));
  return boxed(shape, Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys));
}

const grown = (shape, by) => widened((x, y) => shape(x, y) - by, shape, Math.max(by, 0));
const outline = (shape, width) => widened((x, y) => Math.abs(shape(x, y)) - width / 2, shape, width);
const without = (shape, hole) => widened((x, y) => Math.max(shape(x, y), -hole(x, y)), shape, 0);

/** A line through the points, with round ends. */
function stroke(width, ...points) {
  const distance = (x, y) => Math.min(...points.slice(1).map((point, i) => toSegment(x, y, points[i], point)));
  return grown(around(distance, points), width / 2);
}

function polygon(...points) {
  return around((x, y) => {
    let nearest = Infinity;
    let inside = false;
    points.forEach((a, i) => {
      const b = points[(i + 1) % points.length];
      nearest = Math.min(nearest, toSegment(x, y, a, b));
      if (a[1] > y !== b[1] > y && x < a[0] + ((y - a[1]) / (b[1] - a[1])) * (b[0] - a[0])) inside = !inside;
    });
    return inside ? -nearest : nearest;
  }, points);
}

/** What lies below the curve `heightAt(x)`. */
const below = (heightAt) => (x, y) => (heightAt(x) - y) / Math.hypot(1, heightAt(x + 0.5) - heightAt(x - 0.5));

/** The same numbers in 0..1 on every run. */
const seeded = (seed) => () => (seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 2 ** 32;

class Canvas {
  constructor(width, height) {
    this.width = width;
    this.height = height;
    this.pixels = new Float32Array(width * height * 4);
  }

  fill(shape, paint) {
    return this.#paint(shape, paint, 1, (distance) => clamp(0.5 - distance));
  }

  /** Light, or shadow, that fades out within `reach` of the shape. */
  glow(shape, paint, reach) {
    return this.#paint(shape, paint, reach, (distance) => clamp(1 - distance / reach) ** 3);
  }

  #paint(shape, paint, reach, coverageAt) {
    const { pixels, width, height } = this;
    const [left, top, right, bottom] = shape.box ?? [0, 0, width, height];
    for (let y = Math.max(0, Math.floor(top - reach)); y < Math.min(height, bottom + reach); y++) {
      for (let x = Math.max(0, Math.floor(left - reach)); x < Math.min(width, right + reach); x++) {
        const coverage = coverageAt(shape(x + 0.5, y + 0.5));
        if (coverage <= 0) continue;
        const source = typeof paint === 'function' ? paint(x + 0.5, y + 0.5) : paint;
        const at = (y * width + x) * 4;
        const over = source[3] * coverage;
        const under = pixels[at + 3] * (1 - over);
        if (over <= 0) continue;
        for (let i = 0; i < 3; i++) pixels[at + i] = (source[i] * over + pixels[at + i] * under) / (over + under);
        pixels[at + 3] = over + under;
      }
    }
    return this;
  }

  toPng() {
    const bytes = Buffer.from(Uint8ClampedArray.from(this.pixels, (channel) => channel * 255).buffer);
    // A clear pixel takes the colour of a neighbour, or filtering would draw a dark fringe around each shape.
    const row = this.width * 4;
    for (let at = 0; at < bytes.length; at += 4) {
      const from = bytes[at + 3] === 0 && [4, -4, row, -row].find((step) => bytes[at + step + 3] > 0);
      if (from) bytes.copy(bytes, at, at + from, at + from + 3);
    }
    return encodePng(this.width, this.height, bytes);
  }
}

module.exports = {
  Canvas, below, circle, colour, everywhere, fade, gradient, grown, mix, outline, polygon, roundRect, seeded, stroke, without,
};
