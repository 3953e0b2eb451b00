// Makes the sample's update as its content server offers it: `node patch.js SCRIPTS SERVER`, where SCRIPTS is the
// packed LuaScripts/ folder of the changed scripts. SERVER gets patch/version.json, which names the package with its
// size and MD5, and the package itself: a zip of those scripts and of the festival picture, for the persistent folder.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');
const { encodeZip } = require('./formats');
const scenery = require('./scenery');

const VERSION = '1.1.0';

const [scripts, server] = process.argv.slice(2);
if (!scripts || !server) {
  console.error('usage: node patch.js SCRIPTS SERVER');
  process.exit(2);
}

function filesOf(folder, prefix) {
  return fs.readdirSync(folder, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1)).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    const name = `${prefix}/${entry.name}`;
    return entry.isDirectory() ? filesOf(file, name) : [[name, fs.readFileSync(file)]];
  });
}

const files = [...filesOf(scripts, 'LuaScripts'), ['Patch/Festival.png', scenery.festival().toPng()]];
const zip = encodeZip(files);
const name = `patch-${VERSION}.zip`;
const target = path.join(server, 'patch');
fs.mkdirSync(target, { recursive: true });
fs.writeFileSync(path.join(target, name), zip);
const md5 = crypto.createHash('md5').update(zip).digest('hex');
fs.writeFileSync(path.join(target, 'version.json'), JSON.stringify({ version: VERSION, package: name, size: zip.length, md5 }));
console.log(`made the update to ${VERSION}: ${files.length} files, ${zip.length} bytes`);
