#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/scene/SceneObject.h"
#include "reacthost/runtime/SimpleHostModule.h"

namespace reacthost {

class Promise;
class PageSession;

/// "DeviceInfo": the page's size, read once when the bridge configuration is built. No methods.
class DeviceInfoModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<DeviceInfoModule>& type);
  static constexpr const char* NAME = "DeviceInfo";

  std::string GetName() const override { return NAME; }
  /// {"Dimensions": {"windowPhysicalPixels": d, "screenPhysicalPixels": d}}, d = {"height", "fontScale": 1,
  /// "scale": 1, "width", "densityDpi": 420}: the page parent's size, the screen's when that is zero.
  engine::Value GetConstants() const override;
};

/// "ExceptionsManager": where the page's errors arrive. A fatal one closes a production page at the end of the
/// batch with host error "2001"; a developer page leaves errors to its developer tools.
class ExceptionsManagerModule final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<ExceptionsManagerModule>& type);
  static constexpr const char* NAME = "ExceptionsManager";

  explicit ExceptionsManagerModule(PageSession* page = nullptr) : context(page) {}
  std::string GetName() const override { return NAME; }

  void reportFatalException(const std::string& message, const std::string& stacks, int32_t exceptionId);
  void reportSoftException(const std::string& message, const std::string& stacks, int32_t exceptionId);
  void updateExceptionMessage(const std::string& title, const engine::Value& details, int32_t exceptionId);
  void dismissRedbox();

 private:
  bool IsDeveloperPage() const;

  PageSession* context;
};

/// "AsyncStorage": the page's strings, kept in the engine's preference store under the page's own keys. The store
/// is shared with the game, so the module keeps a persistent list of the keys that pages wrote, and "clear" deletes
/// only those.
class AsyncStorage final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<AsyncStorage>& type);
  static constexpr const char* NAME = "AsyncStorage";
  /// The preference that lists the keys pages wrote, as a JSON array.
  static constexpr const char* kWrittenKeys = "reacthost.AsyncStorage.keys";

  std::string GetName() const override { return NAME; }

  /// Resolves with the string, or with false when the key is absent.
  void getItem(const std::string& key, engine::Ref<Promise> promise);
  void setItem(const std::string& key, const std::string& value, engine::Ref<Promise> promise);
  void removeItem(const std::string& key, engine::Ref<Promise> promise);
  /// Deletes every key that a page wrote, and nothing of the game's.
  void clear(engine::Ref<Promise> promise);
};

/// "GameUIEffect": the game's UI effects on named scene objects, one of a name per object, released at the latest
/// when the page closes.
class GameUIEffect final : public SimpleHostModule {
 public:
  static void Reflect(engine::Class<GameUIEffect>& type);
  static constexpr const char* NAME = "GameUIEffect";

  static std::string GenerateKey(const std::string& name, const std::string& goName) { return name + "_" + goName; }

  std::string GetName() const override { return NAME; }
  void Destroy() override;

  void playUIEffect(const std::string& name, const std::string& goName);
  void releaseUIEffect(const std::string& name, const std::string& goName);

  size_t EffectCount() const { return gameUIEffectDic ? gameUIEffectDic->size() : 0; }

 private:
  std::optional<std::map<std::string, engine::Ref<engine::Object>>> gameUIEffectDic{std::in_place};
};

}  // namespace reacthost
