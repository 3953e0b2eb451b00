// React's host: turns the reconciler's tree operations into UIManager calls. Views are named by int32 tags that the
// page allocates, skipping the root tags that the client gives it.
import './globals.js';
import React from 'react';
import Reconciler from 'react-reconciler';
import { DefaultEventPriority } from 'react-reconciler/constants';
import { NativeModules, registerCallableModule, reportFatal } from './bridge.js';
import { RAW_TEXT, RICH_TEXT, contentProps, isTextType, shownBy, textStyleProps } from './text.js';

const UIManager = () => NativeModules.UIManager;
const PAGE_CONTEXT = { mode: 'page' };
const TEXT_CONTEXT = { mode: 'text' };
const rootTags = new Set();
const instances = new Map();
let nextTag = 1;

function allocateTag() {
  while (rootTags.has(nextTag) || instances.has(nextTag)) nextTag += 1;
  return nextTag++;
}

function viewConfig(type) {
  const config = UIManager()[type];
  return config && typeof config === 'object' ? config : null;
}

// "#rgb", "#rrggbb" and "#rrggbbaa" become 0xAARRGGBB.
export function processColor(color) {
  if (typeof color !== 'string' || color[0] !== '#') return color;
  let hex = color.slice(1);
  if (hex.length === 3) hex = hex.split('').map((c) => c + c).join('');
  if (hex.length === 6) hex += 'ff';
  if (hex.length !== 8 || !/^[0-9a-fA-F]+$/.test(hex)) return color;
  const rgba = parseInt(hex, 16) >>> 0;
  return (((rgba & 0xff) << 24) | (rgba >>> 8)) >>> 0;
}

function flattenStyle(style, into) {
  if (!style) return into;
  if (Array.isArray(style)) {
    for (const part of style) flattenStyle(part, into);
  } else {
    Object.assign(into, style);
  }
  return into;
}

// The touch events that a view sends only when its prop "touchable" names them.
const touchEvents = ['onPressIn', 'onPressOut', 'onLongPress', 'onPress', 'onDoubleClick'];

function registrationName(config, eventName) {
  const exported = config && config.directEventTypes && config.directEventTypes[eventName];
  return (exported && exported.registrationName) || eventName;
}

// moveTo and addAtIndices run in step with moveFrom and addChildTags, which may be null for none.
function manage(parentTag, { moveFrom = null, moveTo = [], add = null, addAt = [], remove = null }) {
  UIManager().manageChildren(parentTag, moveFrom, moveTo, add, addAt, remove);
}

// What the client sees of a component's props: style flattened into them, no children or functions, "touchable"
// naming the touch events that the page handles, and only the props that the view declares when it declares any.
function nativeProps(type, props) {
  const config = viewConfig(type);
  const valid = config && config.NativeProps;
  const all = flattenStyle(props.style, {});
  for (const key of Object.keys(props)) {
    if (key !== 'style' && key !== 'children' && typeof props[key] !== 'function') all[key] = props[key];
  }
  // The touchable hears the pointer through the views inside it: "touchable" would give it a graphic of its own.
  const touchable = touchEvents.filter((name) => typeof props[registrationName(config, name)] === 'function');
  if (touchable.length > 0 && type !== 'ZevTouchableWithoutFeedback') all.touchable = touchable;
  const result = {};
  // Text views and the input field take the font props, which their shadow nodes fold.
  const text = isTextType(type) || type === 'ZevInputField';
  for (const key of Object.keys(all)) {
    if (all[key] === undefined || (valid && !(key in valid) && !(text && textStyleProps.has(key)))) continue;
    result[key] = /colou?r$/i.test(key) ? processColor(all[key]) : all[key];
  }
  return result;
}

function same(a, b) {
  if (a === b) return true;
  if (typeof a !== 'object' || typeof b !== 'object' || !a || !b) return false;
  return JSON.stringify(a) === JSON.stringify(b);
}

function diffProps(type, oldProps, newProps) {
  const before = nativeProps(type, oldProps);
  const after = nativeProps(type, newProps);
  let payload = null;
  for (const key of Object.keys(after)) {
    if (!same(before[key], after[key])) (payload = payload || {})[key] = after[key];
  }
  for (const key of Object.keys(before)) {
    if (!(key in after)) (payload = payload || {})[key] = null;
  }
  return payload;
}

