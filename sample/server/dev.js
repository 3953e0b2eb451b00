// The development server of developer pages, on the main port:
//
//   GET  /index.bundle            the page's script (--dev-page FILE, read anew for every request)
//   POST /index.bundle            the same as a "multipart/mixed" stream: bundling progress, then the script, or an
//                                 error part with status 500 when the script does not compile
//   GET  /getRHBaseAb             the page's asset bundle (--dev-assets FILE)
//   GET  /launch-js-devtools      starts the debugger, which runs the page's script in Node.js
//   WS   /debugger-proxy?role=client|debugger   the relay between the game and the debugger
//
// and, for the pages themselves, /dev/echo (HTTP: answers what it was sent, with the status "status", after
// "wait" seconds) and the WebSocket /dev/socket (echoes
// text; "fragments:N:SIZE" answers N fragments with a ping between each, "big:SIZE" one message of SIZE bytes).
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { Worker } = require('node:worker_threads');
const { WebSocketServer } = require('ws');

const BOUNDARY = 'vesk-dev-bundle';
const PROGRESS_STEPS = 3;
// The client refuses larger messages; "big:" may ask for more, to see that it does.
const LARGEST_ECHO = 64 << 20;

function multipartPart(headers, body) {
  const lines = Object.entries(headers).map(([name, value]) => `${name}: ${value}\r\n`);
  return Buffer.concat([Buffer.from(`--${BOUNDARY}\r\n${lines.join('')}\r\n`), Buffer.from(body), Buffer.from('\r\n')]);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The script of the page, or the compile error as a bundler reports it, with its terminal colours. */
function readPage(file) {
  if (!file) return { error: { name: 'Error', message: 'the server has no developer page (--dev-page)', stack: '' } };
  let source;
  try {
    source = fs.readFileSync(file);
  } catch (error) {
    return { error: { name: 'Error', message: `cannot read ${path.basename(file)}: ${error.code}`, stack: '' } };
  }
  try {
    new vm.Script(source.toString('utf8'), { filename: path.basename(file) });
  } catch (error) {
    return { error: { name: error.name, message: `\x1b[31m${error.name}\x1b[39m: ${error.message}`, stack: '' } };
  }
  return { source };
}

async function streamBundle(response, file) {
  response.writeHead(200, { 'Content-Type': `multipart/mixed; boundary="${BOUNDARY}"` });
  response.write('The bundle follows in parts.\r\n');
  for (let done = 1; done <= PROGRESS_STEPS; ++done) {
    response.write(multipartPart({ 'Content-Type': 'application/json' }, JSON.stringify({ done, total: PROGRESS_STEPS })));
    await pause(5);
  }
  const { source, error } = readPage(file);
  if (error) {
    response.write(multipartPart({ 'Content-Type': 'application/json', 'X-Http-Status': 500 }, JSON.stringify(error)));
  } else {
    const head = {
      'X-Metro-Files-Changed-Count': 0,
      'Content-Type': 'application/javascript',
      'Content-Length': source.length,
    };
    const part = multipartPart(head, source);
    // In a few pieces, as a large bundle arrives.
    const step = Math.max(1, Math.ceil(part.length / 4));
    for (let start = 0; start < part.length; start += step) {
      response.write(part.subarray(start, start + step));
      await pause(5);
    }
  }
  response.end(`--${BOUNDARY}--\r\n`);
}

/** One game and one debugger; what either says goes to the other, and nothing is kept for a side that is away. */
class Relay {
  client = null;
  debugger = null;

  attach(role, socket) {
    const other = role === 'client' ? 'debugger' : 'client';
    this[role]?.close(1000, 'replaced');
    this[role] = socket;
    socket.on('message', (data, isBinary) => {
      if (!isBinary && this[other]?.readyState === 1) this[other].send(data.toString('utf8'));
    });
    socket.on('close', () => {
      if (this[role] === socket) this[role] = null;
    });
    socket.on('error', () => {});
    // A notice without a reply id, as relays send when a side comes or goes.
    if (role === 'debugger') this.client?.send(JSON.stringify({ $event: 'debugger-attached' }));
  }
}

function echoSocket(socket) {
  socket.on('error', () => {});
  socket.on('message', (data, isBinary) => {
    if (isBinary) return;
    const text = data.toString('utf8');
    const fragments = /^fragments:(\d+):(\d+)$/.exec(text);
    const big = /^big:(\d+)$/.exec(text);
    if (fragments) {
      const [count, size] = [Number(fragments[1]), Number(fragments[2])];
      for (let i = 0; i < count; ++i) {
        socket.send(String.fromCharCode(97 + (i % 26)).repeat(size), { fin: i === count - 1 });
        if (i < count - 1) socket.ping('between');
      }
    } else if (big) {
      socket.send('x'.repeat(Math.min(Number(big[1]), LARGEST_ECHO)));
    } else {
      socket.send(text);
    }
  });
}

exports.start = (server) => {
  const page = server.options['dev-page'];
  const assets = server.options['dev-assets'];
  const relay = new Relay();
  let debuggerWorker = null;

  server.route('/index.bundle', async ({ request, response }) => {
    if (request.method === 'POST' && /multipart\/mixed/.test(request.headers.accept ?? '')) {
      return streamBundle(response, page);
    }
    const { source, error } = readPage(page);
    if (error) return response.writeHead(500, { 'Content-Type': 'application/json' }).end(JSON.stringify(error));
    response.writeHead(200, { 'Content-Type': 'application/javascript', 'Content-Length': source.length }).end(source);
  });

  server.route('/getRHBaseAb', ({ response }) => {
    const bytes = assets && fs.existsSync(assets) ? fs.readFileSync(assets) : null;
    if (!bytes) return response.writeHead(404).end();
    response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length }).end(bytes);
  });

  server.route('/launch-js-devtools', ({ response }) => {
    if (!debuggerWorker) {
      const relayUrl = `${server.published.serverUrl.replace('http:', 'ws:')}/debugger-proxy?role=debugger`;
      debuggerWorker = new Worker(path.join(__dirname, 'devtools/debugger.js'), { workerData: { relayUrl } });
      debuggerWorker.on('error', (error) => console.error(`debugger: ${error.message}`));
      debuggerWorker.on('exit', () => (debuggerWorker = null));
      // The server may end while a debugger runs.
      debuggerWorker.unref();
    }
    response.writeHead(200, { 'Content-Type': 'text/plain' }).end('OK');
  });

  server.route('/dev/echo', async ({ request, response, url, body }) => {
    const answer = {
      method: request.method,
      query: Object.fromEntries(url.searchParams),
      contentType: request.headers['content-type'] ?? null,
      probe: request.headers['x-probe'] ?? null,
      body: body.toString('utf8'),
    };
    // "wait" keeps the answer back for so many seconds, at most ten.
    await pause(Math.min(Number(url.searchParams.get('wait') ?? 0), 10) * 1000);
    const status = Number(url.searchParams.get('status') ?? 200);
    response.writeHead(status, { 'Content-Type': 'application/json', 'X-Echo': 'yes' }).end(JSON.stringify(answer));
  });

  const sockets = new WebSocketServer({ noServer: true });
  server.http.on('upgrade', (request, socket, head) => {
    const url = new URL(request.url, server.published.serverUrl);
    const role = url.searchParams.get('role');
    const proxy = url.pathname === '/debugger-proxy' && (role === 'client' || role === 'debugger');
    if (!proxy && url.pathname !== '/dev/socket') return socket.destroy();
    sockets.handleUpgrade(request, socket, head, (connection) => {
      if (proxy) relay.attach(role, connection);
      else echoSocket(connection);
    });
  });
};
