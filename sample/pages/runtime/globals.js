// What a page expects of its world and the engine does not give: console, timers, microtasks.
import { NativeModules, guarded, hostLog, registerCallableModule, reportFatal } from './bridge.js';

const format = (args) => args.map((arg) => (typeof arg === 'string' ? arg : safeJson(arg))).join(' ');

function safeJson(value) {
  if (value instanceof Error) return `${value.name}: ${value.message}`;
  try {
    return JSON.stringify(value);
  } catch (error) {
    return String(value);
  }
}

globalThis.console = {
  log: (...args) => hostLog(format(args)),
  info: (...args) => hostLog(format(args)),
  debug: (...args) => hostLog(format(args)),
  warn: (...args) => hostLog(`warning: ${format(args)}`),
  error: (...args) => hostLog(`error: ${format(args)}`),
};

// A rejected promise that nothing handles is an uncaught error too.
globalThis.onunhandledrejection = (event) => reportFatal(event.reason);

globalThis.queueMicrotask = (fn) => {
  Promise.resolve().then(guarded(fn));
};

// UTF-8 text and bytes, as libraries expect them.
if (typeof globalThis.TextEncoder !== 'function') {
  globalThis.TextEncoder = class TextEncoder {
    get encoding() {
      return 'utf-8';
    }
    encode(text = '') {
      const bytes = unescape(encodeURIComponent(String(text)));
      return Uint8Array.from(bytes, (c) => c.charCodeAt(0));
    }
  };
  globalThis.TextDecoder = class TextDecoder {
    get encoding() {
      return 'utf-8';
    }
    decode(bytes = new Uint8Array()) {
      const view = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes.buffer || bytes);
      let text = '';
      for (const byte of view) text += String.fromCharCode(byte);
      return decodeURIComponent(escape(text));
    }
  };
}

// Timers: the page owns the ids and the functions; the client's clock says when they are due.
const timers = new Map();
const idleCallbacks = new Map();
let nextTimerId = 1;

function startTimer(fn, ms, args, repeat) {
  if (typeof fn !== 'function') return 0;
  const id = nextTimerId++;
  timers.set(id, { fn, args, repeat });
  const duration = Math.max(0, Math.round(Number(ms) || 0));
  NativeModules.Timing.createTimer(id, duration, Date.now(), repeat);
  return id;
}

function stopTimer(id) {
  if (!timers.delete(id)) return;
  NativeModules.Timing.deleteTimer(id);
}

globalThis.setTimeout = (fn, ms, ...args) => startTimer(fn, ms, args, false);
globalThis.setInterval = (fn, ms, ...args) => startTimer(fn, ms, args, true);
globalThis.clearTimeout = stopTimer;
globalThis.clearInterval = stopTimer;

globalThis.requestIdleCallback = (fn) => {
  const id = nextTimerId++;
  idleCallbacks.set(id, fn);
  if (idleCallbacks.size === 1) NativeModules.Timing.setSendIdleEvents(true);
  return id;
};
globalThis.cancelIdleCallback = (id) => {
  if (idleCallbacks.delete(id) && idleCallbacks.size === 0) NativeModules.Timing.setSendIdleEvents(false);
};

registerCallableModule('JSTimers', {
  callTimers(ids) {
    for (const id of ids) {
      const timer = timers.get(id);
      if (!timer) continue;
      if (!timer.repeat) timers.delete(id);
      guarded(timer.fn)(...timer.args);
    }
  },
  callIdleCallbacks(frameTime) {
    const pending = [...idleCallbacks.values()];
    idleCallbacks.clear();
    NativeModules.Timing.setSendIdleEvents(false);
    const deadline = { didTimeout: false, timeRemaining: () => Math.max(0, frameTime + 16 - Date.now()) };
    for (const fn of pending) guarded(fn)(deadline);
  },
});

// Device events: the client's messages to the page.
const listeners = new Map();

export const DeviceEventEmitter = {
  addListener(name, fn) {
    if (!listeners.has(name)) listeners.set(name, new Set());
    listeners.get(name).add(fn);
    return { remove: () => listeners.get(name).delete(fn) };
  },
};

registerCallableModule('RCTDeviceEventEmitter', {
  emit(name, arg) {
    for (const fn of [...(listeners.get(name) || [])]) guarded(fn)(arg);
  },
});

// Developer pages talk to a development server; this runtime has no hot reload, so it only answers.
registerCallableModule('HMRClient', { setup() {}, enable() {}, disable() {} });
