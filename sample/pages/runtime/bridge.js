// The page's side of the client's bridge. Native modules are described by the global __fbBatchedBridgeConfig;
// calling one only queues it. The client takes the queue when each of its calls into the page returns, delivers
// the calls in order and then ends the batch, which is when views are laid out and drawn.

let queue = [[], [], []];
const callbacks = new Map();
let nextCallbackId = 1;
let nextExceptionId = 1;
const callableModules = {};

export const NativeModules = {};

// The engine's log; a developer page runs elsewhere, where the engine's globals are missing.
export const hostLog =
  typeof log === 'function' ? log : typeof print === 'function' ? print : () => {};

function enqueue(moduleId, methodId, args) {
  queue[0].push(moduleId);
  queue[1].push(methodId);
  queue[2].push(args);
}

function flushedQueue() {
  if (queue[0].length === 0) return null;
  const taken = queue;
  queue = [[], [], []];
  return taken;
}

function callbackId(fn) {
  const id = nextCallbackId++;
  callbacks.set(id, fn);
  return id;
}

function errorText(error) {
  if (error instanceof Error) return { message: `${error.name}: ${error.message}`, stack: String(error.stack || '') };
  return { message: String(error), stack: '' };
}

// Every error that nothing else catches ends here, and reaches the client as a fatal exception.
export function reportFatal(error) {
  const { message, stack } = errorText(error);
  const exceptions = NativeModules.ExceptionsManager;
  if (exceptions) exceptions.reportFatalException(message, stack, nextExceptionId++);
  else hostLog(`uncaught: ${message}\n${stack}`);
}

export function guarded(fn) {
  return (...args) => {
    try {
      return fn(...args);
    } catch (error) {
      reportFatal(error);
      return undefined;
    }
  };
}

function rejection(answer) {
  const error = new Error(answer && answer.message !== undefined ? String(answer.message) : 'rejected');
  error.code = answer && answer.code !== undefined ? answer.code : -1;
  return error;
}

function makeMethod(moduleId, methodId, isPromise) {
  if (isPromise) {
    return (...args) =>
      new Promise((resolve, reject) => {
        let resolveId = 0;
        let rejectId = 0;
        resolveId = callbackId((value) => {
          callbacks.delete(rejectId);
          resolve(value);
        });
        rejectId = callbackId((answer) => {
          callbacks.delete(resolveId);
          reject(rejection(answer));
        });
        enqueue(moduleId, methodId, [...args, resolveId, rejectId]);
      });
  }
  return (...args) => enqueue(moduleId, methodId, args.map((arg) => (typeof arg === 'function' ? callbackId(arg) : arg)));
}

function buildModules() {
  // Developer pages get the configuration as JSON text.
  const given = globalThis.__fbBatchedBridgeConfig;
  const config = typeof given === 'string' ? JSON.parse(given) : given;
  const entries = (config && config.remoteModuleConfig) || [];
  entries.forEach((entry, moduleId) => {
    if (!entry) return;
    const [name, constants, methods, promiseIds] = entry;
    const module = Object.assign({}, constants || {});
    const promises = new Set(promiseIds || []);
    (methods || []).forEach((method, methodId) => {
      module[method] = makeMethod(moduleId, methodId, promises.has(methodId));
    });
    NativeModules[name] = module;
  });
}

// A module of the page that the client calls by name.
export function registerCallableModule(name, module) {
  callableModules[name] = module;
}

globalThis.__fbBatchedBridge = {
  callFunctionReturnFlushedQueue(moduleName, methodName, args) {
    guarded(() => {
      const module = callableModules[moduleName];
      if (!module || typeof module[methodName] !== 'function') {
        throw new Error(`${moduleName}.${methodName} is not a callable module of this page`);
      }
      module[methodName](...args);
    })();
    return flushedQueue();
  },
  invokeCallbackAndReturnFlushedQueue(id, args) {
    const fn = callbacks.get(id);
    if (fn) {
      callbacks.delete(id);
      guarded(fn)(...args);
    }
    return flushedQueue();
  },
  flushedQueue,
};

buildModules();
