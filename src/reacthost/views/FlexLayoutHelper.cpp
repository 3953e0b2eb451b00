#include "reacthost/views/FlexLayoutHelper.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_map>

#include "engine/base/Error.h"
#include "engine/base/Text.h"
#include "engine/ui/TextGenerator.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/TextHelper.h"

namespace reacthost {
namespace {

using engine::FlexAlign;
using engine::FlexEdge;
using engine::FlexNode;
using engine::FlexValue;
using engine::Value;

template <class E>
using Table = std::unordered_map<std::string_view, E>;

const Table<engine::FlexDirection> FLEX_DIRECTION{{"column", engine::FlexDirection::Column},
                                                  {"column-reverse", engine::FlexDirection::ColumnReverse},
                                                  {"row", engine::FlexDirection::Row},
                                                  {"row-reverse", engine::FlexDirection::RowReverse}};
const Table<engine::FlexJustify> JUSTIFY_CONTENT{
    {"flex-start", engine::FlexJustify::FlexStart},     {"center", engine::FlexJustify::Center},
    {"flex-end", engine::FlexJustify::FlexEnd},         {"space-between", engine::FlexJustify::SpaceBetween},
    {"space-around", engine::FlexJustify::SpaceAround}, {"space-evenly", engine::FlexJustify::SpaceEvenly}};
const Table<FlexAlign> ALIGN{{"auto", FlexAlign::Auto},
                             {"flex-start", FlexAlign::FlexStart},
                             {"center", FlexAlign::Center},
                             {"flex-end", FlexAlign::FlexEnd},
                             {"stretch", FlexAlign::Stretch},
                             {"baseline", FlexAlign::Baseline},
                             {"space-between", FlexAlign::SpaceBetween},
                             {"space-around", FlexAlign::SpaceAround}};
const Table<engine::FlexWrap> WRAP{{"nowrap", engine::FlexWrap::NoWrap},
                                   {"wrap", engine::FlexWrap::Wrap},
                                   {"wrap-reverse", engine::FlexWrap::WrapReverse}};
const Table<engine::FlexPosition> POSITION{{"static", engine::FlexPosition::Static},
                                           {"relative", engine::FlexPosition::Relative},
                                           {"absolute", engine::FlexPosition::Absolute}};
const Table<engine::FlexDisplay> DISPLAY{{"flex", engine::FlexDisplay::Flex}, {"none", engine::FlexDisplay::None}};
const Table<engine::FlexOverflow> OVERFLOW{{"visible", engine::FlexOverflow::Visible},
                                           {"hidden", engine::FlexOverflow::Hidden},
                                           {"scroll", engine::FlexOverflow::Scroll}};

template <class E>
E Lookup(const Table<E>& table, std::string_view key, const Value& value, E whenNull) {
  if (value.IsNull()) return whenNull;
  if (!value.IsText()) engine::Fail("{} must be a string, not {}", key, value.KindName());
  const auto found = table.find(value.AsText());
  if (found == table.end()) engine::Fail("{} cannot be \"{}\"", key, value.AsText());
  return found->second;
}

// What a key does: which style it sets, and whether it also reaches the view.
enum class Style : uint8_t {
  Direction,
  Justify,
  AlignItems,
  AlignSelf,
  AlignContent,
  Wrap,
  Position,
  Display,
  Overflow,
  Width,
  Height,
  MinWidth,
  MaxWidth,
  MinHeight,
  MaxHeight,
  FlexBasis,
  EdgePosition,
  Margin,
  Padding,
  Flex,
  FlexGrow,
  FlexShrink,
  AspectRatio,
  Border,
  Ignored,
};
struct Key {
  Style style;
  FlexEdge edge = FlexEdge::All;
};

const std::unordered_map<std::string_view, Key> kKeys{
    {"flexDirection", {Style::Direction}},
    {"justifyContent", {Style::Justify}},
    {"alignItems", {Style::AlignItems}},
    {"alignSelf", {Style::AlignSelf}},
    {"alignContent", {Style::AlignContent}},
    {"flexWrap", {Style::Wrap}},
    {"position", {Style::Position}},
    {"display", {Style::Display}},
    {"overflow", {Style::Overflow}},
    {"width", {Style::Width}},
    {"height", {Style::Height}},
    {"minWidth", {Style::MinWidth}},
    {"maxWidth", {Style::MaxWidth}},
    {"minHeight", {Style::MinHeight}},
    {"maxHeight", {Style::MaxHeight}},
    {"flexBasis", {Style::FlexBasis}},
    {"left", {Style::EdgePosition, FlexEdge::Left}},
    {"right", {Style::EdgePosition, FlexEdge::Right}},
    {"top", {Style::EdgePosition, FlexEdge::Top}},
    {"bottom", {Style::EdgePosition, FlexEdge::Bottom}},
    {"start", {Style::EdgePosition, FlexEdge::Start}},
    {"end", {Style::EdgePosition, FlexEdge::End}},
    {"margin", {Style::Margin, FlexEdge::All}},
    {"marginVertical", {Style::Margin, FlexEdge::Vertical}},
    {"marginHorizontal", {Style::Margin, FlexEdge::Horizontal}},
    {"marginTop", {Style::Margin, FlexEdge::Top}},
    {"marginBottom", {Style::Margin, FlexEdge::Bottom}},
    {"marginLeft", {Style::Margin, FlexEdge::Left}},
    {"marginRight", {Style::Margin, FlexEdge::Right}},
    {"marginStart", {Style::Margin, FlexEdge::Start}},
    {"marginEnd", {Style::Margin, FlexEdge::End}},
    {"padding", {Style::Padding, FlexEdge::All}},
    {"paddingVertical", {Style::Padding, FlexEdge::Vertical}},
    {"paddingHorizontal", {Style::Padding, FlexEdge::Horizontal}},
    {"paddingTop", {Style::Padding, FlexEdge::Top}},
    {"paddingBottom", {Style::Padding, FlexEdge::Bottom}},
    {"paddingLeft", {Style::Padding, FlexEdge::Left}},
    {"paddingRight", {Style::Padding, FlexEdge::Right}},
    {"paddingStart", {Style::Padding, FlexEdge::Start}},
    {"paddingEnd", {Style::Padding, FlexEdge::End}},
    {"flex", {Style::Flex}},
    {"flexGrow", {Style::FlexGrow}},
    {"flexShrink", {Style::FlexShrink}},
    {"aspectRatio", {Style::AspectRatio}},
    {"borderWidth", {Style::Border, FlexEdge::All}},
    {"borderTopWidth", {Style::Border, FlexEdge::Top}},
    {"borderRightWidth", {Style::Border, FlexEdge::Right}},
    {"borderBottomWidth", {Style::Border, FlexEdge::Bottom}},
    {"borderLeftWidth", {Style::Border, FlexEdge::Left}},
    {"borderStartWidth", {Style::Border, FlexEdge::Start}},
    {"borderEndWidth", {Style::Border, FlexEdge::End}},
    {"direction", {Style::Ignored}},
};

// The invariant culture's ordinary number style: white space around, one sign before or after the digits, a decimal
// point, and thousands separators among the whole digits. No exponent, and no names such as "NaN" or "Infinity".
std::optional<float> ParsePercentNumber(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  const auto sign = [](char c) { return c == '-' || c == '+'; };
  size_t i = 0;
  while (i < text.size() && space(text[i])) ++i;
  std::optional<char> signChar;
  if (i < text.size() && sign(text[i])) signChar = text[i++];
  std::string number;
  bool digits = false;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
      digits = true;
    } else if (c == '.' && !point) {
      number += c;
      point = true;
    } else if (c != ',' || !digits || point) {
      break;
    }
  }
  for (; i < text.size(); ++i) {
    if (sign(text[i]) && !signChar) {
      signChar = text[i];
    } else if (!space(text[i])) {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return signChar == '-' ? -value : value;
}

}  // namespace

FlexValue FlexLayoutHelper::GetFlexValue(const Value& value) {
  if (value.IsNull()) return FlexValue::Undefined();
  if (!value.IsText()) return FlexValue::Points(GetFlexFloat(value));
  const std::string& text = value.AsText();
  if (text == "auto") return FlexValue::Auto();
  if (!text.empty() && text.back() == '%') {
    if (std::optional<float> percent = ParsePercentNumber(std::string_view(text).substr(0, text.size() - 1))) {
      return FlexValue::Percent(*percent);
    }
  }
  ZevHost::LogIfAny(fmt::format("ReactHost: invalid layout value: {}", text));
  return FlexValue::Undefined();
}

float FlexLayoutHelper::GetFlexFloat(const Value& value) {
  if (value.IsNull()) return 0;
  if (value.IsNumber()) return value.AsFloat();
  if (value.IsText()) {
    if (std::optional<float> number = engine::ParseFloat(value.AsText())) return *number;
    engine::Fail("\"{}\" is not a number", value.AsText());
  }
  engine::Fail("a layout number cannot be {}", value.KindName());
}

void FlexLayoutHelper::UpdateFlexNodeAndGetOtherProps(const Value& props, FlexNode& node,
                                                      engine::ValueMap& finalProps) {
  if (props.IsNull()) return;
  for (const auto& [key, value] : props.AsMap()) {
    const auto found = kKeys.find(key);
    if (found == kKeys.end()) {
      finalProps[key] = value;
      continue;
    }
    const FlexEdge edge = found->second.edge;
    switch (found->second.style) {
      case Style::Direction:
        node.SetDirection(Lookup(FLEX_DIRECTION, key, value, engine::FlexDirection::Column));
        break;
      case Style::Justify:
        node.SetJustifyContent(Lookup(JUSTIFY_CONTENT, key, value, engine::FlexJustify::FlexStart));
        break;
      case Style::AlignItems:
        node.SetAlignItems(Lookup(ALIGN, key, value, FlexAlign::Stretch));
        break;
      case Style::AlignSelf:
        node.SetAlignSelf(Lookup(ALIGN, key, value, FlexAlign::Auto));
        break;
      case Style::AlignContent:
        node.SetAlignContent(Lookup(ALIGN, key, value, FlexAlign::Stretch));
        break;
      case Style::Wrap:
        node.SetWrap(Lookup(WRAP, key, value, engine::FlexWrap::NoWrap));
        break;
      case Style::Position:
        node.SetPosition(Lookup(POSITION, key, value, engine::FlexPosition::Relative));
        break;
      case Style::Display:
        node.SetDisplay(Lookup(DISPLAY, key, value, engine::FlexDisplay::Flex));
        break;
      case Style::Overflow:
        node.SetOverflow(Lookup(OVERFLOW, key, value, engine::FlexOverflow::Visible));
        if (!value.IsNull()) finalProps[key] = value;
        break;
      case Style::Width:
        node.SetWidth(GetFlexValue(value));
        break;
      case Style::Height:
        node.SetHeight(GetFlexValue(value));
        break;
      case Style::MinWidth:
        node.SetMinWidth(GetFlexValue(value));
        break;
      case Style::MaxWidth:
        node.SetMaxWidth(GetFlexValue(value));
        break;
      case Style::MinHeight:
        node.SetMinHeight(GetFlexValue(value));
        break;
      case Style::MaxHeight:
        node.SetMaxHeight(GetFlexValue(value));
        break;
      case Style::FlexBasis:
        node.SetFlexBasis(GetFlexValue(value));
        break;
      case Style::EdgePosition:
        node.SetEdgePosition(edge, GetFlexValue(value));
        break;
      case Style::Margin:
        node.SetMargin(edge, GetFlexValue(value));
        break;
      case Style::Padding:
        node.SetPadding(edge, GetFlexValue(value));
        break;
      case Style::Flex:
        node.SetFlex(GetFlexFloat(value));
        break;
      case Style::FlexGrow:
        node.SetFlexGrow(GetFlexFloat(value));
        break;
      case Style::FlexShrink:
        node.SetFlexShrink(GetFlexFloat(value));
        break;
      case Style::AspectRatio:
        node.SetAspectRatio(GetFlexFloat(value));
        break;
      case Style::Border:
        node.SetBorder(edge, GetFlexFloat(value));
        finalProps[key] = value;
        break;
      case Style::Ignored:
        break;
    }
  }
}

const engine::ValueMap& FlexLayoutHelper::FlexProps() {
  static const engine::ValueMap props = [] {
    engine::ValueMap table;
    for (const char* name : {"width",
                             "height",
                             "minWidth",
                             "maxWidth",
                             "minHeight",
                             "maxHeight",
                             "top",
                             "right",
                             "bottom",
                             "left",
                             "start",
                             "end",
                             "flexBasis",
                             "margin",
                             "marginTop",
                             "marginRight",
                             "marginBottom",
                             "marginLeft",
                             "marginStart",
                             "marginEnd",
                             "marginHorizontal",
                             "marginVertical",
                             "padding",
                             "paddingTop",
                             "paddingRight",
                             "paddingBottom",
                             "paddingLeft",
                             "paddingStart",
                             "paddingEnd",
                             "paddingHorizontal",
                             "paddingVertical"}) {
      table[name] = "mixed";
    }
    for (const char* name : {"flexDirection", "flexWrap", "justifyContent", "alignItems", "alignContent", "alignSelf",
                             "position", "display"}) {
      table[name] = "String";
    }
    for (const char* name : {"flex", "flexGrow", "flexShrink", "borderWidth", "borderTopWidth", "borderRightWidth",
                             "borderBottomWidth", "borderLeftWidth", "borderStartWidth", "borderEndWidth", "rotation",
                             "scaleX", "scaleY", "scaleZ", "translateX", "translateY"}) {
      table[name] = "number";
    }
    return table;
  }();
  return props;
}

void FlexLayoutHelper::PreHotCode() {
  FlexNode root, styled, measured;
  root.SetWidth(FlexValue::Points(100));
  root.SetHeight(FlexValue::Points(100));
  const Value props = Value::Map();
  for (const char* key : {"alignContent", "alignItems", "alignSelf", "justifyContent"}) props.Set(key, "center");
  props.Set("display", "flex");
  props.Set("flexDirection", "column");
  props.Set("flexWrap", "nowrap");
  props.Set("overflow", "visible");
  props.Set("position", "relative");
  for (const char* key : {"flexBasis", "height", "width", "maxHeight", "maxWidth", "minHeight", "minWidth"}) {
    props.Set(key, 100);
  }
  props.Set("flexShrink", 0);
  for (const auto& [key, entry] : kKeys) {
    if (!props.Find(key) && entry.style != Style::Ignored && entry.style != Style::AspectRatio) props.Set(key, 1);
  }
  engine::ValueMap rest;
  UpdateFlexNodeAndGetOtherProps(props, styled, rest);
  root.AddChild(styled);
  measured.SetMeasureFunction([](float width, engine::FlexMeasureMode, float height, engine::FlexMeasureMode) {
    engine::TextGenerationSettings settings = TextHelper::GetZevDefaultGenerationSettings();
    settings.generationExtents = {width, height};
    engine::TextGenerator generator;
    return engine::FlexSize{generator.GetPreferredWidth("PRETEXT", settings),
                            generator.GetPreferredHeight("PRETEXT", settings)};
  });
  root.AddChild(measured);
  root.CalculateLayout();
  root.RemoveAllChildren();
}

}  // namespace reacthost
