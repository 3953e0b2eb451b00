// The sample's server, on loopback only.
//
//   node main.js [--settings FILE] [--content DIR] [--port N] [--write-settings FILE] [--dev-page FILE]
//                [--dev-assets FILE]
//
// Every other file of this folder is a service that exports `start(server)`. Once all have started, the server prints
// "ready" and the settings that a client needs to reach it, and writes them, merged with the given ones, to a file.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { once } = require('node:events');
const { parseArgs } = require('node:util');

const HOST = '127.0.0.1';
const LARGEST_BODY = 16 << 20;

class Server {
  #routes = [];

  constructor(options) {
    this.options = options;
    /** The client's settings, where keys and salts come from. */
    this.settings = JSON.parse(fs.readFileSync(options.settings, 'utf8'));
    /** What the client must add to its settings to reach this server; services put their addresses here. */
    this.published = {};
  }

  /** Serves the paths under `prefix` with `handle({request, response, url, body})`, which may be async. */
  route(prefix, handle) {
    this.#routes.push({ prefix, handle });
  }

  /** Lets a net or http server listen on loopback, and gives its port. */
  async listen(listener, port = 0) {
    await once(listener.listen(port, HOST), 'listening');
    return listener.address().port;
  }

  async serve(request, response) {
    try {
      const url = new URL(request.url, this.published.serverUrl);
      const route = this.#routes.find(({ prefix }) => url.pathname.startsWith(prefix));
      if (!route) return response.writeHead(404).end();
      await route.handle({ request, response, url, body: await readBody(request) });
    } catch (error) {
      console.error(`${request.method} ${request.url.split('?')[0]}: ${error.message}`);
      response.headersSent ? response.destroy() : response.writeHead(400).end();
    }
  }
}

async function readBody(request) {
  const pieces = [];
  let size = 0;
  for await (const piece of request) {
    if ((size += piece.length) > LARGEST_BODY) throw new Error('the body is too large');
    pieces.push(piece);
  }
  return Buffer.concat(pieces);
}

async function main() {
  const text = { type: 'string' };
  const { values } = parseArgs({
    options: { settings: text, content: text, port: text, 'write-settings': text, 'dev-page': text, 'dev-assets': text },
  });
  const server = new Server({ settings: path.join(__dirname, '../settings.json'), ...values });

  // Services that speak WebSocket take their upgrades from here.
  server.http = http.createServer(server.serve.bind(server));
  const port = await server.listen(server.http, Number(values.port ?? 0));
  server.published.serverUrl = `http://${HOST}:${port}`;
  for (const file of fs.readdirSync(__dirname).sort()) {
    if (file.endsWith('.js') && file !== path.basename(__filename)) await require(`./${file}`).start?.(server);
  }

  // Whoever waits for the file reads it whole: it appears at once, by a rename.
  if (values['write-settings']) {
    const partial = `${values['write-settings']}.${process.pid}.partial`;
    fs.writeFileSync(partial, JSON.stringify({ ...server.settings, ...server.published }, null, 2));
    fs.renameSync(partial, values['write-settings']);
  }
  console.log(`ready ${JSON.stringify(server.published)}`);
}

main().catch((error) => {
  console.error(`server: ${error.message}`);
  process.exit(1);
});