function childTags(children) {
  return children.map((child) => child.tag);
}

// Text that lives on this side only: changes to it are gathered and sent once the commit is over.
const changedText = new Set();

function textChanged(node) {
  const shown = shownBy(node);
  if (shown) changedText.add(shown);
}

function sendChangedText() {
  for (const node of changedText) {
    if (instances.has(node.tag)) UIManager().updateView(node.tag, node.type, contentProps(node));
  }
  changedText.clear();
}

function appendLocally(parent, child, before) {
  const from = parent.children.indexOf(child);
  if (from >= 0) parent.children.splice(from, 1);
  const to = before ? parent.children.indexOf(before) : -1;
  if (to >= 0) parent.children.splice(to, 0, child);
  else parent.children.push(child);
  child.parent = parent;
  textChanged(parent);
}

function append(parent, child) {
  if (child.pageOnly) return appendLocally(parent, child, null);
  child.parent = parent;
  const from = parent.children.indexOf(child);
  if (from >= 0) {
    parent.children.splice(from, 1);
    parent.children.push(child);
    manage(parent.tag, { moveFrom: [from], moveTo: [parent.children.length - 1] });
  } else {
    parent.children.push(child);
    manage(parent.tag, { add: [child.tag], addAt: [parent.children.length - 1] });
  }
}

function insertBefore(parent, child, before) {
  if (child.pageOnly) return appendLocally(parent, child, before);
  child.parent = parent;
  const from = parent.children.indexOf(child);
  if (from >= 0) parent.children.splice(from, 1);
  const to = parent.children.indexOf(before);
  parent.children.splice(to, 0, child);
  if (from >= 0) {
    manage(parent.tag, { moveFrom: [from], moveTo: [to] });
  } else {
    manage(parent.tag, { add: [child.tag], addAt: [to] });
  }
}

function forget(instance) {
  instances.delete(instance.tag);
  for (const child of instance.children || []) forget(child);
}

function remove(parent, child) {
  const at = parent.children.indexOf(child);
  if (at < 0) return;
  parent.children.splice(at, 1);
  if (child.pageOnly) {
    textChanged(parent);
    child.parent = null;
    return;
  }
  manage(parent.tag, { remove: [at] });
  forget(child);
}

