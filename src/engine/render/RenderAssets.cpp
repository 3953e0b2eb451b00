/*
 * Turns content files into textures with their sprites, shaders and materials. AddRenderAssetKinds
 * ties each file suffix to the functions here: images are first decoded into a DecodedImage, from
 * which CreateTexture takes the bitmap, while shaders and materials have a create step alone.
 * Materials fetch the shader files and textures they name through the same AssetLoad. Bad settings
 * end in Fail, and the helpers catch the error to put the key in front of its message.
 */
#include "engine/render/RenderAssets.h"

#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/content/ImageCodec.h"
#include "engine/render/GltfAsset.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

/// An image decoded off the main thread.
struct DecodedImage : Object {
  Bitmap bitmap;
};

// Works from the file's bytes alone and leaves making the texture to CreateTexture, because it
// runs off the main thread.
Ref<Object> DecodeImageFile(const AssetFile& file) {
  auto decoded = New<DecodedImage>();
  decoded->bitmap = DecodeImage(file.bytes);
  return decoded;
}

// The fallback stands in when the settings are no map or lack the key. A value that is there but
// does not convert is an error, not a reason to fall back.
template <class T>
T Setting(const Value& settings, std::string_view key, T fallback) {
  const Value* value = settings.IsMap() ? settings.Find(key) : nullptr;
  if (!value) return fallback;
  try {
    return FromValue<T>(*value);
  } catch (const Error& error) {
    Fail("{}: {}", key, error.what());
  }
}

