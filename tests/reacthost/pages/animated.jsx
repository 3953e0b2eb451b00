// A page that animates a box: its opacity and its move follow one value through two interpolations, beside a fixed
// scale; a label fades in with it, and a pulse ends in the same frame. With the props "close", the page closes
// itself from the first end. Every call into the page is logged, so that a test can tell that the animation runs
// without any.
import { Animated, AppRegistry, Easing, NativeModules, View } from '../../../sample/pages/runtime/index.js';
import React, { useEffect, useRef, useState } from 'react';

const bridge = globalThis.__fbBatchedBridge;
for (const name of ['callFunctionReturnFlushedQueue', 'invokeCallbackAndReturnFlushedQueue']) {
  const call = bridge[name];
  bridge[name] = (...args) => {
    log(`page entered: ${name} ${JSON.stringify(args[0])}`);
    return call(...args);
  };
}

function Page({ props }) {
  const progress = useRef(new Animated.Value(0)).current;
  const pulse = useRef(new Animated.Value(1)).current;
  const [ends, setEnds] = useState([]);
  useEffect(() => {
    Animated.timing(progress, { toValue: 1, duration: 200, easing: Easing.linear }).start((result) => {
      if (props === 'close') NativeModules.Common.close();
      setEnds((list) => [...list, result.finished]);
    });
    Animated.timing(pulse, { toValue: 3, duration: 200 }).start((result) => setEnds((list) => [...list, result.finished]));
  }, []);
  const opacity = progress.interpolate({ inputRange: [0, 1], outputRange: [0.25, 1] });
  const shift = progress.interpolate({ inputRange: [0, 1], outputRange: [0, 100], extrapolate: 'clamp' });
  return (
    <View name="root" style={{ width: 300, height: 100 }}>
      <Animated.View name="box" style={{ width: 20, height: 20, opacity, transform: [{ translateX: shift }, { scale: 2 }] }} />
      <Animated.Text name="label" style={{ opacity, transform: [{ scale: pulse }] }}>
        moving
      </Animated.Text>
      <View name={`ends ${ends.join(',')}`} style={{ width: 1, height: 1 }} />
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Page);
