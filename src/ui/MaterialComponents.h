#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/Text.h"

namespace pz::framework {

/// A two-colour vertical gradient over the quads of the graphic beside it: top vertices `topColor`, bottom ones
/// `bottomColor`.
class GameGradient final : public engine::BaseMeshEffect {
 public:
  static void Reflect(engine::Class<GameGradient>& type);

  void ModifyMesh(engine::VertexHelper& mesh) override;

  engine::Color32 topColor{255, 255, 255, 255};
  engine::Color32 bottomColor{0, 0, 0, 255};

 private:
  std::vector<engine::UIVertex> mVertexList;
};

/// Fades the image beside it between grey and colour through its material's "_Gray": 1 is colour, 0 grey.
class GrayToColor final : public engine::Component {
 public:
  static void Reflect(engine::Class<GrayToColor>& type);

  /// Writes 0 for true and 1 for false.
  void SetGray(bool gray);
  void StartAnimGray(float target);

  engine::Ref<engine::Material> grayMat;
  float m_moveTime = 1;

 private:
  void Awake() override;
  void Update() override;
  engine::Material* Current() const;

  engine::Handle<engine::Image> m_img;
  bool startGray = false;
  float m_target = 0;
  float m_start = 0;
  float m_now = 0;
  float m_curMoveTime = 0;
};

/// Gives the image beside it a material of its own, whose textures and vectors the scripts set.
class MaterialInstance final : public engine::Component {
 public:
  static void Reflect(engine::Class<MaterialInstance>& type);

  /// True once the image has its own copy.
  bool init();
  /// The texture property samples exactly the source image's sprite inside its atlas.
  void SetImg(const std::string& name, engine::Handle<engine::Image> source);
  /// The source sprite's size over `baseSize`, scaled down so that neither of the first two exceeds 1.
  void SetVector_ImgScale(const std::string& name, engine::Handle<engine::Image> source, float baseSize);
  void SetVector4(const std::string& name, float x, float y, float z, float w);
  void UpdateMaterial() {}

  engine::Ref<engine::Material> material;

 private:
  void Start() override { init(); }

  engine::Handle<engine::Image> img_;
};

/// Shaders by name, each looked up once, also when there is none.
class ShaderUtil {
 public:
  static void Reflect(engine::Class<ShaderUtil>& type);

  static engine::Ref<engine::Shader> GetShader(const std::string& name);
  /// How many names were looked up rather than found in the cache.
  static int Lookups();
};

/// An image that takes the pointer only inside the 2D polygon collider beside it.
class PolygonCollider2DImage final : public engine::Image {
 public:
  static void Reflect(engine::Class<PolygonCollider2DImage>&) {}

  engine::Handle<engine::PolygonCollider2D> Polygon();
  bool Raycast(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

 private:
  engine::Handle<engine::PolygonCollider2D> _polygon;
  bool looked_ = false;
};

/// Keeps the graphics of its object from taking the pointer.
class UITouchIgnore final : public engine::Component, public engine::RaycastFilter {
 public:
  static void Reflect(engine::Class<UITouchIgnore>&) {}

  bool IsRaycastLocationValid(engine::Vector2, const engine::Camera*) override { return false; }
};

/// A text that draws nothing: a rectangle that takes the pointer.
class Touchable final : public engine::Text {
 public:
  static void Reflect(engine::Class<Touchable>&) {}

 protected:
  void OnPopulateMesh(engine::VertexHelper&) override {}
};

}  // namespace pz::framework
