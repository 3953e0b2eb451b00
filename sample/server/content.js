// The content server: the files of the --content folder under /content/, with HEAD and byte ranges.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { pipeline } = require('node:stream/promises');

const PREFIX = '/content/';

/** The first and last byte that a Range header asks for; an end past the file is cut, as HTTP says. */
function parseRange(header, size) {
  const match = /^bytes=(\d+)-(\d*)$/.exec(header ?? '');
  return match && { start: Number(match[1]), end: Math.min(Number(match[2] || size), size - 1) };
}

exports.start = (server) => {
  if (!server.options.content) return;
  const root = path.resolve(server.options.content);
  server.published.contentUrl = server.published.serverUrl + PREFIX.slice(0, -1);

  server.route(PREFIX, async ({ request, response, url }) => {
    const file = path.join(root, decodeURIComponent(url.pathname.slice(PREFIX.length)));
    const status = file.startsWith(root + path.sep) && fs.statSync(file, { throwIfNoEntry: false });
    if (!status || !status.isFile()) return response.writeHead(404).end();

    const range = parseRange(request.headers.range, status.size);
    if (range && range.start > range.end) {
      return response.writeHead(416, { 'Content-Range': `bytes */${status.size}` }).end();
    }
    response.writeHead(range ? 206 : 200, {
      'Accept-Ranges': 'bytes',
      'Content-Length': range ? range.end - range.start + 1 : status.size,
      ...(range && { 'Content-Range': `bytes ${range.start}-${range.end}/${status.size}` }),
    });
    if (request.method === 'HEAD') return response.end();
    await pipeline(fs.createReadStream(file, range ?? {}), response);
  });
};