// Without a "sprites" list the whole image becomes one sprite under the texture's name: an image
// of 64 by 32 gets the rectangle 0, 0, 64, 32. With a list, each entry becomes a sub-asset and
// joins an atlas.
Ref<Object> CreateTexture(AssetLoad& load) {
  const Value& settings = load.File().settings;
  auto texture = New<Texture>(std::move(load.Decoded<DecodedImage>().bitmap), Setting(settings, "mipmaps", false));
  texture->name = load.Name();
  texture->wrapMode = Setting(settings, "wrapMode", WrapMode::Repeat);
  texture->filterMode = Setting(settings, "filterMode", FilterMode::Bilinear);
  const float pixelsPerUnit = Setting(settings, "pixelsPerUnit", 100.0f);
  const Vector2 pivot = Setting(settings, "pivot", Vector2{0.5f, 0.5f});
  const Value* sprites = settings.IsMap() ? settings.Find("sprites") : nullptr;
  if (!sprites) {
    Ref<Sprite> sprite =
        Sprite::Create(*texture, {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                       pivot, pixelsPerUnit, Setting(settings, "border", Vector4{}));
    sprite->name = texture->name;
    load.AddSubAsset(texture->name, sprite);
    return texture;
  }
  if (!sprites->IsList()) Fail("sprites: expected a list");
  auto atlas = New<SpriteAtlas>();
  atlas->name = texture->name;
  // An entry that gives no pivot or pixelsPerUnit takes the one set for the whole file; its border
  // does not, and starts from zero.
  for (const Value& entry : sprites->AsList()) {
    const std::string name = Setting<std::string>(entry, "name", "");
    // The name is what the sprite is added under as a sub-asset, so an entry cannot go without
    // one.
    if (name.empty()) Fail("sprites: each sprite needs a name");
    Ref<Sprite> sprite =
        Sprite::Create(*texture, Setting(entry, "rect", Rect{}), Setting(entry, "pivot", pivot),
                       Setting(entry, "pixelsPerUnit", pixelsPerUnit), Setting(entry, "border", Vector4{}));
    sprite->name = name;
    atlas->Add(*sprite);
    load.AddSubAsset(name, sprite);
  }
  // The suffix keeps the atlas apart from the texture's own name: "hero" gives "heroAtlas".
  load.AddSubAsset(texture->name + "Atlas", atlas);
  return texture;
}

Ref<Object> CreateShader(AssetLoad& load) {
  auto shader = New<Shader>(load.Name(), load.File().bytes);
  Shader::Publish(*shader);
  return shader;
}

// A name that ends in ".shader" is loaded as content through `load`; any other is looked up among
// the shaders known by name. It returns a shader or fails, so CreateMaterial needs no test of its
// own.
Ref<Shader> ResolveShader(AssetLoad& load, const std::string& name) {
  if (name.ends_with(".shader")) return load.Resolve<Shader>(name);
  if (Ref<Shader> shader = Shader::Find(name)) return shader;
  Fail("shader: there is no shader \"{}\"", name);
}

// The kind of the JSON value picks the setter. Text that starts with "#" has to be tested before
// other text, or a colour such as "#ff0000" would be taken for the name of a texture.
void SetProperty(AssetLoad& load, Material& material, const std::string& name, const Value& value) {
  try {
    if (value.IsNumber()) {
      material.SetFloat(name, value.AsFloat());
    } else if (value.IsText() && value.AsText().starts_with("#")) {
      material.SetColor(name, FromValue<Color>(value));
    } else if (value.IsText()) {
      material.SetTexture(name, load.Resolve<Texture>(value.AsText()));
    } else if (value.IsList()) {
      const auto& list = value.AsList();
      float values[4] = {};
      // The size is checked before the loop so that it cannot write past `values`. A shorter list
      // is filled up with zeros: [1, 2] becomes 1, 2, 0, 0.
      if (list.size() > 4) Fail("at most four numbers");
      for (size_t i = 0; i < list.size(); ++i) values[i] = list[i].AsFloat();
      material.SetVector(name, {values[0], values[1], values[2], values[3]});
    } else if (value.IsMap()) {
      // Unknown keys are refused before anything is set, so a misspelt "ofset" fails in place of
      // being ignored.
      for (const auto& [key, unused] : value.AsMap()) {
        if (key != "texture" && key != "scale" && key != "offset") Fail("a texture has no key \"{}\"", key);
      }
      // The three keys are independent: a map with "scale" alone changes the scale and sets no
      // texture.
      if (const Value* texture = value.Find("texture"))
        material.SetTexture(name, load.Resolve<Texture>(texture->AsText()));
      if (const Value* scale = value.Find("scale")) material.SetTextureScale(name, FromValue<Vector2>(*scale));
      if (const Value* offset = value.Find("offset")) material.SetTextureOffset(name, FromValue<Vector2>(*offset));
    } else {
      Fail("expected a number, a colour, a vector or a texture");
    }
  } catch (const Error& error) {
    // Says which property was at fault: five numbers for "_Color" give "properties._Color: at most
    // four numbers".
    Fail("properties.{}: {}", name, error.what());
  }
}

// "shader" is required, while "queue" and "properties" may be left out. Keys are checked first, so
// a misspelt one stops the load before any shader is resolved.
Ref<Object> CreateMaterial(AssetLoad& load) {
  const Value& json = load.Json();
  if (!json.IsMap()) Fail("a material is a JSON object");
  for (const auto& [key, unused] : json.AsMap()) {
    if (key != "shader" && key != "queue" && key != "properties") Fail("{}: a material has no such key", key);
  }
  const Value* shaderName = json.Find("shader");
  if (!shaderName || !shaderName->IsText()) Fail("shader: a material names its shader");
  auto material = New<Material>(ResolveShader(load, shaderName->AsText()));
  material->name = load.Name();
  // Without the key SetQueue is not called, and the material keeps the queue it was made with.
  if (const Value* queue = json.Find("queue")) material->SetQueue(queue->AsInt());
  if (const Value* properties = json.Find("properties")) {
    if (!properties->IsMap()) Fail("properties: expected an object");
    for (const auto& [name, value] : properties->AsMap()) SetProperty(load, *material, name, value);
  }
  return material;
}

}  // namespace

// CreateMaterial reads `load.Json()`, which is why its kind is marked `isJson`; CreateTexture
// needs the result of `decode`, so the image suffixes must name both functions.
void AddRenderAssetKinds() {
  for (const char* suffix : {".png", ".jpg", ".jpeg"})
    AssetKinds::Add({.suffix = suffix, .decode = &DecodeImageFile, .create = &CreateTexture});
  AssetKinds::Add({.suffix = ".shader", .create = &CreateShader});
  AssetKinds::Add({.suffix = ".material.json", .isJson = true, .create = &CreateMaterial});
  AddModelAssetKinds();
}

}  // namespace engine
