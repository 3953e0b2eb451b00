// Animations that the client runs: a page describes values, what is computed from them and which view props follow
// them, then starts an animation once; the client moves the views every frame without calling the page, and calls
// back once when the animation ends. Curves are computed here, as frames: the fraction of the way at each frame.
import React from 'react';
import { NativeModules } from './bridge.js';
import { DeviceEventEmitter } from './globals.js';
import { TEXT } from './text.js';

const native = () => NativeModules.NativeAnimatedModule;
const FRAME_MS = 1000 / 60;
let nextNodeTag = 1;
let nextAnimationId = 1;

// Values heard from the client, by node tag.
const listened = new Map();
DeviceEventEmitter.addListener('onAnimatedValueUpdate', (update) => {
  const node = update && listened.get(update.tag);
  if (node) node.__heard(update.value);
});

class AnimatedNode {
  constructor() {
    this.__tag = 0;
    this.__children = [];
  }
  // The node's tag on the client, made with its parents the first time a view needs it.
  __nativeTag() {
    if (this.__tag === 0) {
      this.__tag = nextNodeTag++;
      native().createAnimatedNode(this.__tag, this.__config());
      for (const parent of this.__parents()) native().connectAnimatedNodes(parent.__nativeTag(), this.__tag);
    }
    return this.__tag;
  }
  __parents() {
    return [];
  }
  __drop() {
    if (this.__tag === 0) return;
    for (const parent of this.__parents()) {
      if (parent.__tag !== 0) native().disconnectAnimatedNodes(parent.__tag, this.__tag);
    }
    native().dropAnimatedNode(this.__tag);
    this.__tag = 0;
  }
}

// A value that is not a node: static parts of a transform or a style.
const isAnimated = (value) => value instanceof AnimatedNode;

class AnimatedWithValue extends AnimatedNode {
  interpolate(config) {
    return new AnimatedInterpolation(this, config);
  }
}

class AnimatedValue extends AnimatedWithValue {
  constructor(value = 0) {
    super();
    this.__value = Number(value);
    this.__offset = 0;
    this.__listeners = new Map();
    this.__nextListener = 1;
    this.__animation = null;
  }
  __config() {
    return { type: 'value', value: this.__value, offset: this.__offset };
  }
  __getValue() {
    return this.__value + this.__offset;
  }
  __heard(value) {
    this.__value = value - this.__offset;
    for (const listener of [...this.__listeners.values()]) listener({ value });
  }
  setValue(value) {
    if (this.__animation) this.__animation.stop();
    this.__value = Number(value);
    if (this.__tag !== 0) native().setAnimatedNodeValue(this.__tag, this.__value);
  }
  setOffset(offset) {
    this.__offset = Number(offset);
    if (this.__tag !== 0) native().setAnimatedNodeOffset(this.__tag, this.__offset);
  }
  // The client tells each value it computes, a frame later.
  addListener(listener) {
    const id = String(this.__nextListener++);
    this.__listeners.set(id, listener);
    if (this.__listeners.size === 1) {
      listened.set(this.__nativeTag(), this);
      native().startListeningToAnimatedNodeValue(this.__tag);
    }
    return id;
  }
  removeListener(id) {
    this.__listeners.delete(id);
    if (this.__listeners.size === 0 && this.__tag !== 0) {
      listened.delete(this.__tag);
      native().stopListeningToAnimatedNodeValue(this.__tag);
    }
  }
  stopAnimation() {
    if (this.__animation) this.__animation.stop();
  }
}

function interpolateHere(value, inputRange, outputRange, left, right) {
  let i = 1;
  while (i < inputRange.length - 1 && inputRange[i] < value) i += 1;
  const [inMin, inMax, outMin, outMax] = [inputRange[i - 1], inputRange[i], outputRange[i - 1], outputRange[i]];
  let x = value;
  if (x < inMin && left !== 'extend') {
    if (left === 'identity') return x;
    x = inMin;
  }
  if (x > inMax && right !== 'extend') {
    if (right === 'identity') return x;
    x = inMax;
  }
  if (outMin === outMax) return outMin;
  if (inMin === inMax) return value <= inMin ? outMin : outMax;
  return outMin + ((outMax - outMin) * (x - inMin)) / (inMax - inMin);
}

