/*
 * Small components that change how a graphic is drawn or hit, and a shared shader cache.
 * GameGradient recolours the mesh as it is built. GrayToColor and MaterialInstance work on a copy
 * of a material, so that property writes do not reach other users of the original, and mark the
 * image's material dirty after changing it. GrayToColor makes its copy in Awake and then moves one
 * property frame by frame until the fade ends, while MaterialInstance makes its copy when a setter
 * first needs it.
 */
#include "ui/MaterialComponents.h"

#include <algorithm>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/VertexHelper.h"

namespace pz::framework {

using engine::Vector2;

namespace {
// By the values SetGray writes, 0 is gray and 1 is full colour.
const engine::PropertyId kGray("_Gray");
}

void GameGradient::Reflect(engine::Class<GameGradient>& type) {
  type.Field("topColor", &GameGradient::topColor).Field("bottomColor", &GameGradient::bottomColor);
}

void GameGradient::ModifyMesh(engine::VertexHelper& mesh) {
  if (!IsActiveAndEnabled()) return;
  mesh.GetUIVertexStream(mVertexList);
  // Two triangles a quad. Which of the six are at the top depends on the graphic's vertex order (a text's quads
  // start at the upper left, an image's at the lower left), so each is told by its height within its quad.
  for (size_t i = 0; i + 5 < mVertexList.size(); i += 6) {
    float low = mVertexList[i].position.y;
    float high = low;
    for (size_t k = 1; k < 6; ++k) {
      low = std::min(low, mVertexList[i + k].position.y);
      high = std::max(high, mVertexList[i + k].position.y);
    }
    // Quad corners at heights 0 and 20 give a middle of 10, so those at 20 take topColor. In a
    // quad without height no vertex lies above the middle, and all take bottomColor.
    const float middle = (low + high) / 2;
    for (size_t k = 0; k < 6; ++k)
      mVertexList[i + k].color = mVertexList[i + k].position.y > middle ? topColor : bottomColor;
  }
  mesh.Clear();
  mesh.AddUIVertexTriangleStream(mVertexList);
}

void GrayToColor::Reflect(engine::Class<GrayToColor>& type) {
  type.Field("grayMat", &GrayToColor::grayMat)
      .Field("m_moveTime", &GrayToColor::m_moveTime)
      .Method("SetGray", &GrayToColor::SetGray)
      .Method("StartAnimGray", &GrayToColor::StartAnimGray);
}

void GrayToColor::Awake() {
  m_img = GetComponent<engine::Image>();
  if (!grayMat || !m_img) return;
  const engine::Ref<engine::Material> copy = grayMat->Clone();
  // The copy starts out gray, while grayMat itself keeps its value.
  copy->SetFloat(kGray, 0);
  m_img->SetMaterial(copy);
}

engine::Material* GrayToColor::Current() const {
  return m_img && m_img->GetMaterial() ? m_img->GetMaterial().Get() : nullptr;
}

void GrayToColor::SetGray(bool gray) {
  if (engine::Material* material = Current()) {
    material->SetFloat(kGray, gray ? 0.0f : 1.0f);
    m_img->SetMaterialDirty();
  }
}

void GrayToColor::StartAnimGray(float target) {
  m_target = target;
  const engine::Material* material = Current();
  // The fade starts from the value the material has now, so a new call during a fade goes on
  // without a jump.
  m_start = material ? material->GetFloat(kGray) : 0;
  // Each fade runs its own time.
  m_curMoveTime = 0;
  startGray = true;
}

void GrayToColor::Update() {
  if (!startGray) return;
  engine::Material* material = Current();
  if (!material) {
    startGray = false;
    return;
  }
  m_curMoveTime += engine::Time::DeltaTime();
  if (m_curMoveTime >= m_moveTime) {
    m_curMoveTime = m_moveTime;
    startGray = false;
  }
  // From 0 to 1 over 0.5 seconds, 0.2 seconds in gives 0.4. The time was capped above, so the last
  // step lands on the target; a duration of 0 jumps there without dividing by zero.
  m_now = engine::Lerp(m_start, m_target, m_moveTime > 0 ? m_curMoveTime / m_moveTime : 1);
  material->SetFloat(kGray, m_now);
  m_img->SetMaterialDirty();
}

void MaterialInstance::Reflect(engine::Class<MaterialInstance>& type) {
  type.Field("material", &MaterialInstance::material)
      .Transient()
      .Method("init", &MaterialInstance::init)
      .Method("SetImg", &MaterialInstance::SetImg)
      .Method("SetVector_ImgScale", &MaterialInstance::SetVector_ImgScale)
      .Method("SetVector4", &MaterialInstance::SetVector4)
      .Method("SetVector", &MaterialInstance::SetVector4)
      .Method("UpdateMaterial", &MaterialInstance::UpdateMaterial);
}

// Safe to call before every write: it clones once, then returns true at once. After a false result
// the next call tries again.
bool MaterialInstance::init() {
  // Only a copy that exists counts: an image without a material leaves nothing to set.
  if (img_ && material) return true;
  img_ = GetComponent<engine::Image>();
  if (!img_ || !img_->GetMaterial()) return false;
  material = img_->GetMaterial()->Clone();
  img_->SetMaterial(material);
  return true;
}

// Passes the source's sprite to the named texture slot. The offset and scale pick its rectangle
// out of the texture: a 32 by 64 sprite at (64, 128) in a 256 by 512 texture gives offset (0.25,
// 0.25) and scale (0.125, 0.125).
void MaterialInstance::SetImg(const std::string& name, engine::Handle<engine::Image> source) {
  if (!source || !source->GetSprite() || !init()) return;
  const engine::Sprite& sprite = *source->GetSprite();
  const engine::Texture& texture = *sprite.GetTexture();
  const Vector2 size{static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
  const engine::Rect rect = sprite.GetRect();
  const engine::PropertyId id(name);
  material->SetTexture(id, sprite.GetTexture());
  material->SetTextureOffset(id, {rect.x / size.x, rect.y / size.y});
  material->SetTextureScale(id, {rect.width / size.x, rect.height / size.y});
  img_->SetMaterialDirty();
}

void MaterialInstance::SetVector_ImgScale(const std::string& name, engine::Handle<engine::Image> source,
                                          float baseSize) {
  if (!source || !source->GetSprite() || !init()) return;
  const engine::Rect rect = source->GetSprite()->GetRect();
  float x = rect.width / baseSize;
  float y = rect.height / baseSize;
  // Shrinks both sides in proportion until the longer one is 1; sizes within 1 stay as they are. A
  // 200 by 100 sprite with baseSize 100 goes from (2, 1) to (1, 0.5). The shorter side must be
  // divided before the longer is overwritten.
  if (x > y && x > 1) {
    y /= x, x = 1;
  } else if (y >= x && y > 1) {
    x /= y, y = 1;
  }
  material->SetVector(engine::PropertyId(name), {x, y, 1, 1});
  img_->SetMaterialDirty();
}

void MaterialInstance::SetVector4(const std::string& name, float x, float y, float z, float w) {
  if (!init()) return;
  material->SetVector(engine::PropertyId(name), {x, y, z, w});
  img_->SetMaterialDirty();
}

engine::Handle<engine::PolygonCollider2D> PolygonCollider2DImage::Polygon() {
  // The search runs once and its result is kept even when there is no collider, so one added later
  // is not noticed.
  if (!std::exchange(looked_, true)) _polygon = GetComponent<engine::PolygonCollider2D>();
  return _polygon;
}

// The image's own test comes first and spares the polygon work for points outside it. Without a
// collider nothing is hit.
bool PolygonCollider2DImage::Raycast(Vector2 screenPoint, const engine::Camera* eventCamera) {
  if (!Image::Raycast(screenPoint, eventCamera)) return false;
  const engine::Handle<engine::PolygonCollider2D> polygon = Polygon();
  engine::Vector3 world;
  if (!polygon ||
      !engine::RectTransform::ScreenPointToWorldPointInRectangle(GetRectTransform(), screenPoint, eventCamera, world))
    return false;
  return polygon->OverlapPoint({world.x, world.y});
}

namespace {
/// The client's cache of ShaderUtil.
struct ShaderPools {
  std::map<std::string, engine::Ref<engine::Shader>> shaders;
  int lookups = 0;
};
}  // namespace

int ShaderUtil::Lookups() { return engine::Singleton<ShaderPools>().lookups; }

void ShaderUtil::Reflect(engine::Class<ShaderUtil>& type) { type.Static("GetShader", &ShaderUtil::GetShader); }

engine::Ref<engine::Shader> ShaderUtil::GetShader(const std::string& name) {
  ShaderPools& pools = engine::Singleton<ShaderPools>();
  const auto found = pools.shaders.find(name);
  if (found != pools.shaders.end()) return found->second;
  ++pools.lookups;
  // Whatever Find returns is stored, an empty result included, so each name is searched for once
  // and lookups counts the distinct names asked for.
  return pools.shaders[name] = engine::Shader::Find(name);
}

}  // namespace pz::framework
