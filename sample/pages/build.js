// Bundles one page for the client: node build.js ENTRY OUT. The bundle is a plain script; vesk-pack compiles it.
const path = require('path');
const esbuild = require('esbuild');

const [entry, out] = process.argv.slice(2);
if (!entry || !out) {
  console.error('usage: node build.js ENTRY OUT');
  process.exit(2);
}
esbuild
  .build({
    entryPoints: [entry],
    outfile: out,
    bundle: true,
    format: 'iife',
    target: 'es2020',
    minify: true,
    legalComments: 'none',
    jsx: 'transform',
    define: { 'process.env.NODE_ENV': '"production"' },
    nodePaths: [path.join(__dirname, 'node_modules')],
    logLevel: 'warning',
  })
  .catch(() => process.exit(1));
