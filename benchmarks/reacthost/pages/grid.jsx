// Five views a row: the row, a label with its text and three coloured cells. A click on a row renames its label;
// the row keeps that state itself, so that a click renders that row alone.
import { AppRegistry, Text, View } from '../../../sample/pages/runtime/index.js';
import React, { useState } from 'react';

function Row({ row }) {
  const [picked, setPicked] = useState(false);
  return (
    <View nativeID={`row${row}`} style={{ flexDirection: 'row', height: 20 }} onClick={() => setPicked(!picked)}>
      <Text style={{ width: 80, color: '#ffffff' }}>{`${picked ? 'picked' : 'row'} ${row}`}</Text>
      {[0, 1, 2].map((cell) => (
        <View key={cell} style={{ width: 40, backgroundColor: cell === 1 ? '#cc3333' : '#3333cc' }} />
      ))}
    </View>
  );
}

function Grid({ rowCount }) {
  const rows = Array.from({ length: rowCount }, (_, i) => i);
  return (
    <View style={{ flexDirection: 'column', width: 800 }}>
      {rows.map((row) => (
        <Row key={row} row={row} />
      ))}
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Grid);
