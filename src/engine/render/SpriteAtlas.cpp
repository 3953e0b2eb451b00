/*
 * Keeps sprites by name and fills in those created before their atlas was there. Await files a
 * sprite under its atlas name; AskForAtlases raises the request event once for each entry, with an
 * answer bound to that name; Supply then copies the pictures into the waiting sprites and raises
 * the supplied event. The waiting lists and both events are shared by all atlases through one
 * Requests singleton.
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"

namespace engine {

/// The sprites that wait for atlases, by atlas name.
class SpriteAtlas::Requests {
 public:
  struct Waiting {
    // Handles, so waiting does not keep a sprite alive; Supply skips those that are gone.
    std::vector<Handle<Sprite>> sprites;
    bool asked = false;
  };

  static Requests& Get() { return Singleton<Requests>(); }

  /// Asks the handlers for every atlas that sprites wait for and that has not been asked for.
  void AskForAtlases() {
    // Returns before any entry is marked as asked, so requests stay open until there is a handler.
    if (requested.IsEmpty()) return;
    for (auto& [atlasName, waiting] : atlases) {
      if (waiting.asked) continue;
      waiting.asked = true;
      const std::string name = atlasName;
      requested(name, Answer([name](Ref<SpriteAtlas> atlas) { Get().Supply(name, atlas); }));
    }
  }

  void Supply(const std::string& atlasName, const Ref<SpriteAtlas>& atlas) {
    // An empty answer leaves the entry in place and still marked as asked: the handler is not
    // asked again, but may yet answer with an atlas.
    if (!atlas) return;
    const auto found = atlases.find(atlasName);
    if (found == atlases.end()) return;
    const std::vector<Handle<Sprite>> sprites = std::move(found->second.sprites);
    // With the entry gone, a second answer finds nothing to do, and a sprite that starts to wait
    // later makes a new entry and so a new request.
    atlases.erase(found);
    bool gave = false;
    for (const Handle<Sprite>& handle : sprites) {
      if (!handle) continue;
      Sprite& sprite = *handle;
      const Ref<Sprite> source = atlas->GetSprite(sprite.name);
      if (!source) continue;
      // The waiting sprite is filled in place, so whoever already holds it sees the picture.
      // Sprites whose name the atlas lacks stay empty and no longer wait.
      sprite.texture_ = source->texture_;
      sprite.rect_ = source->rect_;
      sprite.pivot_ = source->pivot_;
      sprite.border_ = source->border_;
      sprite.pixelsPerUnit_ = source->pixelsPerUnit_;
      gave = true;
    }
    // Raised once, after all the sprites are filled, and not at all if none was.
    if (gave) supplied();
  }

  std::map<std::string, Waiting, std::less<>> atlases;
  Event<const std::string&, Answer> requested;
  Event<> supplied;
};

Event<const std::string&, SpriteAtlas::Answer>& SpriteAtlas::Requested() { return Requests::Get().requested; }
Event<>& SpriteAtlas::Supplied() { return Requests::Get().supplied; }

void SpriteAtlas::Await(std::string atlasName, Sprite& sprite) {
  Requests& requests = Requests::Get();
  // Creates the entry for the first sprite. Further ones join it, even after the request went out,
  // and are served by the same answer.
  auto& waiting = requests.atlases[atlasName];
  waiting.sprites.emplace_back(&sprite);
}

// Filed under the name the sprite has now; renaming it later does not move the entry.
void SpriteAtlas::Add(Sprite& sprite) { sprites_[sprite.name] = sprite; }

Ref<Sprite> SpriteAtlas::GetSprite(std::string_view name) const {
  const auto found = sprites_.find(name);
  return found == sprites_.end() ? nullptr : found->second;
}

std::vector<Ref<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<Ref<Sprite>> sprites;
  for (const auto& [name, sprite] : sprites_) sprites.push_back(sprite);
  return sprites;
}

void SpriteAtlas::AskForWaitingAtlases() { Requests::Get().AskForAtlases(); }

void SpriteAtlas::Reflect(Class<SpriteAtlas>& type) {
  type.Method("Add", &SpriteAtlas::Add)
      .Method("GetSprite", &SpriteAtlas::GetSprite)
      .Method("GetSprites", &SpriteAtlas::GetSprites)
      .Property("spriteCount", &SpriteAtlas::SpriteCount)
      .StaticAccessorEvent(
          "atlasRequested", [](const Action<const std::string&, Answer>& handler) { Requested().Add(handler); },
          [](const Action<const std::string&, Answer>& handler) { Requested().Remove(handler); });
}

}  // namespace engine
