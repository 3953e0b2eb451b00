// Five views a row: the row, a label with its text and three coloured cells. A click on a row renames its label.
import { AppRegistry, Text, View } from '../../../sample/pages/runtime/index.js';
import React, { useState } from 'react';

// Rows are memoised, as a page of many views should have them: a click renders only the rows that change.
const Row = React.memo(function Row({ row, picked, onPick }) {
  return (
    <View nativeID={`row${row}`} style={{ flexDirection: 'row', height: 20 }} onClick={() => onPick(row)}>
      <Text style={{ width: 80, color: '#ffffff' }}>{`${picked ? 'picked' : 'row'} ${row}`}</Text>
      {[0, 1, 2].map((cell) => (
        <View key={cell} style={{ width: 40, backgroundColor: cell === 1 ? '#cc3333' : '#3333cc' }} />
      ))}
    </View>
  );
});

function Grid({ rowCount }) {
  const [picked, setPicked] = useState(-1);
  const rows = Array.from({ length: rowCount }, (_, i) => i);
  return (
    <View style={{ flexDirection: 'column', width: 800 }}>
      {rows.map((row) => (
        <Row key={row} row={row} picked={picked === row} onPick={setPicked} />
      ))}
    </View>
  );
}

AppRegistry.registerComponent('WexApp', () => Grid);
