/*
 * Stores a shader together with the values that differ from the shader's own. Numbers and texture
 * maps sit in two short lists that are searched from the front, and setters change an entry or add
 * one. A number that is not set falls back to what the shader declares, whereas a texture that is
 * not set reads as null. Floats, vectors and colors are meant to meet in one four-part value, and
 * the reflected methods reach the same accessors by name.
 */
#include "engine/render/Material.h"

#include <map>

#include "engine/base/Singleton.h"
#include "engine/reflect/Class.h"
#include "engine/render/ShaderDefinition.h"

namespace engine {
namespace {

// The transparent comparison lets a string_view be looked up without making a string.
struct DefaultMaterials {
  std::map<std::string, Ref<Material>, std::less<>> byShader;
};

}  // namespace

Material::Material(Ref<Shader> shader) : shader_(std::move(shader)) {}

Ref<Material> Material::Create(std::string_view shaderName) {
  return New<Material>(Shader::FindOrPlaceholder(shaderName));
}

// Makes the material on the first request for a name and returns the same one from then on, so a
// change to it shows wherever that default is used. Map entries do not move, and the reference
// stays good as others are added.
Material& Material::Default(std::string_view shaderName) {
  auto& materials = Singleton<DefaultMaterials>().byShader;
  const auto found = materials.find(shaderName);
  if (found != materials.end()) return *found->second;
  Ref<Material> material = Create(shaderName);
  material->name = "Default-" + std::string(shaderName);
  return *materials.emplace(std::string(shaderName), std::move(material)).first->second;
}

// The copy has its own lists and can be changed apart from the original, but both refer to the
// same shader and textures.
Ref<Material> Material::Clone() const {
  auto copy = New<Material>(shader_);
  copy->name = name;
  copy->numbers_ = numbers_;
  copy->maps_ = maps_;
  copy->queue_ = queue_;
  return copy;
}

// Values already set are kept, including those the new shader does not declare.
void Material::SetShader(Ref<Shader> shader) { shader_ = std::move(shader); }

// A negative queue means none was set, so the shader decides; 0 is a valid choice. Without a
// shader the material counts as plain geometry.
int Material::Queue() const {
  if (queue_ >= 0) return queue_;
  return shader_ ? shader_->Queue() : RenderQueue::kGeometry;
}

// Asks the shader only: a value set under a name that the shader does not declare still gives
// false.
bool Material::HasProperty(PropertyId property) const { return shader_ && shader_->HasProperty(property); }

// The pointer leads into the list and holds only until an entry is added.
const Material::Number* Material::FindNumber(PropertyId property) const {
  for (const Number& number : numbers_) {
    if (number.id == property) return &number;
  }
  return nullptr;
}

const Material::Map* Material::FindMap(PropertyId property) const {
  for (const Map& map : maps_) {
    if (map.id == property) return &map;
  }
  return nullptr;
}

// Finds or adds the entry of a property. The reference is for immediate use, as the next added
// entry may move the list. The cast is sound because this method is not const, so neither is the
// list.
Material::Map& Material::MapFor(PropertyId property) {
  if (const Map* map = FindMap(property)) return const_cast<Map&>(*map);
  return maps_.emplace_back(Map{property, nullptr});
}

// Looks at the material's own value, then at the shader's declared one, and ends with zeros.
// Properties declared as textures are passed over, as their declaration holds no number to return.
Vector4 Material::GetVector(PropertyId property) const {
  if (const Number* number = FindNumber(property)) return number->value;
  if (shader_) {
    if (const ShaderProperty* declared = shader_->Definition().Find(property);
        declared && declared->kind != PropertyKind::Texture)
      return declared->value;
  }
  return {};
}

Color Material::GetColor(PropertyId property) const {
  const Vector4 value = GetVector(property);
  return {value.x, value.y, value.z, value.w};
}

void Material::SetVector(PropertyId property, Vector4 value) {
  if (const Number* number = FindNumber(property)) {
    const_cast<Number*>(number)->value = value;
    return;
  }
  numbers_.push_back({property, value});
}

// Null has two causes: no entry at all, or an entry made by setting just a scale or an offset.
Ref<Texture> Material::GetTexture(PropertyId property) const {
  const Map* map = FindMap(property);
  return map && map->texture ? map->texture : nullptr;
}

// Scale lies in x and y and offset in z and w of one vector: a scale of (2, 2) with an offset of
// (0.5, 0) is (2, 2, 0.5, 0). Without an entry the scale is one and the offset zero, which leaves
// coordinates as they are.
Vector2 Material::GetTextureScale(PropertyId property) const {
  const Map* map = FindMap(property);
  return map ? Vector2{map->scaleAndOffset.x, map->scaleAndOffset.y} : Vector2::One();
}

Vector2 Material::GetTextureOffset(PropertyId property) const {
  const Map* map = FindMap(property);
  return map ? Vector2{map->scaleAndOffset.z, map->scaleAndOffset.w} : Vector2{};
}

void Material::SetTexture(PropertyId property, Ref<Texture> texture) { MapFor(property).texture = std::move(texture); }

// Writes its half of the vector only, so scale and offset can be set in either order.
void Material::SetTextureScale(PropertyId property, Vector2 scale) {
  Vector4& value = MapFor(property).scaleAndOffset;
  value.x = scale.x;
  value.y = scale.y;
}

void Material::SetTextureOffset(PropertyId property, Vector2 offset) {
  Vector4& value = MapFor(property).scaleAndOffset;
  value.z = offset.x;
  value.w = offset.y;
}

// Lets go of the textures and the shader at once, even if references to the material remain.
// Afterwards the getters still work: Queue falls back to its own setting or to geometry, and
// HasProperty gives false.
void Material::OnDestroy() {
  maps_.clear();
  shader_ = nullptr;
}

void Material::Reflect(Class<Material>& type) {
  using Name = const std::string&;
  // Constructing from another material is the same as Clone. The lambdas further down take a name
  // and turn it into a PropertyId at the call, while the main color and texture properties use
  // fixed ids.
  type.Constructor([](Ref<Shader> shader) { return New<Material>(std::move(shader)); })
      .Constructor([](const Material& other) { return other.Clone(); })
      .Static("Create", &Material::Create)
      .Method("Clone", &Material::Clone)
      .Property("shader", &Material::GetShader, &Material::SetShader)
      .Property("renderQueue", &Material::Queue, &Material::SetQueue)
      .Property(
          "color", [](const Material& m) { return m.GetColor(kMainColor); },
          [](Material& m, Color color) { m.SetColor(kMainColor, color); })
      .Property(
          "mainTexture", [](const Material& m) { return m.GetTexture(kMainTexture); },
          [](Material& m, Ref<Texture> texture) { m.SetTexture(kMainTexture, std::move(texture)); })
      .Property(
          "mainTextureScale", [](const Material& m) { return m.GetTextureScale(kMainTexture); },
          [](Material& m, Vector2 scale) { m.SetTextureScale(kMainTexture, scale); })
      .Property(
          "mainTextureOffset", [](const Material& m) { return m.GetTextureOffset(kMainTexture); },
          [](Material& m, Vector2 offset) { m.SetTextureOffset(kMainTexture, offset); })
      .Method("HasProperty", [](const Material& m, Name name) { return m.HasProperty(name); })
      .Method("GetFloat", [](const Material& m, Name name) { return m.GetFloat(name); })
      .Method("GetInt", [](const Material& m, Name name) { return m.GetInt(name); })
      .Method("GetVector", [](const Material& m, Name name) { return m.GetVector(name); })
      .Method("GetColor", [](const Material& m, Name name) { return m.GetColor(name); })
      .Method("GetTexture", [](const Material& m, Name name) { return m.GetTexture(name); })
      .Method("GetTextureScale", [](const Material& m, Name name) { return m.GetTextureScale(name); })
      .Method("GetTextureOffset", [](const Material& m, Name name) { return m.GetTextureOffset(name); })
      .Method("SetFloat", [](Material& m, Name name, float value) { m.SetFloat(name, value); })
      .Method("SetInt", [](Material& m, Name name, int value) { m.SetInt(name, value); })
      .Method("SetVector", [](Material& m, Name name, Vector4 value) { m.SetVector(name, value); })
      .Method("SetColor", [](Material& m, Name name, Color value) { m.SetColor(name, value); })
      .Method("SetTexture", [](Material& m, Name name, Ref<Texture> value) { m.SetTexture(name, std::move(value)); })
      .Method("SetTextureScale", [](Material& m, Name name, Vector2 value) { m.SetTextureScale(name, value); })
      .Method("SetTextureOffset", [](Material& m, Name name, Vector2 value) { m.SetTextureOffset(name, value); });
}

}  // namespace engine
