// The debugger of developer pages: a worker that attaches to the relay and runs the page's script in a context of its
// own, as a browser tab would. Each request of the game is answered in turn, with the calls that the page queued.
'use strict';

const http = require('node:http');
const vm = require('node:vm');
const { workerData } = require('node:worker_threads');
const WebSocket = require('ws');

/** The page's world: nothing of Node's, only what a page may find in any JavaScript engine, and a log. */
function newContext() {
  const print = (...args) => console.log(`page: ${args.join(' ')}`);
  return vm.createContext({ print });
}

function fetchText(url) {
  return new Promise((resolve, reject) => {
    http
      .get(url, (response) => {
        const pieces = [];
        response.on('data', (piece) => pieces.push(piece));
        response.on('end', () => {
          const text = Buffer.concat(pieces).toString('utf8');
          if (response.statusCode !== 200) reject(new Error(`${url.split('?')[0]}: HTTP ${response.statusCode}`));
          else resolve(text);
        });
      })
      .on('error', reject);
  });
}

/** Lets the page's promise jobs run. */
const settle = () => new Promise((resolve) => setImmediate(resolve));

/** Three parallel lists of calls, and the calls that the page queued while its promises settled. */
async function withLaterCalls(context, queue) {
  const all = [[], [], []];
  for (let next = queue; ; ) {
    if (next) next.slice(0, 3).forEach((list, i) => all[i].push(...list));
    await settle();
    next = context.__fbBatchedBridge?.flushedQueue();
    if (!next) break;
  }
  return all[0].length ? all : null;
}

async function answer(context, request) {
  const bridge = () => {
    if (!context.__fbBatchedBridge) throw new Error('the page has not set up its bridge');
    return context.__fbBatchedBridge;
  };
  switch (request.method) {
    case 'prepareJSRuntime':
      return { context: newContext() };
    case 'executeApplicationScript': {
      for (const [name, value] of Object.entries(request.inject ?? {})) context[name] = value;
      const source = await fetchText(request.url);
      vm.runInContext(source, context, { filename: 'index.bundle' });
      // The game does not read this reply for calls: what the script queued goes with the next answer.
      await settle();
      return {};
    }
    case 'callFunctionReturnFlushedQueue':
      return { result: JSON.stringify(await withLaterCalls(context, bridge().callFunctionReturnFlushedQueue(...request.arguments))) };
    case 'invokeCallbackAndReturnFlushedQueue':
      return { result: JSON.stringify(await withLaterCalls(context, bridge().invokeCallbackAndReturnFlushedQueue(...request.arguments))) };
    default:
      throw new Error(`unknown method ${request.method}`);
  }
}

const socket = new WebSocket(workerData.relayUrl);
let context = newContext();
let work = Promise.resolve();

socket.on('message', (data) => {
  let request;
  try {
    request = JSON.parse(data.toString('utf8'));
  } catch {
    return;
  }
  if (typeof request.id !== 'number' || typeof request.method !== 'string') return;
  // In the order they came, one at a time.
  work = work.then(async () => {
    let reply;
    try {
      const done = await answer(context, request);
      if (done.context) context = done.context;
      reply = { replyID: request.id, result: done.result };
    } catch (error) {
      console.error(`debugger: ${request.method}: ${error.message}`);
      reply = { replyID: request.id, error: error.message };
    }
    if (socket.readyState === WebSocket.OPEN) socket.send(JSON.stringify(reply));
  });
});
socket.on('close', () => process.exit(0));
socket.on('error', (error) => {
  console.error(`debugger: ${error.message}`);
  process.exit(1);
});
