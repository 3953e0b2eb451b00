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
  const native = { ...props };
  for (const [event, flag] of loadEvents) if (typeof props[event] === 'function') native[flag] = true;
  if (props.source && typeof props.source === 'object') native.source = props.source.uri;
  return React.createElement('ZevImage', native);
}
