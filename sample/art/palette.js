// The sample's one palette: a valley at dusk, lit by lanterns.
'use strict';

const { colour } = require('./canvas');

module.exports = {
  night: colour('#10142b'),
  ink: colour('#1b2142'),
  slate: colour('#2f3868'),
  dusk: colour('#6a4a86'),
  rose: colour('#d9777f'),
  ember: colour('#f08a4b'),
  gold: colour('#f5c76b'),
  parchment: colour('#f7eedb'),
  teal: colour('#4fc3b5'),
  frost: colour('#bcd8f0'),
  white: colour('#ffffff'),
};
