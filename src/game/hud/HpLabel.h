#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class Font;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class LuaTransformHelper;
class LuaViewHelper;

namespace vesk {

class AnimData;
class Follow;
class HpNumberConfig;
class ObjectAnim;
class PlayerLuaUI;

/// Lays out a label's digit images for a text of one damage-number kind: each character's sprite from the kind's
/// digit table, spaced by the characters' gaps, at the kind's scale.
class HpLabelController : public engine::Component {
 public:
  static void Reflect(engine::Class<HpLabelController>& type);

  HpLabelController();

  /// A character without an entry in the kind's table hides its image; the others are laid out by their own gaps.
  /// A text longer than `numbers` leaves the digits as they were.
  void SetText(const std::string& numStr, int numType);
  void Clear();
  /// The digit sprite prefix of the kind.
  static std::string getAnimName(int type);
  std::vector<float> getNumGaps(int type) const;
  bool TryGetHpConfig(int type, char16_t character, engine::Ref<HpNumberConfig>& entry) const;
  static engine::Vector3 getStartPos(int type);
  /// The digit scale of the kind, for the sign last read.
  float getSize(int type) const;
  float GetGap(int num) const;
  static float getSpacing(int type) { return type == 8 || type == 9 ? -5.0f : -14.0f; }

  std::vector<engine::Handle<engine::Image>> numbers;
  std::vector<float> numberGaps;
  std::vector<float> targetGaps;
  std::vector<float> defualt;
  bool isAdd = true;

 private:
  void Awake() override { Clear(); }
};

/// Plays a named motion of the battle UI configuration on its object and reports its end.
class ObjectAnim : public engine::Component {
 public:
  static void Reflect(engine::Class<ObjectAnim>& type);

  void RegisterAnim();
  /// An empty or unknown name is logged and leaves the motion playing as it was.
  void Play(const std::string& name, engine::Handle<LuaViewHelper> player, engine::Action<> callBack);

  std::vector<engine::Ref<AnimData>> m_AnimDatas;
  std::map<std::string, engine::Ref<AnimData>> m_Dic_AnimData;
  engine::Ref<AnimData> m_curAnimData;
  float m_curTime = 0;
  float m_maxTime = 0;
  engine::Vector3 start_world_position;
  engine::Vector3 start_local_position;
  std::vector<engine::Handle<engine::Image>> allImages;
  std::vector<engine::Handle<engine::Text>> allTexts;
  engine::Action<> callBack;
  engine::Handle<LuaViewHelper> m_player;
  engine::Vector2 offsetPos;

 private:
  void Awake() override;
  void Update() override;
};

/// The label fonts by name, loaded from the bundle "fonts" on first use.
class FontManager : public engine::Object {
 public:
  static void Reflect(engine::Class<FontManager>& type);

  static FontManager& Inst();
  void Init() { Load(); }
  void Load();
  /// None for a name that is not one of the label fonts.
  engine::Ref<engine::Font> GetFont(const std::string& name) const;

  std::map<std::string, engine::Ref<engine::Font>> fontMgr;
};

/// One floating combat label over a unit: digits, a word badge or image for its kind, a motion, and its place in
/// the stack of its group. Its UI object comes from the pool and goes back when the motion ends.
class HpLabel : public engine::Object {
 public:
  static void Reflect(engine::Class<HpLabel>& type);

  static constexpr const char* kTemplate = "Battle/HpLabel";

  /// Takes the label from the pool under the camera rig's head-up content. Throws when the template is missing.
  void Init(engine::Handle<LuaViewHelper> player);
  void Play(const std::string& text, int type, int showHpPosition);
  void SetIndex(int index);
  /// Gives the label back to the pool; a second call does nothing.
  void Destroy();

  static std::string getFontName(int type);
  static std::string getImageName(int type);
  static engine::Vector2 getImageSize(int type);
  static std::string getAnimName(int type);

  engine::Handle<engine::SceneObject> m_obj;
  engine::Ref<Follow> m_follow;
  engine::Handle<LuaTransformHelper> transformHelper;
  engine::Handle<engine::SceneObject> content;
  engine::Handle<engine::SceneObject> hpShowObj;
  engine::Handle<engine::Text> hpShow;
  engine::Handle<HpLabelController> hpController;
  engine::Handle<engine::SceneObject> baoWordObj;
  engine::Handle<engine::Image> baoWord;
  engine::Handle<engine::RectTransform> baoWordRect;
  engine::Handle<engine::SceneObject> imgObj;
  engine::Handle<engine::Image> imgSpr;
  engine::Handle<engine::RectTransform> imgRect;
  float time = 0;
  int m_type = 0;
  engine::Handle<LuaViewHelper> m_player;
  engine::Color aplhaColor{1, 1, 1, 0};
  engine::Color whiteColor{1, 1, 1, 1};
  engine::Handle<ObjectAnim> m_object_anim;
  int m_index = 0;
  engine::Vector2 offsetPos;

 private:
  friend class PlayerLuaUI;

  /// The container whose groups and layer counters the label counts in.
  engine::Handle<PlayerLuaUI> owner_;
  bool destroyed_ = false;
};

}  // namespace vesk
