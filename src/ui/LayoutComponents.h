#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace pz::framework {

class LuaBehaviour;

/// Its rectangle's preferred size, laid out at once, and a delayed refresh of the fitters below it.
class ContentImmediate final : public engine::Component {
 public:
  static void Reflect(engine::Class<ContentImmediate>& type);

  engine::RectTransform& rectTransform();
  engine::Handle<engine::ContentSizeFitter> contentSizeFitter();
  engine::Vector2 GetPreferredSize();
  /// In the next frame, lays out every content-size fitter at or below the object, then its own rectangle.
  void ForceRefreshSize();

 private:
  engine::Routine RefreshNextFrame();

  engine::Handle<engine::RectTransform> m_RectTransform;
  engine::Handle<engine::ContentSizeFitter> m_ContentSizeFitter;
  bool fitterLooked_ = false;
};

/// Follows `target_rect`: grows it by the insets of `offset` and takes its size and place, whenever either changes.
class AutoFiltContent final : public engine::Component {
 public:
  static void Reflect(engine::Class<AutoFiltContent>& type);

  void EditorTestFileContent();

  engine::Handle<engine::RectTransform> target_rect;
  /// x, y, width and height used as four insets.
  engine::Rect offset;
  engine::Vector2 size;

 private:
  void Awake() override;
  void Update() override { Pass(); }
  void Pass();

  engine::Handle<engine::RectTransform> m_rect;
  engine::Rect m_offset;
};

/// Keeps its height reaching down to the bottom of the child that was last when it woke.
class ContentFilter final : public engine::Component {
 public:
  static void Reflect(engine::Class<ContentFilter>& type);

  engine::Vector2 size;

 private:
  void Awake() override;
  void Update() override;

  engine::Handle<engine::RectTransform> _trans;
  engine::Handle<engine::RectTransform> lastchild;
};

/// Puts the renderers at and below its active object on one sorting order, and gives UI graphics there a canvas
/// of their own with that order; again every frame.
class EditUIOrder final : public engine::Component {
 public:
  static void Reflect(engine::Class<EditUIOrder>& type);

  void SetSortingOrder();

  int SortingOrder = 0;

 private:
  void Update() override { SetSortingOrder(); }
};

/// Sets the sorting order of the mesh renderer beside it when it starts.
class UIOrder final : public engine::Component {
 public:
  static void Reflect(engine::Class<UIOrder>& type);

  int order = 1;

 private:
  void Start() override;
};

/// A developer's tool: a rectangle dragged with the left button is saved as "1.png" in the read-only data folder.
class ImageCutScreen final : public engine::Component {
 public:
  static void Reflect(engine::Class<ImageCutScreen>& type);

  engine::Routine Capsture(std::string path, engine::Rect area);

  std::string filePath;
  engine::Rect rect;
  engine::Vector3 s_pos;
  engine::Vector3 e_pos;
  bool isDraw = false;
  /// Its main colour draws the outline of the rectangle being dragged; white without one.
  engine::Ref<engine::Material> lineMaterial;

 private:
  void Start() override;
  void Update() override;
  /// Prints the drag and outlines it, once the frame's cameras have moved.
  void LateUpdate() override;
};

/// The editor's marker of a battle point; nothing at run time.
class ShowPoint : public engine::Component {
 public:
  static void Reflect(engine::Class<ShowPoint>& type);

  enum class PointShape { Sphere = 0, box = 1, Mesh = 2 };

  engine::Color gizmoColor{1, 0, 0, 1};
  float size = 1;
  PointShape shape = PointShape::Sphere;
};

/// Tells the Lua behaviour beside it to set or restore the skill's sprite.
class SkillButton final : public engine::Component {
 public:
  static void Reflect(engine::Class<SkillButton>& type);

  void SkillButtonSetSprite();
  void SkillButtonBackSprite();
  void PlayerInjureHandler(engine::Handle<engine::SceneObject>, float) {}

  engine::Handle<LuaBehaviour> luaBe;

 private:
  void Awake() override;
};

/// Hides its own object on request.
class VindictiveUI final : public engine::Component {
 public:
  static void Reflect(engine::Class<VindictiveUI>& type);

  void IsActive();
};

/// Placeholders that the UI templates name.
class CountDownNumber final : public engine::Component {
 public:
  static void Reflect(engine::Class<CountDownNumber>& type);

  int maxNunber = 3;
};
class UICacheBase : public engine::Component {
 public:
  static void Reflect(engine::Class<UICacheBase>&) {}
};
class UISetting final : public engine::Component {
 public:
  static void Reflect(engine::Class<UISetting>&) {}
};

}  // namespace pz::framework
