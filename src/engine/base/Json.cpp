/*
 * Converts between JSON text and Value trees. For reading, the nlohmann parser sends events to
 * TreeBuilder, which keeps the open containers on a stack and puts each new value into the
 * innermost one. For writing, Writer walks the tree recursively and appends to one string, passing
 * the depth along for indentation and for the nesting limit.
 */
#include "engine/base/Json.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/Error.h"
#include "engine/base/Text.h"

namespace engine {
namespace {

/// Builds the tree from the parser's events, whose names the parser fixes.
class TreeBuilder {
 public:
  bool null() { return Add({}); }
  bool boolean(bool value) { return Add(value); }
  bool number_integer(int64_t value) { return Add(Value::Integer(value)); }
  // The parser reports whole numbers without a minus sign here. 5 goes on as an integer, while
  // 9223372036854775808 is one too large for int64_t and becomes a double.
  bool number_unsigned(uint64_t value) {
    return std::in_range<int64_t>(value) ? number_integer(static_cast<int64_t>(value))
                                         : Add(static_cast<double>(value));
  }
  bool number_float(double value, const std::string&) { return Add(value); }
  bool string(std::string& value) { return Add(value); }
  // Only the parser's binary formats raise this event, not JSON text.
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(size_t) { return Open(Value::Map()); }
  bool start_array(size_t) { return Open(Value::List()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& key) {
    key_ = key;
    return true;
  }
  bool parse_error(size_t position, const std::string&, const std::exception& error) {
    // The parser's text goes on to quote the input, which may hold secrets.
    std::string_view reason = error.what();
    // The quoted input is cut off first, so the search for " - " cannot match inside it. "syntax
    // error while parsing value - invalid literal; last read: 'x'" leaves "invalid literal".
    reason = reason.substr(0, reason.find("; last read"));
    if (const size_t dash = reason.find(" - "); dash != reason.npos) reason.remove_prefix(dash + 3);
    Fail("invalid JSON at byte {}: {}", position, reason);
  }

  Value root;

 private:
  bool Add(Value value) {
    // With nothing open, the value is the whole document, be it a scalar or the outermost
    // container.
    if (open_.empty()) {
      root = std::move(value);
    } else if (open_.back().IsList()) {
      open_.back().Add(std::move(value));
    } else {
      open_.back().Set(key_, std::move(value));
    }
    return true;
  }

  bool Open(Value container) {
    if (open_.size() >= Value::kMaxDepth) Fail("invalid JSON: nested deeper than {}", Value::kMaxDepth);
    // Attached to its parent while still empty, before an inner key overwrites key_: in
    // {"a":{"b":1}} the inner map must be stored under "a". Close attaches nothing, so this relies
    // on the copy in the tree and the one on the stack sharing their content.
    Add(container);
    open_.push_back(std::move(container));
    return true;
  }

  bool Close() {
    // The parser reports an end only for a container it has opened, so the stack is not empty
    // here.
    open_.pop_back();
    return true;
  }

  ValueList open_;
  std::string key_;
};

class Writer {
 public:
  explicit Writer(const JsonStyle& style) : style_(style) {}

  void Write(const Value& value, int depth) {
    switch (value.GetKind()) {
      case Value::Kind::Null:
        out += "null";
        break;
      case Value::Kind::Float:
      case Value::Kind::Double:
        WriteFraction(value);
        break;
      case Value::Kind::Text:
        WriteText(value.AsText());
        break;
      case Value::Kind::List:
        WriteEach(value.AsList(), "[]", depth, [&](const Value& element) { Write(element, depth + 1); });
        break;
      case Value::Kind::Map:
        WriteEach(value.AsMap(), "{}", depth, [&](const auto& member) {
          WriteText(member.first);
          out += style_.indent > 0 ? ": " : ":";
          Write(member.second, depth + 1);
        });
        break;
      case Value::Kind::Object:
        Fail("an object cannot be written as JSON");
      default:
        // The remaining kinds go out as ToString gives them, without quotes or escapes.
        out += value.ToString();
    }
  }

  std::string out;

 private:
  template <class Container, class WriteItem>
  void WriteEach(const Container& items, const char* brackets, int depth, WriteItem writeItem) {
    // Allows as many nested containers as TreeBuilder does, so nesting that can be written can
    // also be read back. A cycle ends here too, instead of recursing without end.
    if (depth >= Value::kMaxDepth) Fail("the value is nested too deeply to be written as JSON");
    out += brackets[0];
    bool first = true;
    for (const auto& item : items) {
      if (!std::exchange(first, false)) out += ',';
      BreakLine(depth + 1);
      writeItem(item);
    }
    // Nothing was written for an empty container, so it stays "[]" or "{}" even in indented style.
    if (!first) BreakLine(depth);
    out += brackets[1];
  }

  void BreakLine(int depth) {
    if (style_.indent > 0) out.append(1, '\n').append(static_cast<size_t>(depth * style_.indent), ' ');
  }

  void WriteFraction(const Value& value) {
    if (!std::isfinite(value.AsDouble())) {
      out += "null";
      return;
    }
    const std::string text = value.ToString();
    out += text;
    // Keeps the number a fraction when it is read back: "3" becomes "3.0", while "0.5" or "1e+20"
    // already shows what it is.
    if (text.find_first_of(".e") == text.npos) out += ".0";
  }

  // Copies each run of plain bytes in one piece and decodes only what lies between the runs.
  // NextCodePoint must move position forward, since nothing else here steps past a special
  // character.
  void WriteText(std::string_view text) {
    out += '"';
    for (size_t position = 0; position < text.size();) {
      const size_t start = position;
      while (position < text.size() && IsPlain(text[position])) ++position;
      out.append(text, start, position - start);
      if (position < text.size()) WriteSpecial(NextCodePoint(text, position));
    }
    out += '"';
  }

  static bool IsPlain(unsigned char byte) { return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\'; }

  void WriteSpecial(char32_t character) {
    constexpr std::u32string_view kEscaped = U"\"\\\b\f\n\r\t";
    if (const size_t index = kEscaped.find(character); index != kEscaped.npos) {
      // The letters stand in the same order as kEscaped: a newline is found at index 4, where this
      // string has "n".
      out.append(1, '\\').append(1, "\"\\bfnrt"[index]);
    } else if (character >= 0x80 && !style_.asciiOnly) {
      AppendUtf8(out, character);
    } else {
      std::u16string units;
      AppendUtf16(units, character);
      for (const char16_t unit : units) fmt::format_to(std::back_inserter(out), "\\u{:04x}", unsigned{unit});
    }
  }

  // Held by reference, so the style must outlive the writer.
  const JsonStyle& style_;
};

}  // namespace

Value ParseJson(std::string_view text) {
  TreeBuilder builder;
  // The result can be ignored because parse_error throws. Text left over after the first value is
  // an error as well.
  nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
  return std::move(builder.root);
}

std::string WriteJson(const Value& value, const JsonStyle& style) {
  Writer writer(style);
  writer.Write(value, 0);
  // A member is not moved on return by itself; without the move the whole text would be copied.
  return std::move(writer.out);
}

}  // namespace engine