const host = {
  supportsMutation: true,
  supportsPersistence: false,
  supportsHydration: false,
  isPrimaryRenderer: true,
  supportsMicrotasks: true,
  scheduleMicrotask: (fn) => queueMicrotask(fn),
  scheduleTimeout: (fn, ms) => setTimeout(fn, ms),
  cancelTimeout: (id) => clearTimeout(id),
  noTimeout: -1,
  getCurrentEventPriority: () => DefaultEventPriority,
  // "none" outside text; "text" directly inside a plain text, whose strings are the client's raw text; "page"
  // inside rich text or a span, where everything stays on this side.
  getRootHostContext: () => ({ mode: 'none' }),
  getChildHostContext: (parent, type) => {
    if (parent.mode === 'page' || type === RICH_TEXT) return PAGE_CONTEXT;
    if (parent.mode === 'text') return PAGE_CONTEXT;
    return isTextType(type) ? TEXT_CONTEXT : parent;
  },
  createInstance(type, props, container, context) {
    if (context.mode === 'page') return { pageOnly: true, type, props, children: [], parent: null };
    // A span inside plain text is one raw-text string; rich text is made once its spans are known.
    const span = context.mode === 'text';
    const instance = { tag: allocateTag(), type: span ? RAW_TEXT : type, props, children: [], parent: null };
    instances.set(instance.tag, instance);
    if (span || type === RICH_TEXT) {
      instance.rootTag = container.tag;
      instance.showsText = true;
    } else {
      UIManager().createView(instance.tag, type, container.tag, nativeProps(type, props));
    }
    return instance;
  },
  createTextInstance(text, container, context) {
    if (context.mode === 'page') return { pageOnly: true, text: String(text), parent: null };
    const instance = { tag: allocateTag(), type: RAW_TEXT, props: {}, children: [], parent: null };
    instances.set(instance.tag, instance);
    UIManager().createView(instance.tag, RAW_TEXT, container.tag, { text: String(text) });
    return instance;
  },
  appendInitialChild: (parent, child) => {
    parent.children.push(child);
    child.parent = parent;
  },
  finalizeInitialChildren(instance) {
    if (instance.pageOnly) return false;
    if (instance.showsText) {
      const props = instance.type === RAW_TEXT ? {} : nativeProps(instance.type, instance.props);
      UIManager().createView(instance.tag, instance.type, instance.rootTag, { ...props, ...contentProps(instance) });
      return false;
    }
    if (instance.children.length > 0) UIManager().setChildren(instance.tag, childTags(instance.children));
    return false;
  },
  prepareUpdate: (instance, type, oldProps, newProps) =>
    instance.pageOnly || instance.type === RAW_TEXT ? true : diffProps(type, oldProps, newProps),
  commitUpdate(instance, payload, type, oldProps, newProps) {
    instance.props = newProps;
    if (instance.pageOnly || instance.type === RAW_TEXT) return textChanged(instance.pageOnly ? instance.parent : instance);
    UIManager().updateView(instance.tag, type, payload);
  },
  commitTextUpdate(instance, oldText, newText) {
    if (instance.pageOnly) {
      instance.text = String(newText);
      return textChanged(instance.parent);
    }
    UIManager().updateView(instance.tag, RAW_TEXT, { text: String(newText) });
  },
  shouldSetTextContent: () => false,
  resetTextContent() {},
  appendChild: append,
  appendChildToContainer: append,
  insertBefore,
  insertInContainerBefore: insertBefore,
  removeChild: remove,
  removeChildFromContainer: remove,
  clearContainer(container) {
    if (container.children.length === 0) return;
    const all = container.children.map((child, index) => index);
    container.children.forEach(forget);
    container.children = [];
    manage(container.tag, { remove: all });
  },
  hideInstance: (instance) => {
    if (!instance.pageOnly) UIManager().updateView(instance.tag, instance.type, { display: 'none' });
  },
  unhideInstance: (instance) => {
    if (!instance.pageOnly) UIManager().updateView(instance.tag, instance.type, { display: 'flex' });
  },
  hideTextInstance: (instance) => host.commitTextUpdate(instance, null, ''),
  unhideTextInstance: (instance, text) => host.commitTextUpdate(instance, null, text),
  getPublicInstance: (instance) => instance,
  prepareForCommit: () => null,
  resetAfterCommit: sendChangedText,
  preparePortalMount() {},
  detachDeletedInstance() {},
  beforeActiveInstanceBlur() {},
  afterActiveInstanceBlur() {},
  getInstanceFromNode: () => null,
  getInstanceFromScope: () => null,
  prepareScopeUpdate() {},
};

const reconciler = Reconciler(host);
const applications = new Map();
const roots = new Map();

// Native events arrive by view tag and event name; the view's prop of the event's registration name handles them.
function receiveEvent(tag, eventName, payload) {
  const instance = instances.get(tag);
  if (!instance) return;
  const handler = instance.props[registrationName(viewConfig(instance.type), eventName)];
  if (typeof handler === 'function') reconciler.batchedUpdates(() => handler(payload === undefined ? {} : payload));
}

registerCallableModule('RCTEventEmitter', { receiveEvent });

export const AppRegistry = {
  registerComponent(name, getComponent) {
    applications.set(name, getComponent);
    return name;
  },
  runApplication(name, parameters) {
    const getComponent = applications.get(name);
    if (!getComponent) throw new Error(`no application "${name}" is registered`);
    const rootTag = parameters.rootTag;
    rootTags.add(rootTag);
    const container = { tag: rootTag, children: [] };
    const root = reconciler.createContainer(container, 0, null, false, null, '', reportFatal, null);
    roots.set(rootTag, root);
    const element = React.createElement(getComponent(), parameters.initialProps || {});
    reconciler.updateContainer(element, root, null, null);
  },
  unmountApplicationComponentAtRootTag(rootTag) {
    const root = roots.get(rootTag);
    if (!root) return;
    reconciler.updateContainer(null, root, null, null);
    roots.delete(rootTag);
  },
};

// Developer pages run a second root for the developer tools' messages; this runtime shows them in the host's log.
AppRegistry.registerComponent('LogBox', () => () => null);

registerCallableModule('AppRegistry', AppRegistry);
