// The client's widgets as the page uses them: each wraps its native view, turns the view's events into plain
// values and asks for only the events that the page handles. A ref to a widget gives its commands.
import React, { forwardRef, useImperativeHandle, useRef } from 'react';
import { NativeModules } from './bridge.js';

const UIManager = () => NativeModules.UIManager;

// A command to a view; `async` ones answer through a promise.
export function command(instance, name, args = []) {
  if (!instance || instance.tag === undefined) throw new Error(`"${name}" needs a mounted view`);
  UIManager().dispatchViewManagerCommand(instance.tag, name, args);
}

export function ask(instance, name, args = []) {
  if (!instance || instance.tag === undefined) return Promise.reject(new Error(`"${name}" needs a mounted view`));
  return UIManager().dispatchViewManagerCommandAsync(instance.tag, name, args);
}

// A handler that takes the event's "value" alone, or undefined when the page gave none.
function valueOf(handler) {
  return typeof handler === 'function' ? (event) => handler(event && event.value) : undefined;
}

// The commands of a view, on the ref that the page holds.
function withCommands(type, makeCommands) {
  return forwardRef(function Widget(props, ref) {
    const native = useRef(null);
    useImperativeHandle(ref, () => makeCommands(() => native.current), []);
    return React.createElement(type, { ...props, ref: native });
  });
}

// <ScrollView contentContainerStyle onScroll ...>: the scrolled content is one view that holds the children.
export const ScrollView = forwardRef(function ScrollView(props, ref) {
  const native = useRef(null);
  useImperativeHandle(
    ref,
    () => ({
      scrollTo: ({ x = 0, y = 0, animated = true } = {}) => command(native.current, 'scrollTo', [x, y, animated]),
      scrollToEnd: ({ animated = true } = {}) => command(native.current, 'scrollToEnd', [animated]),
      scrollToBegin: ({ animated = true } = {}) => command(native.current, 'scrollToBegin', [animated]),
    }),
    [],
  );
  const { children, contentContainerStyle, onContentSizeChange, ...rest } = props;
  const nativeProps = {
    ...rest,
    ref: native,
    hasOnScroll: typeof props.onScroll === 'function',
    dragCallbackEnable: typeof props.onScrollBeginDrag === 'function' || typeof props.onScrollEndDrag === 'function',
  };
  return React.createElement(
    'ZevScrollView',
    nativeProps,
    React.createElement('ZevScrollViewContent', { style: contentContainerStyle, onContentSizeChange }, children),
  );
});

// <TextInput value placeholder onChangeText={(text) => ...} onEndEditing={(text) => ...}>; ref.focus(), blur(),
// isFocused().
export const TextInput = forwardRef(function TextInput(props, ref) {
  const native = useRef(null);
  useImperativeHandle(
    ref,
    () => ({
      focus: () => command(native.current, 'focus'),
      blur: () => command(native.current, 'blur'),
      isFocused: () => ask(native.current, 'isFocused'),
    }),
    [],
  );
  const { onChangeText, onEndEditing, ...rest } = props;
  return React.createElement('ZevInputField', {
    ...rest,
    ref: native,
    onChangeText: valueOf(onChangeText),
    onEditEndText: valueOf(onEndEditing),
  });
});

// <Slider minimumValue maximumValue value whole onValueChange={(value) => ...} trackColor fillColor thumbColor>:
// the track takes the pointer, the fill grows with the value and the thumb goes where the value puts it.
export function Slider(props) {
  const { style, trackColor = '#2f3868', fillColor = '#f5c76b', thumbColor = '#f7eedb', thumbSize = 24 } = props;
  const { onValueChange, ...rest } = props;
  const flat = Object.assign({}, ...[].concat(style || []));
  const height = flat.height || thumbSize;
  return React.createElement(
    'ZevSlider',
    {
      ...rest,
      style: [{ height, backgroundColor: trackColor, raycastTarget: true }, style],
      listenOnValueChanged: typeof onValueChange === 'function',
      onValueChange: valueOf(onValueChange),
    },
    React.createElement('ZevSliderFill', {
      style: { position: 'absolute', left: 0, top: 0, right: 0, bottom: 0, backgroundColor: fillColor },
    }),
    React.createElement('ZevSliderHandler', {
      style: { width: thumbSize, height: thumbSize, backgroundColor: thumbColor, borderRadius: thumbSize / 2 },
    }),
  );
}

// <Toggle isOn label={{text, color, fontSize}} boxImage markImage onValueChange={(on) => ...}>.
export function Toggle(props) {
  const { onValueChange, boxImage, markImage, ...rest } = props;
  return React.createElement('ZevToggle', {
    ...rest,
    unselectedImageSource: boxImage,
    selectedImageSource: markImage,
    listenOnValueChanged: typeof onValueChange === 'function',
    onValueChange: valueOf(onValueChange),
  });
}

// <Picker items={[...texts]} selected onValueChange={(index) => ...}>: a dropdown.
export function Picker(props) {
  const { onValueChange, ...rest } = props;
  return React.createElement('ZevPicker', { mode: 'dropdown', enabled: true, ...rest, onValueChange: valueOf(onValueChange) });
}

// <TouchableWithoutFeedback onPress onLongPress ...>: no look of its own; it hears the views inside it.
export const TouchableWithoutFeedback = 'ZevTouchableWithoutFeedback';

// <ViewShot ref>: its children are drawn off the page; ref.capture() resolves with the path of a PNG.
export const ViewShot = withCommands('ZevViewShot', (view) => ({ capture: () => ask(view(), 'capture') }));

// <Video source onPlay onEnd onProgress ...>: ref.play(), pause(), stop(), seek(seconds), isPlaying().
export const Video = withCommands('ZevVideo', (view) => ({
  play: () => command(view(), 'play'),
  pause: () => command(view(), 'pause'),
  stop: () => command(view(), 'stop'),
  seek: (seconds) => command(view(), 'seek', [seconds]),
  isPlaying: () => ask(view(), 'isPlaying'),
}));

// <Template prefabName>: a ready-made object of the game ("game://...") or of the page's bundle.
export const Template = 'ZevPrefabTmp';

// <ElsewhereView otherParentName onViewWithOtherParentLoadEnd>: its children live under an object of the game.
export const ElsewhereView = 'ZevViewWithOtherParent';
