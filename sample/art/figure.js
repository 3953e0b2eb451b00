// The sample's walker: a skinned glTF figure of boxes, each hanging on one joint, with an idle, a walk and a swing.
'use strict';

const palette = require('./palette');

// Joints: name, parent, and place in its parent's space (glTF: right-handed, y up; the figure faces -z).
const JOINTS = [
  ['Hips', -1, [0, 1.05, 0]],
  ['Spine', 0, [0, 0.1, 0]],
  ['Head', 1, [0, 0.95, 0]],
  ['ShoulderL', 1, [-0.45, 0.75, 0]],
  ['ShoulderR', 1, [0.45, 0.75, 0]],
  ['HipL', 0, [-0.2, 0, 0]],
  ['HipR', 0, [0.2, 0, 0]],
];

// Boxes: joint, centre and size in the joint's space, and colour.
const BOXES = [
  [1, [0, 0.4, 0], [0.72, 0.85, 0.42], 'ember'],
  [0, [0, -0.02, 0], [0.62, 0.22, 0.38], 'ink'],
  [2, [0, 0.05, 0], [0.48, 0.48, 0.48], 'parchment'],
  [2, [0, 0.33, 0.02], [0.56, 0.14, 0.54], 'gold'],
  [2, [0, 0.02, -0.27], [0.1, 0.1, 0.08], 'ember'],
  [3, [0, -0.38, 0], [0.18, 0.78, 0.2], 'gold'],
  [4, [0, -0.38, 0], [0.18, 0.78, 0.2], 'gold'],
  [5, [0, -0.5, 0], [0.24, 1, 0.26], 'slate'],
  [6, [0, -0.5, 0], [0.24, 1, 0.26], 'slate'],
];

/** Where each joint stands in the model, at rest. */
function rest() {
  const at = [];
  JOINTS.forEach(([, parent, offset], i) => {
    const base = parent < 0 ? [0, 0, 0] : at[parent];
    at[i] = base.map((v, k) => v + offset[k]);
  });
  return at;
}

/** The six faces of a box, four corners each, with their normals. */
function box(centre, size) {
  const positions = [], normals = [], indices = [];
  const faces = [
    [[1, 0, 0], [0, 1, 0], [0, 0, 1]], [[-1, 0, 0], [0, 0, 1], [0, 1, 0]],
    [[0, 1, 0], [0, 0, 1], [1, 0, 0]], [[0, -1, 0], [1, 0, 0], [0, 0, 1]],
    [[0, 0, 1], [1, 0, 0], [0, 1, 0]], [[0, 0, -1], [0, 1, 0], [1, 0, 0]],
  ];
  for (const [n, u, v] of faces) {
    const first = positions.length / 3;
    for (const [a, b] of [[-1, -1], [1, -1], [1, 1], [-1, 1]]) {
      for (let k = 0; k < 3; ++k) positions.push(centre[k] + (n[k] + a * u[k] + b * v[k]) * size[k] / 2);
      normals.push(...n);
    }
    // Anticlockwise seen from outside, as glTF wants.
    indices.push(first, first + 1, first + 2, first, first + 2, first + 3);
  }
  return { positions, normals, indices };
}

function quatX(degrees) {
  const half = (degrees * Math.PI) / 360;
  return [Math.sin(half), 0, 0, Math.cos(half)];
}

/** Keys of turns about x for joints, and of the hips' height: [seconds, {joint: degrees}, hipsHeight]. */
const ANIMATIONS = {
  idle: { length: 2, keys: [[0, { ShoulderL: 4, ShoulderR: -4 }, 1.05], [1, { ShoulderL: -4, ShoulderR: 4 }, 1.09],
    [2, { ShoulderL: 4, ShoulderR: -4 }, 1.05]] },
  walk: { length: 0.8, keys: [
    [0, { HipL: 35, HipR: -35, ShoulderL: -30, ShoulderR: 30 }, 1.05],
    [0.2, { HipL: 0, HipR: 0, ShoulderL: 0, ShoulderR: 0 }, 1.15],
    [0.4, { HipL: -35, HipR: 35, ShoulderL: 30, ShoulderR: -30 }, 1.05],
    [0.6, { HipL: 0, HipR: 0, ShoulderL: 0, ShoulderR: 0 }, 1.15],
    [0.8, { HipL: 35, HipR: -35, ShoulderL: -30, ShoulderR: 30 }, 1.05]] },
  // A swing with both arms, for the battle: raised, brought down hard, and back.
  attack: { length: 0.6, keys: [
    [0, { ShoulderL: 0, ShoulderR: 0, Spine: 0 }, 1.05],
    [0.18, { ShoulderL: -150, ShoulderR: -150, Spine: -12, HipL: 15, HipR: -10 }, 1.1],
    [0.3, { ShoulderL: -20, ShoulderR: -20, Spine: 18, HipL: -20, HipR: 20 }, 0.98],
    [0.6, { ShoulderL: 0, ShoulderR: 0, Spine: 0, HipL: 0, HipR: 0 }, 1.05]] },
};

