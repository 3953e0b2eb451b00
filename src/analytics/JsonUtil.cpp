#include "analytics/JsonUtil.h"

#include <fmt/format.h>

#include <cmath>
#include <mutex>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"

namespace drumosdk {
namespace {

using engine::Value;

void WriteText(std::string& out, std::string_view text) {
  out += '"';
  for (size_t position = 0; position < text.size();) {
    const char32_t character = engine::NextCodePoint(text, position);
    switch (character) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (character >= 32 && character <= 126) {
          out += static_cast<char>(character);
        } else {
          std::u16string units;
          engine::AppendUtf16(units, character);
          for (const char16_t unit : units) fmt::format_to(std::back_inserter(out), "\\u{:04x}", unsigned{unit});
        }
    }
  }
  out += '"';
}

/// 15 significant digits when they read back as the same number, else 17; an exponent for large and small ones.
void WriteNumber(std::string& out, double number) {
  if (!std::isfinite(number)) {
    WriteText(out, std::isnan(number) ? "NaN" : number > 0 ? "Infinity" : "-Infinity");
    return;
  }
  std::string text = fmt::format("{:.15G}", number);
  if (engine::ParseDouble(text) != number) text = fmt::format("{:.17G}", number);
  out += text;
}

void Write(std::string& out, const Value& value, int depth) {
  if (depth > Value::kMaxDepth) engine::Fail("the message is nested too deeply");
  switch (value.GetKind()) {
    case Value::Kind::Null:
      out += "null";
      break;
    case Value::Kind::Bool:
      out += value.AsBool() ? "true" : "false";
      break;
    case Value::Kind::Int32:
    case Value::Kind::Int64:
      out += std::to_string(value.AsInt64());
      break;
    case Value::Kind::Float:
    case Value::Kind::Double:
      WriteNumber(out, value.AsDouble());
      break;
    case Value::Kind::Text:
      WriteText(out, value.AsText());
      break;
    case Value::Kind::List: {
      out += '[';
      bool first = true;
      for (const Value& element : value.AsList()) {
        if (!std::exchange(first, false)) out += ',';
        Write(out, element, depth + 1);
      }
      out += ']';
      break;
    }
    case Value::Kind::Map: {
      out += '{';
      bool first = true;
      for (const auto& [key, member] : value.AsMap()) {
        if (!std::exchange(first, false)) out += ',';
        WriteText(out, key);
        out += ':';
        Write(out, member, depth + 1);
      }
      out += '}';
      break;
    }
    default:
      WriteText(out, value.ToString());
  }
}

class DefaultJsoner final : public IToJsoner {
 public:
  std::optional<std::string> ToJson(const Value& value) override {
    if (value.IsNull()) return std::nullopt;
    std::string out;
    Write(out, value, 0);
    return out;
  }
};

struct JsonerSlot {
  std::mutex mutex;
  std::shared_ptr<IToJsoner> writer;
};

}  // namespace

std::optional<std::string> JsonUtil::ToJson(const Value& value) {
  if (value.IsNull()) return std::nullopt;
  return ToJsoner()->ToJson(value);
}

std::shared_ptr<IToJsoner> JsonUtil::ToJsoner() {
  JsonerSlot& slot = engine::Singleton<JsonerSlot>();
  const std::lock_guard lock(slot.mutex);
  if (!slot.writer) slot.writer = std::make_shared<DefaultJsoner>();
  return slot.writer;
}

void JsonUtil::SetToJsoner(std::shared_ptr<IToJsoner> writer) {
  JsonerSlot& slot = engine::Singleton<JsonerSlot>();
  const std::lock_guard lock(slot.mutex);
  slot.writer = std::move(writer);
}

}  // namespace drumosdk
