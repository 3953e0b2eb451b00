// A page that touches every part of the bridge: views, events, a timer, promises, reflection and a fatal error.
import { AppRegistry, Host, NativeModules, Text, View } from '../../../sample/pages/runtime/index.js';
import React, { useEffect, useState } from 'react';

// Views nested `levels` deep.
function Nested({ levels }) {
  return levels === 0 ? <Text>deepest</Text> : <View><Nested levels={levels - 1} /></View>;
}

function Probe({ props }) {
  if (props && props.startsWith('nested=')) return <Nested levels={Number(props.slice(7))} />;
  const [clicks, setClicks] = useState(0);
  const [timer, setTimer] = useState('waiting');
  const [stored, setStored] = useState('none');
  const [missing, setMissing] = useState('none');
  const [sum, setSum] = useState(0);
  const [heard, setHeard] = useState(0);
  const [pressed, setPressed] = useState('no');
  const [items, setItems] = useState(['a', 'b', 'c', 'd']);

  useEffect(() => {
    const id = setTimeout(() => setTimer('fired'), 100);
    NativeModules.AsyncStorage.getItem('greeting').then(setStored);
    NativeModules.AsyncStorage.getItem('missing').catch((error) => setMissing(`${error.code} ${error.message}`));
    setSum(Host.callStatic('test.PageProbe', 'Add', [2, 3]));
    Host.callStatic('test.PageProbe', 'Listen', [Host.delegate('System.Action`1', ['int'], setHeard)]);
    return () => clearTimeout(id);
  }, []);

  return (
    <View nativeID="root" style={[{ flexDirection: 'row' }, { backgroundColor: '#336699' }]}>
      <View nativeID="counter" onClick={() => setClicks((count) => count + 1)}>
        <Text>{`clicks ${clicks}`}</Text>
      </View>
      <Text>{`props ${props}`}</Text>
      <Text>{`bytes ${new TextEncoder().encode('€').length} ${new TextDecoder().decode(new TextEncoder().encode('grüße €'))}`}</Text>
      <Text>{`timer ${timer}`}</Text>
      <Text>{`stored ${stored}`}</Text>
      <Text>{`missing ${missing}`}</Text>
      <Text>{`sum ${sum}`}</Text>
      <Text>{`heard ${heard}`}</Text>
      <View nativeID="pressable" onPress={(event) => setPressed(`${event.pageX},${event.pageY}`)}>
        <Text>{`pressed ${pressed}`}</Text>
      </View>
      <View nativeID="list">
        {items.map((item) => (
          <View key={item} nativeID={`item-${item}`} />
        ))}
      </View>
      <View nativeID="shuffle" onClick={() => setItems(['d', 'a', 'e', 'c'])} />
      <View nativeID="broken" onClick={() => { throw new Error('the button broke'); }} />
      <View nativeID="rejecting" onClick={() => NativeModules.AsyncStorage.getItem('missing')} />
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Probe);
