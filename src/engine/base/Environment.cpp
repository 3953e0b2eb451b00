/*
 * Holds the process's one Environment and answers typed questions about its settings: each getter
 * hands Read the Value accessor for its type. Set replaces the object behind the references that
 * Current has returned and takes no lock, so it belongs before other threads start reading.
 */
#include "engine/base/Environment.h"

#include "engine/base/Error.h"

namespace engine {
namespace {

Environment current;

template <class T, class Reader>
T Read(const Value& settings, std::string_view key, T fallback, Reader reader) {
  const Value& value = settings[key];
  try {
    // A key that is present with a null value gets the fallback too.
    return value.IsNull() ? fallback : (value.*reader)();
  } catch (const Error& error) {
    Fail("setting \"{}\": {}", key, error.what());
  }
}

}  // namespace

const Environment& Environment::Current() { return current; }
void Environment::Set(Environment environment) { current = std::move(environment); }

std::string Environment::Text(std::string_view key, std::string fallback) const {
  return Read(settings, key, std::move(fallback), &Value::AsText);
}

bool Environment::Flag(std::string_view key, bool fallback) const {
  return Read(settings, key, fallback, &Value::AsBool);
}

int64_t Environment::Integer(std::string_view key, int64_t fallback) const {
  return Read(settings, key, fallback, &Value::AsInt64);
}

double Environment::Number(std::string_view key, double fallback) const {
  return Read(settings, key, fallback, &Value::AsDouble);
}

}  // namespace engine