class AnimatedInterpolation extends AnimatedWithValue {
  constructor(parent, config) {
    super();
    const extrapolate = config.extrapolate || 'extend';
    this.__parent = parent;
    this.__inputRange = config.inputRange;
    this.__outputRange = config.outputRange;
    this.__left = config.extrapolateLeft || extrapolate;
    this.__right = config.extrapolateRight || extrapolate;
    if (!Array.isArray(this.__inputRange) || this.__inputRange.length < 2) {
      throw new Error('an interpolation needs an input range of two or more numbers');
    }
    if (!Array.isArray(this.__outputRange) || this.__outputRange.length !== this.__inputRange.length) {
      throw new Error('an interpolation needs an output range as long as its input range');
    }
  }
  __parents() {
    return [this.__parent];
  }
  __config() {
    return {
      type: 'interpolation',
      inputRange: this.__inputRange,
      outputRange: this.__outputRange,
      extrapolateLeft: this.__left,
      extrapolateRight: this.__right,
    };
  }
  __getValue() {
    return interpolateHere(this.__parent.__getValue(), this.__inputRange, this.__outputRange, this.__left, this.__right);
  }
}

// Sums and products of values and numbers.
class AnimatedArithmetic extends AnimatedWithValue {
  constructor(type, inputs, combine) {
    super();
    this.__type = type;
    this.__inputs = inputs.map((input) => (isAnimated(input) ? input : new AnimatedValue(input)));
    this.__combine = combine;
  }
  __parents() {
    return this.__inputs;
  }
  __config() {
    return { type: this.__type, input: this.__inputs.map((input) => input.__nativeTag()) };
  }
  __getValue() {
    return this.__inputs.map((input) => input.__getValue()).reduce(this.__combine);
  }
}

class AnimatedTransform extends AnimatedNode {
  constructor(transforms) {
    super();
    this.__transforms = transforms;
  }
  __parents() {
    return this.__transforms.flatMap((entry) => Object.values(entry).filter(isAnimated));
  }
  __config() {
    const transforms = [];
    for (const entry of this.__transforms) {
      for (const [property, value] of Object.entries(entry)) {
        if (isAnimated(value)) transforms.push({ property, type: 'animated', nodeTag: value.__nativeTag() });
        else transforms.push({ property, type: 'static', value: staticTransformValue(value) });
      }
    }
    return { type: 'transform', transforms };
  }
}

// The client takes rotations in radians.
function staticTransformValue(value) {
  if (typeof value !== 'string') return Number(value);
  const number = parseFloat(value);
  return value.endsWith('deg') ? (number * Math.PI) / 180 : number;
}

class AnimatedStyle extends AnimatedNode {
  constructor(style) {
    super();
    this.__style = {};
    for (const [key, value] of Object.entries(style)) {
      if (key === 'transform' && Array.isArray(value) && value.some((entry) => Object.values(entry).some(isAnimated))) {
        this.__style.transform = new AnimatedTransform(value);
      } else if (isAnimated(value)) {
        this.__style[key] = value;
      }
    }
  }
  isEmpty() {
    return Object.keys(this.__style).length === 0;
  }
  __parents() {
    return Object.values(this.__style);
  }
  __config() {
    const style = {};
    for (const [key, node] of Object.entries(this.__style)) style[key] = node.__nativeTag();
    return { type: 'style', style };
  }
  __drop() {
    super.__drop();
    if (this.__style.transform) this.__style.transform.__drop();
  }
}

class AnimatedProps extends AnimatedNode {
  constructor(props, style) {
    super();
    this.__props = {};
    if (!style.isEmpty()) this.__props.style = style;
    for (const [key, value] of Object.entries(props)) {
      if (key !== 'style' && isAnimated(value)) this.__props[key] = value;
    }
  }
  isEmpty() {
    return Object.keys(this.__props).length === 0;
  }
  __parents() {
    return Object.values(this.__props);
  }
  __config() {
    const props = {};
    for (const [key, node] of Object.entries(this.__props)) props[key] = node.__nativeTag();
    return { type: 'props', props };
  }
  __drop() {
    super.__drop();
    if (this.__props.style) this.__props.style.__drop();
  }
}

function flatStyle(style) {
  if (!style) return {};
  if (Array.isArray(style)) return Object.assign({}, ...style.map(flatStyle));
  return style;
}