function gltf() {
  const chunks = [], views = [], accessors = [];
  let length = 0;
  const add = (buffer, accessor) => {
    while (length % 4) { chunks.push(Buffer.alloc(1)); ++length; }
    views.push({ buffer: 0, byteOffset: length, byteLength: buffer.length });
    chunks.push(buffer);
    length += buffer.length;
    accessors.push({ bufferView: views.length - 1, ...accessor });
    return accessors.length - 1;
  };
  const floats = (values, type, count, extra = {}) => add(Buffer.from(new Float32Array(values).buffer),
    { componentType: 5126, type, count, ...extra });
  const bounds = (values) => {
    const min = [Infinity, Infinity, Infinity], max = [-Infinity, -Infinity, -Infinity];
    for (let i = 0; i < values.length; i += 3) for (let k = 0; k < 3; ++k) {
      min[k] = Math.min(min[k], values[i + k]);
      max[k] = Math.max(max[k], values[i + k]);
    }
    return { min, max };
  };

  const at = rest();
  const colours = [...new Set(BOXES.map((b) => b[3]))];
  const primitives = colours.map((name, material) => {
    const positions = [], normals = [], joints = [], weights = [], indices = [];
    for (const [joint, centre, size, colour] of BOXES) {
      if (colour !== name) continue;
      const made = box(centre.map((v, k) => v + at[joint][k]), size);
      const first = positions.length / 3;
      positions.push(...made.positions);
      normals.push(...made.normals);
      for (let i = 0; i < made.positions.length / 3; ++i) { joints.push(joint, 0, 0, 0); weights.push(1, 0, 0, 0); }
      indices.push(...made.indices.map((i) => i + first));
    }
    const count = positions.length / 3;
    return {
      attributes: {
        POSITION: floats(positions, 'VEC3', count, bounds(positions)),
        NORMAL: floats(normals, 'VEC3', count),
        JOINTS_0: add(Buffer.from(new Uint8Array(joints).buffer), { componentType: 5121, type: 'VEC4', count }),
        WEIGHTS_0: floats(weights, 'VEC4', count),
      },
      indices: add(Buffer.from(new Uint16Array(indices).buffer), { componentType: 5123, type: 'SCALAR', count: indices.length }),
      material,
    };
  });
  const inverseBinds = [];
  for (const [x, y, z] of at) inverseBinds.push(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1);
  const inverseBindMatrices = floats(inverseBinds, 'MAT4', at.length);

  const animations = Object.entries(ANIMATIONS).map(([name, { keys }]) => {
    const samplers = [], channels = [];
    const times = floats(keys.map((k) => k[0]), 'SCALAR', keys.length,
      { min: [keys[0][0]], max: [keys[keys.length - 1][0]] });
    for (const [index, [joint]] of JOINTS.entries()) {
      if (!keys.some((k) => joint in k[1])) continue;
      samplers.push({ input: times, output: floats(keys.flatMap((k) => quatX(k[1][joint] || 0)), 'VEC4', keys.length),
        interpolation: 'LINEAR' });
      channels.push({ sampler: samplers.length - 1, target: { node: index + 1, path: 'rotation' } });
    }
    samplers.push({ input: times, output: floats(keys.flatMap((k) => [0, k[2], 0]), 'VEC3', keys.length),
      interpolation: 'LINEAR' });
    channels.push({ sampler: samplers.length - 1, target: { node: 1, path: 'translation' } });
    return { name, samplers, channels };
  });

  const nodes = [{ name: 'Body', mesh: 0, skin: 0 }];
  JOINTS.forEach(([name, , offset]) => nodes.push({ name, translation: offset }));
  JOINTS.forEach(([, parent], i) => {
    if (parent >= 0) (nodes[parent + 1].children ||= []).push(i + 1);
  });
  const buffer = Buffer.concat(chunks);
  return JSON.stringify({
    asset: { version: '2.0', generator: 'vesk sample art' },
    scene: 0,
    scenes: [{ nodes: [0, 1] }],
    nodes,
    skins: [{ joints: JOINTS.map((_, i) => i + 1), inverseBindMatrices }],
    meshes: [{ name: 'Walker', primitives }],
    materials: colours.map((name) => ({ name, pbrMetallicRoughness: { baseColorFactor: palette[name] } })),
    animations,
    accessors,
    bufferViews: views,
    buffers: [{ byteLength: buffer.length, uri: `data:application/octet-stream;base64,${buffer.toString('base64')}` }],
  });
}

module.exports = {
  'Resources/Stage/Walker.gltf': () => Buffer.from(gltf()),
};
