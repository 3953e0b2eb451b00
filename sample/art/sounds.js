// Writes the sample's sounds as 16-bit mono WAV files: a lantern-lit tune that loops and a short click.
'use strict';

const RATE = 22050;

/** A WAV file of samples from -1 to 1. */
function wav(samples) {
  const bytes = Buffer.alloc(44 + samples.length * 2);
  bytes.write('RIFF', 0);
  bytes.writeUInt32LE(36 + samples.length * 2, 4);
  bytes.write('WAVEfmt ', 8);
  bytes.writeUInt32LE(16, 16);
  bytes.writeUInt16LE(1, 20);
  bytes.writeUInt16LE(1, 22);
  bytes.writeUInt32LE(RATE, 24);
  bytes.writeUInt32LE(RATE * 2, 28);
  bytes.writeUInt16LE(2, 32);
  bytes.writeUInt16LE(16, 34);
  bytes.write('data', 36);
  bytes.writeUInt32LE(samples.length * 2, 40);
  samples.forEach((value, i) => bytes.writeInt16LE(Math.round(Math.max(-1, Math.min(1, value)) * 32767), 44 + i * 2));
  return bytes;
}

/** A plucked note: a few harmonics that die away. */
function pluck(frequency, seconds, into, start, loudness) {
  const count = Math.floor(seconds * RATE);
  for (let i = 0; i < count && start + i < into.length; ++i) {
    const t = i / RATE;
    const fade = Math.exp(-3 * t) * Math.min(1, t * 200);
    const tone = Math.sin(2 * Math.PI * frequency * t) + 0.3 * Math.sin(4 * Math.PI * frequency * t);
    into[start + i] += loudness * fade * tone;
  }
}

/** Four bars of a pentatonic tune over a drone; its end meets its start. */
function tune() {
  const seconds = 4;
  const samples = new Array(seconds * RATE).fill(0);
  const notes = [392, 440, 523.25, 587.33, 523.25, 440, 392, 329.63];
  notes.forEach((note, i) => pluck(note, 1.2, samples, Math.floor(i * 0.5 * RATE), 0.25));
  for (let i = 0; i < samples.length; ++i) samples[i] += 0.08 * Math.sin((2 * Math.PI * 98 * i) / RATE);
  return samples;
}

function click() {
  const samples = new Array(Math.floor(0.08 * RATE)).fill(0);
  pluck(1318.5, 0.08, samples, 0, 0.5);
  return samples;
}

module.exports = {
  'Resources/Audio/tune.wav': () => wav(tune()),
  'Resources/Audio/click.wav': () => wav(click()),
};
