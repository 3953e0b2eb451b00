#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/lua/PinnedArray.h"
#include "engine/scene/SceneObject.h"

namespace engine {
class AnimationCurve;
class Image;
class RectTransform;
class Sprite;
}  // namespace engine

namespace vesk {

class AnimData;

/// Keeps a UI object over a 3D transform, through the camera rig's world-to-UI mapping. It places the object again
/// whenever the target or the camera moves, the camera's view changes, the screen is resized, or a focus runs.
class Follow : public engine::Object {
 public:
  static void Reflect(engine::Class<Follow>& type);

  void Init(engine::Handle<engine::Transform> ui) { m_ui_tran = ui; }
  /// Keeps the UI object placed once a frame after the cameras have moved, until Stop.
  void Track();
  /// Lets go of both transforms.
  void Stop();
  /// Places every tracked object; run after the late phase, when the cameras are where the frame draws them.
  static void PlaceAll();
  /// Places the UI object over `target` at once. None is kept as none, and the UI object stays where it is.
  void SetTarget(engine::Handle<engine::Transform> target);
  void Update();
  void Refresh();

  engine::Handle<engine::Transform> m_ui_tran;
  engine::Handle<engine::Transform> m_target_tran;
  engine::Vector3 last_position;
  engine::Vector3 camera_last_position;

 private:
  /// What else moves the picture under a still camera: its view and the screen's size.
  float cameraLastFov_ = 0;
  engine::Vector2Int screenLastSize_;
};

/// One animated progress bar of five images: the filled top, the next layer's colour under it, the trailing middle,
/// the empty bottom and an outline that flashes on a loss. Several sprites make a layered bar, each layer an equal
/// share of the maximum, the top layer first.
class BarProgress : public engine::Object {
 public:
  static void Reflect(engine::Class<BarProgress>& type);

  BarProgress(engine::Handle<engine::Transform> parent, std::vector<std::string> sprites);

  /// Starts a change to `cur` of `max`; the same two values again do nothing.
  void SetValue(int cur, int max, bool isDirect);
  void SetRate(float value, bool isDirect);
  /// Full, at once.
  void Reset();
  void SetSprite();
  void SetLayerSprite();
  void Update(float time);
  float ChangeValueByTime(float start, float end, float time, engine::Ref<engine::AnimationCurve> curve) const;

  engine::Handle<engine::Image> m_top, m_top_bg, m_mid, m_bot, m_light;
  engine::Handle<engine::RectTransform> m_top_rect, m_mid_rect, m_bot_rect;
  float cur_value = 0;
  float max_value = 0;
  float max_width = 0;
  float max_mid_width = 0;
  float target_width = 0;
  float target_mid_width = 0;
  float cur_top_width = 0;
  float cur_width = 0;
  float max_time = 1;
  float cur_time = 0;
  float max_top_time = 1;
  float cur_top_time = 0;
  float max_light_time = 0;
  float cur_light_time = 0;
  float time_rate = 1;
  std::vector<std::string> sprites;
  int curIndex = 0;
  engine::Ref<AnimData> mCurAnim;
  engine::Ref<AnimData> mLightAnim;
};

/// A unit's head-up bar: health, and anger under it, read from the unit's pinned array (slots 20 to 25) each frame.
class HpBar : public engine::Object {
 public:
  static void Reflect(engine::Class<HpBar>& type);

  static constexpr const char* kTemplate = "Battle/HpBarCon";

  /// Takes the bar from the pool under the camera rig's head-up content. Throws when the template is missing.
  void Init(engine::Ref<engine::PinnedArray> mTable, int camp, int max_hp, engine::Handle<engine::Transform> target,
            bool isStageBoss);
  void Reset();
  /// The anger bar for any type but 0.
  engine::Ref<BarProgress> GetBarProgress(int type) const { return type != 0 ? anger_bar : hp_bar; }
  void Show(bool isShow);
  void SetTable(engine::Ref<engine::PinnedArray> mTable) { m_Table = std::move(mTable); }
  void Update(float time);
  void Refresh();
  void AddHeadUI(engine::Handle<engine::SceneObject> obj) { head_ui_obj.push_back(obj); }
  void RemoveHeadUI(engine::Handle<engine::SceneObject> obj);
  /// Gives the bar and the attached objects back to the pool. A second call does nothing.
  void Destroy();

  engine::Handle<engine::SceneObject> m_obj;
  engine::Ref<Follow> m_follow;
  bool selfShow = false;
  bool isStageBoss = false;
  engine::Ref<engine::PinnedArray> m_Table;
  bool isInit = false;
  engine::Ref<BarProgress> hp_bar;
  engine::Ref<BarProgress> anger_bar;
  std::vector<engine::Handle<engine::SceneObject>> head_ui_obj;
};

}  // namespace vesk