// What the view is created with: each animated value as it stands when the view first shows.
function staticOf(value) {
  if (isAnimated(value)) return value.__getValue();
  if (Array.isArray(value)) return value.map(staticOf);
  if (value && typeof value === 'object') {
    const copy = {};
    for (const [key, entry] of Object.entries(value)) copy[key] = staticOf(entry);
    return copy;
  }
  return value;
}

function hasAnimated(value) {
  if (isAnimated(value)) return true;
  if (Array.isArray(value)) return value.some(hasAnimated);
  if (value && typeof value === 'object') return Object.values(value).some(hasAnimated);
  return false;
}

// What the view is shown with: the animated parts keep the values they had at the first render on every render,
// so that a render never undoes what the client has moved since.
function shownProps(props, style, first) {
  const shown = {};
  for (const [key, value] of Object.entries(props)) {
    if (key === 'style' || key === 'children') continue;
    shown[key] = hasAnimated(value) ? (key in first ? first[key] : staticOf(value)) : value;
  }
  shown.style = {};
  for (const [key, value] of Object.entries(style)) {
    shown.style[key] = hasAnimated(value) ? (key in first.style ? first.style[key] : staticOf(value)) : value;
  }
  return shown;
}

// A component whose props and style may hold animated values, which the client then moves. The values and nodes
// of the first render are the ones that stay bound to the view.
function createAnimatedComponent(type) {
  function AnimatedComponent(props) {
    const view = React.useRef(null);
    const first = React.useRef(null);
    const style = flatStyle(props.style);
    if (first.current === null) {
      const { style: ignored, children, ...rest } = props;
      first.current = { ...staticOf(rest), style: staticOf(style) };
    }
    React.useLayoutEffect(() => {
      const node = new AnimatedProps(props, new AnimatedStyle(style));
      if (node.isEmpty() || !view.current) return undefined;
      const viewTag = view.current.tag;
      native().connectAnimatedNodeToView(node.__nativeTag(), viewTag);
      return () => {
        native().disconnectAnimatedNodeFromView(node.__tag, viewTag);
        node.__drop();
      };
    }, []);
    return React.createElement(type, { ...shownProps(props, style, first.current), ref: view }, props.children);
  }
  AnimatedComponent.displayName = `Animated(${type})`;
  return AnimatedComponent;
}

// Curves from 0 to 1 over time from 0 to 1.
export const Easing = {
  linear: (t) => t,
  quad: (t) => t * t,
  cubic: (t) => t * t * t,
  sin: (t) => 1 - Math.cos((t * Math.PI) / 2),
  in: (easing) => easing,
  out: (easing) => (t) => 1 - easing(1 - t),
  inOut: (easing) => (t) => (t < 0.5 ? easing(t * 2) / 2 : 1 - easing((1 - t) * 2) / 2),
};

// An animation of `value` to `toValue` over `duration` ms, one frame each 1/60 s; `iterations` -1 loops for ever.
function timing(value, { toValue, duration = 500, easing = Easing.inOut(Easing.quad), iterations = 1 }) {
  let id = 0;
  const animation = {
    start(onEnd) {
      const count = Math.max(1, Math.round(duration / FRAME_MS));
      const frames = [];
      for (let i = 0; i <= count; i += 1) frames.push(easing(i / count));
      value.stopAnimation();
      id = nextAnimationId++;
      value.__animation = animation;
      native().startAnimatingNode(id, value.__nativeTag(), { type: 'frames', frames, toValue, iterations }, (result) => {
        if (value.__animation === animation) value.__animation = null;
        if (result && result.finished) value.__value = toValue;
        if (typeof onEnd === 'function') onEnd(result || { finished: false });
      });
    },
    stop() {
      if (id !== 0) native().stopAnimation(id);
    },
  };
  return animation;
}

export const Animated = {
  Value: AnimatedValue,
  View: createAnimatedComponent('ZevView'),
  Text: createAnimatedComponent(TEXT),
  createAnimatedComponent,
  timing,
  add: (a, b) => new AnimatedArithmetic('addition', [a, b], (x, y) => x + y),
  multiply: (a, b) => new AnimatedArithmetic('multiplication', [a, b], (x, y) => x * y),
};
