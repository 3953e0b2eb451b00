// Paints the sample's pictures and writes its sounds into a content folder, and its video among the plain files
// beside it: `node main.js CONTENT`. The same bytes for the same code.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const battle = require('./battle');
const figure = require('./figure');
const games = require('./games');
const page = require('./page');
const puzzle = require('./puzzle');
const scenery = require('./scenery');
const sounds = require('./sounds');
const video = require('./video');
const widgets = require('./widgets');

/** Each picture by its path in the content folder, with the sidecar of its import settings when it has one. */
const pictures = {
  'art/Backdrop.png': () => ({ canvas: scenery.backdrop() }),
  'art/Harvest.png': () => ({ canvas: scenery.harvest() }),
  'art/Winter.png': () => ({ canvas: scenery.winter() }),
  ...Object.fromEntries(Object.entries(widgets).map(([name, paint]) => [`ui/widgets/${name}.png`, paint])),
  ...puzzle,
  // The events page's pictures, in its own bundle.
  'page/events/lantern.png': widgets.emblem,
  'page/events/valley.png': () => ({ canvas: scenery.harvest() }),
  // The widgets page's toggle, its box and the tick that shows while it is on, and its picker's arrow.
  'page/widgets/box.png': page.box,
  'page/widgets/mark.png': page.tick,
  'page/widgets/arrow.png': page.arrow,
  ...games,
};

const content = process.argv[2];
if (!content) {
  console.error('usage: node main.js CONTENT');
  process.exit(2);
}
for (const [file, paint] of Object.entries(pictures)) {
  const { canvas, border } = paint();
  const target = path.join(content, file);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.writeFileSync(target, canvas.toPng());
  if (border) fs.writeFileSync(`${target}.meta`, JSON.stringify({ border: [border, border, border, border] }));
}
for (const [file, write] of Object.entries({ ...sounds, ...figure, ...battle })) {
  const target = path.join(content, file);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.writeFileSync(target, write());
}
// Videos are plain files of the data folder, next to the content.
for (const [file, write] of Object.entries(video)) {
  const target = path.join(content, '..', 'files', file);
  fs.mkdirSync(path.dirname(target), { recursive: true });
  fs.writeFileSync(target, write());
}
console.log(`painted ${Object.keys(pictures).length} pictures into ${content}`);
