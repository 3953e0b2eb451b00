// Text on a page. A <Text> of plain strings is the client's "RCTText" over raw-text children, which the client joins
// and measures. A <Text> that holds other <Text> spans is the client's rich text: the spans live on this side only
// and become one marked-up value ("<color=#rrggbbaa>", "<b>", "<i>", "<size=N>").
import React from 'react';

export const TEXT = 'RCTText';
export const RICH_TEXT = 'ZevExperimentalRichText';
export const RAW_TEXT = 'RCTRawText';

// The props that the client's text shadow nodes fold into their settings; they pass whatever the view declares.
export const textStyleProps = new Set([
  'fontSize', 'color', 'lineHeight', 'fontFamily', 'fontStyle', 'fontWeight', 'textAlign', 'textAlignVertical',
  'bestFit', 'bestFitMinSize', 'bestFitMaxSize',
]);

export function isTextType(type) {
  return type === TEXT || type === RICH_TEXT;
}

function holdsSpans(children) {
  let found = false;
  React.Children.forEach(children, (child) => {
    if (child && typeof child === 'object' && child.type === Text) found = true;
  });
  return found;
}

// The page's <Text>: rich when it holds spans. Inside another text it is a span, whatever it holds.
export function Text(props) {
  return React.createElement(holdsSpans(props.children) ? RICH_TEXT : TEXT, props);
}

function flatten(style, into = {}) {
  if (!style) return into;
  if (Array.isArray(style)) style.forEach((part) => flatten(part, into));
  else Object.assign(into, style);
  return into;
}

function colourTag(color) {
  if (typeof color === 'number') {
    const argb = color >>> 0;
    const hex = (value) => (value & 0xff).toString(16).padStart(2, '0');
    return `#${hex(argb >>> 16)}${hex(argb >>> 8)}${hex(argb)}${hex(argb >>> 24)}`;
  }
  return typeof color === 'string' ? color : null;
}

// The text of a node that lives on this side only: raw strings as they are, spans marked up when `rich`.
export function contentOf(node, rich) {
  if (node.text !== undefined) return node.text;
  let text = '';
  for (const child of node.children) text += contentOf(child, rich);
  if (!rich || !node.props) return text;
  const style = flatten(node.props.style);
  if (style.fontSize) text = `<size=${Math.ceil(style.fontSize)}>${text}</size>`;
  const { fontStyle, fontWeight } = style;
  if (fontStyle === 'italic' || fontStyle === 'BoldAndItalic') text = `<i>${text}</i>`;
  if (fontStyle === 'bold' || fontStyle === 'BoldAndItalic' || fontWeight === 'bold' || Number(fontWeight) >= 600)
    text = `<b>${text}</b>`;
  const colour = style.color !== undefined ? colourTag(style.color) : null;
  if (colour) text = `<color=${colour}>${text}</color>`;
  return text;
}

// Where this page-side content goes: the rich text or the raw-text span that shows it.
export function shownBy(node) {
  let at = node;
  while (at && at.pageOnly) at = at.parent;
  return at || null;
}

// What the shown node's prop is: the rich text's "value", a span's "text".
export function contentProps(node) {
  if (node.type === RICH_TEXT) {
    let value = '';
    for (const child of node.children) value += contentOf(child, true);
    return { value };
  }
  let text = '';
  for (const child of node.children) text += contentOf(child, false);
  return { text };
}
