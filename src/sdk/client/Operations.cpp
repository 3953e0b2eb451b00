/*
 * Converts arguments to JSON and answers back to C++ values for the templates in Operations.h. On
 * the way out, Parameters runs an argument through Encoded, lets Put apply the key's encoder, and
 * finishes with Wrapped. On the way back, the result type that Sync was given selects the Read
 * overload.
 */
#include "sdk/client/Operations.h"

#include <cmath>
#include <limits>

#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "sdk/bridge/LogUtils.h"

namespace RXSDK::detail {
namespace {

// Text comes back bare, without JSON quotes; the number 5 becomes "5".
std::string TextForm(const Value& value) { return value.IsText() ? value.AsText() : engine::WriteJson(value); }

}  // namespace

// An absent text becomes null while "" stays text, a difference that the encoders in Put depend
// on.
Value Encoded(const Text& text) { return text ? Value(*text) : Value(); }
Value Encoded(std::string_view text) { return Value(text); }
Value Encoded(int32_t number) { return Value(number); }
Value Encoded(int64_t number) { return Value(number); }
Value Encoded(bool flag) { return Value(flag); }
Value Encoded(double number) { return Value(number); }
Value Encoded(const Value& value) { return value; }

Value Encoded(const std::vector<std::string>& texts) {
  const Value list = Value::List();
  for (const std::string& text : texts) list.Add(text);
  return list;
}

void Put(const Value& object, const Key& key, const Value& value) {
  switch (key.encode) {
    case Encode::Plain:
      return object.Set(key.name, value);
    case Encode::TextOrEmpty:
      return object.Set(key.name, value.IsNull() ? Value("") : value);
    case Encode::OmitAbsent:
      if (!value.IsNull()) object.Set(key.name, value);
      return;
    // Only null and "" are dropped; 0 and false are still written.
    case Encode::OmitAbsentOrEmpty:
      if (!value.IsNull() && !(value.IsText() && value.AsText().empty())) object.Set(key.name, value);
      return;
    // IsNumber guards AsDouble, so a null passes the test and is written as null.
    case Encode::OmitNaN:
      if (!(value.IsNumber() && std::isnan(value.AsDouble()))) object.Set(key.name, value);
      return;
    // The result is a string holding JSON: a list with the number 1 is stored as "[1]", which the
    // receiver has to parse again.
    case Encode::JsonTextOrList:
      return object.Set(key.name, value.IsNull() ? std::string("[]") : engine::WriteJson(value));
    case Encode::JsonTextOrObject:
      return object.Set(key.name, value.IsNull() ? std::string("{}") : engine::WriteJson(value));
    case Encode::JsonTextOrOmitted:
      if (!value.IsNull()) object.Set(key.name, engine::WriteJson(value));
      return;
  }
}

Value Wrapped(Form form, const Value& object) { return form == Form::Data ? Value::Map({{"data", object}}) : object; }

void Announce(std::string_view debug) {
  if (!debug.empty()) SparlinkLib::LogUtils::D(debug);
}

// open_ remembers the decision, so a hook installed midway cannot end a sample that was never
// begun.
Sampled::Sampled(std::string_view name) : open_(!name.empty() && ProfilerHooks::BeginSample) {
  if (open_) ProfilerHooks::BeginSample(std::string(name));
}

Sampled::~Sampled() {
  if (open_ && ProfilerHooks::EndSample) ProfilerHooks::EndSample();
}

void Read(const Value& answer, SyncRead read, int32_t, std::string& out) {
  if (answer.IsNull()) return;
  if (read == SyncRead::StrictText && !answer.IsText())
    engine::Fail("the answer should be text, got {}", answer.KindName());
  out = TextForm(answer);
}

// On null, out keeps its value, which is false when Sync calls; the fallback plays no part.
void Read(const Value& answer, SyncRead, int32_t, bool& out) {
  if (!answer.IsNull()) out = answer.AsBool();
}

void Read(const Value& answer, SyncRead, int32_t fallback, int32_t& out) {
  out = answer.IsNull() ? fallback : answer.AsInt();
}

void Read(const Value& answer, SyncRead, int32_t fallback, int16_t& out) {
  if (answer.IsNull()) {
    out = static_cast<int16_t>(fallback);
    return;
  }
  // The answer goes through the engine's conversion, whereas the fallback above is merely cast and
  // must fit in 16 bits.
  out = engine::FromValue<int16_t>(engine::ConvertTo(engine::TypeOf<int16_t>(), answer));
}

void Read(const Value& answer, SyncRead, int32_t fallback, double& out) {
  out = answer.IsNull() ? fallback : engine::FromValue<double>(engine::ConvertTo(engine::TypeOf<double>(), answer));
}

void Read(const Value& answer, SyncRead, int32_t, Value& out) { out = answer; }

}  // namespace RXSDK::detail
