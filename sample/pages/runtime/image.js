// The page's <Image>: the client's "ZevImage", which sends a load event only when the page listens for it. A
// source may be a name or {uri}.
import React from 'react';

const loadEvents = [
  ['onLoadStart', 'listenOnLoadStart'],
  ['onProgress', 'listenOnProgress'],
  ['onLoad', 'listenOnLoad'],
  ['onError', 'listenOnError'],
  ['onLoadEnd', 'listenOnLoadEnd'],
];

export function Image(props) {
  // The flags go first: a flag counts only for the loads that start after it.
  const native = {};
  for (const [event, flag] of loadEvents) if (typeof props[event] === 'function') native[flag] = true;
  Object.assign(native, props);
  if (props.source && typeof props.source === 'object') native.source = props.source.uri;
  return React.createElement('ZevImage', native);
}
