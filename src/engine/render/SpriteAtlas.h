#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Named sprites that share a texture, so that they are drawn together.
class SpriteAtlas final : public Asset {
 public:
  static void Reflect(Class<SpriteAtlas>& type);

  using Answer = Action<Ref<SpriteAtlas>>;

  /// Raised with (atlas name, answer) before the layout of a frame in which sprites have begun to wait for that atlas,
  /// or as soon afterwards as there is a handler. Any handler may answer, at once or later; none is no answer.
  static Event<const std::string&, Answer>& Requested();
  /// Raised when an answer has given waiting sprites their pictures.
  static Event<>& Supplied();

  /// Asks for the atlases that sprites have begun to wait for. Runs before the layout of each frame.
  static void AskForWaitingAtlases();

  /// Replaces a sprite of the same name.
  void Add(Sprite& sprite);
  /// The atlas's own sprite, the same one each time; none for an unknown name.
  Ref<Sprite> GetSprite(std::string_view name) const;
  /// In the order of their names.
  std::vector<Ref<Sprite>> GetSprites() const;
  int SpriteCount() const { return static_cast<int>(sprites_.size()); }

 private:
  friend class Sprite;
  class Requests;

  static void Await(std::string atlasName, Sprite& sprite);
  void OnDestroy() override { sprites_.clear(); }

  std::map<std::string, Ref<Sprite>, std::less<>> sprites_;
};

}  // namespace engine
