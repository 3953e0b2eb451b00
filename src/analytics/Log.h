#pragma once

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace drumosdk {

/// Where the analytics SDK's own lines go. Each operation takes the line and an optional extra value, usually the
/// text of a caught failure. Any thread may call.
class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void Error(const std::string& log, const std::optional<std::string>& obj) = 0;
  virtual void Warn(const std::string& log, const std::optional<std::string>& obj) = 0;
  virtual void Info(const std::string& log, const std::optional<std::string>& obj) = 0;
  virtual void Debug(const std::string& log, const std::optional<std::string>& obj) = 0;
};

/// Writes to the engine's log: the text, or the text + ":" + the extra value.
class HostLogger final : public ILogger {
 public:
  void Error(const std::string& log, const std::optional<std::string>& obj) override;
  void Warn(const std::string& log, const std::optional<std::string>& obj) override;
  void Info(const std::string& log, const std::optional<std::string>& obj) override;
  void Debug(const std::string& log, const std::optional<std::string>& obj) override;
};

/// The SDK's log facade, separate from the game's. It forwards to a replaceable logger, a HostLogger at first; with
/// the logger replaced by none, lines go to standard output as "[Level] " + text + extra value.
class Log {
 public:
  static std::shared_ptr<ILogger> Logger();
  static void SetLogger(std::shared_ptr<ILogger> logger);

  static void Error(const std::string& log, const std::optional<std::string>& obj = std::nullopt);
  static void Warn(const std::string& log, const std::optional<std::string>& obj = std::nullopt);
  static void Info(const std::string& log, const std::optional<std::string>& obj = std::nullopt);
  static void Debug(const std::string& log, const std::optional<std::string>& obj = std::nullopt);

  static void Error(const std::string& log, const std::exception& failure) { Error(log, TextOf(failure)); }
  static void Warn(const std::string& log, const std::exception& failure) { Warn(log, TextOf(failure)); }

  /// The text form of a caught failure.
  static std::string TextOf(const std::exception& failure) { return failure.what(); }
};

}  // namespace drumosdk
