#include "reacthost/runtime/GameLinks.h"

#include "engine/base/File.h"
#include "engine/render/Texture.h"
#include "reacthost/runtime/PageAssets.h"
#include "reacthost/runtime/StaticCommonScript.h"
#include "reacthost/runtime/Util.h"

namespace reacthost {
namespace {

constexpr std::string_view kGameScheme = "game://";
constexpr const char* kNoGameResource = "advancedInjection is null, cannot use texure starts with game:// ";

}  // namespace

engine::Ref<engine::Bundle> GameLinks::LoadBundle(const std::string& path) const {
  // Checked before a loader is chosen, so a missing file gives the same error with the game's
  // loader as with the engine's.
  if (!engine::FileExists(path)) throw AssetBundleLoadException("aseetbundle is not exists, file: " + path);
  if (!loadFromFile_) return engine::Bundle::LoadFromFile(path);
  engine::Ref<engine::Bundle> bundle;
  try {
    bundle = loadFromFile_(path);
  } catch (const std::exception& error) {
    // Wrapped with the path and the first error's text, so a caller needs to catch just one type
    // for a failing game loader.
    throw AssetBundleLoadException("load ab with game api error, ab file: " + path +
                                   ", exception info: " + error.what());
  }
  // Stands after the try, so that its message does not pass through the catch above.
  if (!bundle) throw AssetBundleLoadException("load ab with game api return null, ab file: " + path);
  return bundle;
}

void GameLinks::LoadTexture(const std::string& id, engine::Action<engine::Ref<engine::Texture>> success,
                            engine::Action<std::string> error, engine::Action<float> progress,
                            const PageAssets* page) const {
  if (!id.starts_with(kGameScheme)) {
    StaticCommonScript::LoadTexture(id, page, std::move(success), std::move(error), std::move(progress));
  } else if (injection_) {
    injection_->GetTextureByIDAsync(id.substr(kGameScheme.size()), std::move(success));
  } else {
    Util::Log(kNoGameResource);
    // The answer is a null texture through success, not a call of error, so a success action must
    // be ready for null.
    success(nullptr);
  }
}

void GameLinks::LoadTemplate(const std::string& id, engine::Action<engine::Handle<engine::SceneObject>> action,
                             const PageAssets* page) const {
  if (!id.starts_with(kGameScheme)) {
    // The action runs before LoadTemplate returns, so a caller must have its state ready before
    // the call.
    action(page ? page->Template(id) : nullptr);
  } else if (injection_) {
    injection_->GetGameObjectByIDAsync(id.substr(kGameScheme.size()), std::move(action));
  } else {
    Util::Log(kNoGameResource);
    action(nullptr);
  }
}

void GameLinks::ReleaseTexture(const std::string& id, engine::Ref<engine::Texture> texture) const {
  // The prefix is cut just as in LoadTexture, so the game gets back the same id that it was asked
  // for.
  if (id.starts_with(kGameScheme) && injection_) injection_->ReleaseTexture(id.substr(kGameScheme.size()), texture);
}

engine::Ref<engine::Object> GameLinks::PlayUIEffect(const std::string& id,
                                                    engine::Handle<engine::Transform> parent) const {
  // Null here means that no effect was started, and nothing is logged.
  return injection_ ? injection_->PlayUIEffect(id, parent) : nullptr;
}

void GameLinks::DestroyUIEffect(engine::Ref<engine::Object> ob) const {
  if (injection_) injection_->DestroyUIEffect(std::move(ob));
}

void GameLinks::PlayAudio(const std::string& id) const {
  if (!injection_) return Util::Log("advancedInjection is null, cannot PlayGameAudio ");
  injection_->PlayAudio(id);
}

void GameLinks::PauseAudio(const std::string& id) const {
  if (!injection_) return Util::Log("advancedInjection is null, cannot PauseGameAudio ");
  injection_->PauseAudio(id);
}

void GameLinks::OpenGameUI(const std::string& id, const engine::ValueMap& p) const {
  if (!injection_) return Util::Log("advancedInjection is null, cannot OpenGameUI ");
  injection_->OpenGameUI(id, p);
}

}  // namespace reacthost
