/*
 * Writes plain and error messages to the engine's log while a switch is on.
 */
#include "framework/log/Logger.h"

#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"

void Logger::Reflect(engine::Class<Logger>& type) {
  type.StaticField("enable", &Logger::enable)
      .Static("log", &Logger::log)
      .Defaults({nullptr})
      .Static("logError", &Logger::logError);
}

void Logger::log(const engine::Value& message, const engine::OptionalText& tag) {
  if (!enable) return;
  // A missing tag and an empty one both give an empty prefix, so no bare colour markup gets into
  // the message.
  const std::string prefix = tag && !tag->empty() ? "<color=#FF0000>" + *tag + "</color>" : "";
  engine::Log::Info(prefix + engine::DisplayText(message));
}

void Logger::logError(const engine::Value& message) {
  if (enable) engine::Log::Error(engine::DisplayText(message));
}
