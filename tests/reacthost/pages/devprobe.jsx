// A developer page: it runs in the development server's debugger and reaches the network through the client. What
// it learns goes to the page store under "dev.*", where the test reads it.
import { AppRegistry, DeviceEventEmitter, NativeModules, View } from '../../../sample/pages/runtime/index.js';
import { registerCallableModule } from '../../../sample/pages/runtime/bridge.js';
import React, { useEffect, useState } from 'react';

const { AsyncStorage, Networking, WebSocketModule, SourceCode } = NativeModules;
const note = (key, value) => AsyncStorage.setItem(`dev.${key}`, typeof value === 'string' ? value : JSON.stringify(value));

// The page's hot-reload client, as the client drives it.
const hmr = [];
const heardHmr = (what) => {
  hmr.push(what);
  note('hmr', hmr);
};
registerCallableModule('HMRClient', {
  setup: (...args) => heardHmr(`setup ${args.join(' ')}`),
  enable: () => heardHmr('enable'),
  disable: () => heardHmr('disable'),
});

// What the page's networking library does with the two modules.
let nextRequest = 1;
function request(method, url, headers, body) {
  const id = nextRequest++;
  const events = [];
  return new Promise((resolve) => {
    const subscriptions = [];
    const listen = (name) =>
      subscriptions.push(
        DeviceEventEmitter.addListener(name, (args) => {
          if (args[0] !== id) return;
          events.push(name === 'didReceiveNetworkResponse' ? [name, args[1], args[2]['X-Echo'] || null] : [name, ...args.slice(1)]);
          if (name === 'didCompleteNetworkResponse') {
            subscriptions.forEach((s) => s.remove());
            resolve(events);
          }
        }),
      );
    ['didSendNetworkData', 'didReceiveNetworkResponse', 'didReceiveNetworkData', 'didCompleteNetworkResponse'].forEach(listen);
    Networking.sendRequest(method, url, id, headers, body ? { string: body } : {}, 'text', false, 0, false);
  });
}

function socketTalk(url) {
  const heard = [];
  const socket = 7;
  DeviceEventEmitter.addListener('websocketOpen', (event) => {
    if (event.id !== socket) return;
    heard.push('open');
    WebSocketModule.send('hello', socket);
    WebSocketModule.send('y'.repeat(300), socket);
    WebSocketModule.send('fragments:4:100', socket);
    WebSocketModule.send('big:70000', socket);
    WebSocketModule.send('big:20000000', socket);
  });
  DeviceEventEmitter.addListener('websocketMessage', (event) => {
    if (event.id !== socket) return;
    const data = event.data;
    heard.push(data.length > 20 ? `${data[0]}${data[data.length - 1]}x${data.length}` : data);
  });
  DeviceEventEmitter.addListener('websocketClosed', (event) => {
    if (event.id !== socket) return;
    heard.push(`closed ${event.code} ${event.reason}`);
    note('socket', heard);
  });
  WebSocketModule.connect(url, [], {}, socket);
}

function Probe({ props }) {
  const [phase, setPhase] = useState('starting');
  useEffect(() => {
    const counted = AsyncStorage.getItem('dev.runs').then((runs) => note('runs', String(Number(runs || 0) + 1)));
    note('props', props === undefined ? 'undefined' : props);
    const base = SourceCode.scriptURL.replace(/\/index\.bundle.*$/, '');
    if (props === 'fail') {
      // A native call with the wrong arguments: the panel shows the error.
      NativeModules.Timing.createTimer('not a number');
      return;
    }
    if (props === 'reload') {
      counted.then(() => NativeModules.DevSettings.reload());
      return;
    }
    if (props === 'slow') {
      request("GET", `${base}/dev/echo?wait=5`, [], null);
      WebSocketModule.connect(`${base.replace('http:', 'ws:')}/dev/socket`, [], {}, 9);
      return;
    }
    Promise.all([
      request('GET', `${base}/dev/echo?x=1`, [['X-Probe', 'yes'], []], null),
      request('POST', `${base}/dev/echo`, [['Content-Type', 'application/json']], 'abc'),
      request('GET', `${base}/dev/echo?status=404`, [], null),
      request('GET', 'file:///etc/passwd', [], null),
    ]).then((all) => note('http', all));
    socketTalk(`${base.replace('http:', 'ws:')}/dev/socket`);
    setPhase('running');
  }, []);
  return <View style={{ width: 100, height: phase === 'running' ? 50 : 10 }} />;
}

AppRegistry.registerComponent('WexApp', () => Probe);
// The log box's root shows once its first batch has ended: give it a view.
AppRegistry.registerComponent('LogBox', () => () => <View style={{ width: 10, height: 10 }} />);
