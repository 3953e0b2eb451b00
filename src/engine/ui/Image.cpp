/*
 * Turns a sprite, or a bare texture for RawImage, into quads or a fan over the graphic's
 * rectangle. Active picks the sprite, and OnPopulateMesh chooses the way of drawing from the type,
 * falling back to one stretched quad when the type has nothing to work with. PixelsPerUnit is the
 * common scale between sprite pixels and canvas units, for borders, tiles and the native and
 * preferred sizes. DrawingRect narrows the area to keep the sprite's aspect, and Raycast uses the
 * same area to find the pixel under a pointer.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// Canvas units per sprite pixel at a multiplier of 1: a sprite of 100 pixels per unit is drawn pixel for pixel.
constexpr float kReferencePixelsPerUnit = 100;

// Gives a point the texture place that matches its position in the area, so a cut shape shows part
// of the sprite unsqueezed. An area without width or height takes the low edge of the uv.
UIVertex Corner(Rect area, Rect uv, Vector2 at, Color32 color) {
  const Vector2 f{area.width != 0 ? (at.x - area.x) / area.width : 0,
                  area.height != 0 ? (at.y - area.y) / area.height : 0};
  return {{at.x, at.y, 0}, color, {uv.x + uv.width * f.x, uv.y + uv.height * f.y}};
}

void AddQuad(VertexHelper& mesh, Vector2 low, Vector2 high, Vector2 uvLow, Vector2 uvHigh, Color32 color) {
  const UIVertex corners[] = {{{low.x, low.y, 0}, color, uvLow},
                              {{low.x, high.y, 0}, color, {uvLow.x, uvHigh.y}},
                              {{high.x, high.y, 0}, color, uvHigh},
                              {{high.x, low.y, 0}, color, {uvHigh.x, uvLow.y}}};
  mesh.AddUIVertexQuad(corners);
}

/// Where a ray from `center` at `degrees` leaves the rectangle.
Vector2 Exit(Rect area, Vector2 center, float degrees) {
  const Vector2 d{std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
  // The nearest side ahead of the ray wins. From the middle of a 100 by 100 square, 0 degrees
  // gives t = 50 and the point (100, 50); 45 degrees reaches both sides at about 70.7, which is
  // the corner. The small thresholds keep a ray that runs along a side from dividing by almost
  // zero.
  float t = kInfinity;
  if (d.x > 1e-6f) t = std::min(t, (area.Max().x - center.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (area.x - center.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (area.Max().y - center.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (area.y - center.y) / d.y);
  if (!std::isfinite(t)) t = 0;
  return center + d * t;
}

}  // namespace

void Image::Reflect(Class<Image>& type) {
  type.Property("sprite", &Image::GetSprite, &Image::SetSprite)
      .Stored()
      .Property("overrideSprite", &Image::OverrideSprite, &Image::SetOverrideSprite)
      .Property("type", &Image::GetType, &Image::SetType)
      .Stored()
      .Property("fillAmount", &Image::FillAmount, &Image::SetFillAmount)
      .Stored()
      .Property("fillMethod", &Image::GetFillMethod, &Image::SetFillMethod)
      .Stored()
      .Property("fillOrigin", &Image::FillOrigin, &Image::SetFillOrigin)
      .Stored()
      .Property("fillClockwise", &Image::FillClockwise, &Image::SetFillClockwise)
      .Stored()
      .Property("preserveAspect", &Image::PreserveAspect, &Image::SetPreserveAspect)
      .Stored()
      .Property("fillCenter", &Image::FillCenter, &Image::SetFillCenter)
      .Stored()
      .Field("alphaHitTestMinimumThreshold", &Image::alphaHitTestMinimumThreshold)
      .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
      .Property("pixelsPerUnit", &Image::PixelsPerUnit)
      .Property("preferredWidth", [](Image& self) { return self.PreferredWidth(); })
      .Property("preferredHeight", [](Image& self) { return self.PreferredHeight(); });
}

void Image::SetSprite(Ref<Sprite> sprite) {
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  // Another sprite may differ in texture, borders and size, so mesh, material and layout are all
  // asked to look again.
  SetAllDirty();
}

void Image::SetOverrideSprite(Ref<Sprite> sprite) {
  if (sprite == overrideSprite_) return;
  overrideSprite_ = std::move(sprite);
  SetAllDirty();
}

void Image::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image changes nothing and costs no
  // refill.
  amount = Clamp01(amount);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  // An origin's number means another side or corner under each method, so the old one is dropped.
  // Callers must set the method first and the origin after it.
  fillOrigin_ = 0;
  SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  fillOrigin_ = origin;
  SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
  if (clockwise == fillClockwise_) return;
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
  if (preserve == preserveAspect_) return;
  preserveAspect_ = preserve;
  SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
  if (fill == fillCenter_) return;
  fillCenter_ = fill;
  SetVerticesDirty();
}

const Sprite* Image::Active() const {
  // The override hides the sprite set by SetSprite without replacing it; clearing the override
  // brings that one back.
  const Ref<Sprite>& sprite = overrideSprite_ ? overrideSprite_ : sprite_;
  return sprite ? sprite.Get() : nullptr;
}

Texture& Image::MainTexture() const {
  const Sprite* sprite = Active();
  return sprite && sprite->GetTexture() ? *sprite->GetTexture() : Texture::White();
}

float Image::PixelsPerUnit() const {
  const Sprite* sprite = Active();
  const float perUnit = sprite ? sprite->PixelsPerUnit() / kReferencePixelsPerUnit : 1;
  // A sprite of 200 pixels per unit gives 2, so 64 pixels cover 32 canvas units. The floor keeps
  // the result from reaching zero through the multiplier, as callers divide by it.
  return perUnit * std::max(pixelsPerUnitMultiplier, 0.0001f);
}

void Image::SetNativeSize() {
  const Sprite* sprite = Active();
  if (!sprite) return;
  RectTransform& rect = GetRectTransform();
  // The anchors are brought together first, so that the size delta alone gives the size.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(sprite->GetRect().Size() / PixelsPerUnit());
}

float Image::PreferredWidth() {
  const Sprite* sprite = Active();
  if (!sprite) return 0;
  // A sliced sprite can shrink until only its borders are left: 10 and 12 pixels at a scale of 1
  // ask for 22.
  if (type_ == Type::Sliced) return (sprite->Border().x + sprite->Border().z) / PixelsPerUnit();
  return sprite->GetRect().width / PixelsPerUnit();
}

float Image::PreferredHeight() {
  const Sprite* sprite = Active();
  if (!sprite) return 0;
  if (type_ == Type::Sliced) return (sprite->Border().y + sprite->Border().w) / PixelsPerUnit();
  return sprite->GetRect().height / PixelsPerUnit();
}

Rect Image::DrawingRect() {
  Rect area = GetRectTransform().GetRect();
  const Sprite* sprite = Active();
  if (!preserveAspect_ || !sprite || sprite->GetRect().height <= 0 || area.height <= 0) return area;
  const float aspect = sprite->GetRect().width / sprite->GetRect().height;
  const Vector2 pivot = GetRectTransform().Pivot();
  // A square sprite in a 200 by 100 area is cut to a width of 100, and a pivot of 0.5 moves it 50
  // to the right. The other branch does the same with the height when the area is too tall.
  if (area.width / area.height > aspect) {
    const float width = area.height * aspect;
    area.x += (area.width - width) * pivot.x;
    area.width = width;
  } else {
    const float height = area.width / aspect;
    area.y += (area.height - height) * pivot.y;
    area.height = height;
  }
  return area;
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
  const Sprite* sprite = Active();
  // A sprite that waits for its atlas shows nothing until the atlas comes.
  if (sprite && !sprite->GetTexture()) return;
  // A type without what it needs falls through to Simple: sliced without borders, tiled without a
  // sprite, or filled at 1, which is a whole quad anyway.
  if (type_ == Type::Sliced && sprite && sprite->Border() != Vector4{}) return Sliced(mesh, *sprite);
  if (type_ == Type::Filled && fillAmount_ < 1) return Filled(mesh, sprite);
  if (type_ == Type::Tiled && sprite) return Tiled(mesh, *sprite);
  Simple(mesh, sprite);
}

void Image::Tiled(VertexHelper& mesh, const Sprite& sprite) {
  const Rect area = GetRectTransform().GetRect();
  const Vector2 tile = sprite.GetRect().Size() / PixelsPerUnit();
  const Rect uv = sprite.Uv();
  // Too many tiles would make a mesh beyond any use: then the sprite is stretched once.
  if (tile.x <= 0 || tile.y <= 0 || area.width / tile.x * (area.height / tile.y) > 16384) return Simple(mesh, &sprite);
  const Color32 color = VertexColor();
  // The small margin keeps rounding from adding a sliver of a row or column at the far edge.
  for (float y = area.y; y < area.Max().y - 1e-4f; y += tile.y) {
    const float top = std::min(y + tile.y, area.Max().y);
    for (float x = area.x; x < area.Max().x - 1e-4f; x += tile.x) {
      // Tiles of 10 across a width of 25 start at 0, 10 and 20; the last ends at 25 and shows half
      // of the sprite's width.
      const float right = std::min(x + tile.x, area.Max().x);
      // A tile cut at the edge takes the matching part of the sprite.
      const Vector2 uvHigh{uv.x + uv.width * (right - x) / tile.x, uv.y + uv.height * (top - y) / tile.y};
      AddQuad(mesh, {x, y}, {right, top}, uv.Min(), uvHigh, color);
    }
  }
}

void Image::Simple(VertexHelper& mesh, const Sprite* sprite) {
  const Rect area = DrawingRect();
  const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
  AddQuad(mesh, area.Min(), area.Max(), uv.Min(), uv.Max(), VertexColor());
}

void Image::Sliced(VertexHelper& mesh, const Sprite& sprite) {
  const Rect area = GetRectTransform().GetRect();
  const Rect uv = sprite.Uv();
  const Rect pixels = sprite.GetRect();
  const Vector4 border = sprite.Border();
  // Only the drawn edges are scaled. The texture cuts below use the border in pixels, so each
  // corner shows its whole piece of the sprite at whatever size it is drawn.
  Vector4 edge = border * (1 / PixelsPerUnit());
  // Borders wider than the rectangle shrink in proportion.
  for (const auto& [low, high, size] :
       {std::tuple{&edge.x, &edge.z, area.width}, std::tuple{&edge.y, &edge.w, area.height}}) {
    const float sum = *low + *high;
    // Edges of 30 and 10 in a width of 20 are halved to 15 and 5. The middle column is then empty
    // and is skipped below.
    if (sum > size && sum > 0) *low *= size / sum, *high *= size / sum;
  }
  const float xs[] = {area.x, area.x + edge.x, area.Max().x - edge.z, area.Max().x};
  const float ys[] = {area.y, area.y + edge.y, area.Max().y - edge.w, area.Max().y};
  // A border of 16 in a sprite 64 pixels wide is a quarter of its uv width, wherever the sprite
  // lies in the texture.
  const float us[] = {uv.x, uv.x + border.x / pixels.width * uv.width, uv.Max().x - border.z / pixels.width * uv.width,
                      uv.Max().x};
  const float vs[] = {uv.y, uv.y + border.y / pixels.height * uv.height,
                      uv.Max().y - border.w / pixels.height * uv.height, uv.Max().y};
  const Color32 color = VertexColor();
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 3; ++y) {
      if (!fillCenter_ && x == 1 && y == 1) continue;
      if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
      AddQuad(mesh, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, color);
    }
  }
}

void Image::Filled(VertexHelper& mesh, const Sprite* sprite) {
  if (fillAmount_ <= 0) return;
  const Rect area = DrawingRect();
  const Rect uv = sprite ? sprite->Uv() : Rect{0, 0, 1, 1};
  const Color32 color = VertexColor();
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    Vector2 low = area.Min(), high = area.Max();
    const bool horizontal = fillMethod_ == FillMethod::Horizontal;
    // These refer into low and high, so the cut below serves both directions.
    float& cutLow = horizontal ? low.x : low.y;
    float& cutHigh = horizontal ? high.x : high.y;
    const float span = cutHigh - cutLow;
    // Origin 1 keeps the right or upper end: a span of 0 to 100 filled to 0.25 leaves 75 to 100.
    // Other origins keep the left or lower end.
    if (fillOrigin_ == 1) {
      cutLow = cutHigh - span * fillAmount_;
    } else {
      cutHigh = cutLow + span * fillAmount_;
    }
    // The texture places are taken from the uncut area, so a growing fill uncovers the sprite and
    // does not stretch it.
    mesh.AddUIVertexQuad(std::array{Corner(area, uv, low, color), Corner(area, uv, {low.x, high.y}, color),
                                    Corner(area, uv, high, color), Corner(area, uv, {high.x, low.y}, color)});
    return;
  }
  // A fan from the centre of the turn, through the rectangle's corners that the turn passes.
  Vector2 center;
  float start, sweep;
  // Keeps the index within the four entries below for every int, negative ones too.
  const int origin = fillOrigin_ & 3;
  if (fillMethod_ == FillMethod::Radial90) {
    const Vector2 corners[] = {area.Min(), {area.x, area.Max().y}, area.Max(), {area.Max().x, area.y}};
    center = corners[origin];
    // Angles count counterclockwise from the right. Origin 0 is the lower left corner, where a
    // clockwise turn goes from 90 down to 0; each next corner starts 90 lower.
    start = 90.0f - 90.0f * static_cast<float>(origin);
    sweep = 90;
  } else if (fillMethod_ == FillMethod::Radial180) {
    const Vector2 edges[] = {{area.Center().x, area.y},
                             {area.x, area.Center().y},
                             {area.Center().x, area.Max().y},
                             {area.Max().x, area.Center().y}};
    center = edges[origin];
    start = 180.0f - 90.0f * static_cast<float>(origin);
    sweep = 180;
  } else {
    center = area.Center();
    // Origin 0 starts at the bottom, 1 at the right, 2 at the top and 3 at the left.
    start = -90.0f + 90.0f * static_cast<float>(origin);
    sweep = 360;
  }
  const float direction = fillClockwise_ ? -1.0f : 1.0f;
  // Counterclockwise, the turn begins at the other end of the same range: a quarter at origin 0
  // runs from 0 up to 90. A full turn comes back to where it began, so the next line undoes the
  // shift.
  if (!fillClockwise_) start -= sweep;
  if (!fillClockwise_ && fillMethod_ == FillMethod::Radial360) start += sweep;
  const float end = start + direction * sweep * fillAmount_;
  std::vector<float> angles{start};
  for (const Vector2 corner : {area.Min(), Vector2{area.x, area.Max().y}, area.Max(), Vector2{area.Max().x, area.y}}) {
    const Vector2 to = corner - center;
    // In a quarter turn the centre is itself one of the corners and has no direction.
    if (to.SqrMagnitude() < 1e-8f) continue;
    float angle = std::atan2(to.y, to.x) * kRadToDeg;
    // The arctangent lies within -180 to 180, but a turn may reach from -450 to 540, so whole
    // turns are tried until the angle falls inside. The comparison is strict because start and end
    // are in the list already.
    for (int turn = -2; turn <= 2; ++turn) {
      const float candidate = angle + 360.0f * static_cast<float>(turn);
      if ((candidate - start) * direction > 0 && (end - candidate) * direction > 0) angles.push_back(candidate);
    }
  }
  angles.push_back(end);
  // Corners were tried in a fixed order; the fan needs them in the order of the turn. A square
  // filled clockwise from the top to 0.25 gives 90, 45, 0.
  std::sort(angles.begin(), angles.end(), [direction](float a, float b) { return a * direction < b * direction; });
  const auto first = static_cast<uint32_t>(mesh.CurrentVertCount());
  mesh.AddVert(Corner(area, uv, center, color));
  for (const float angle : angles) mesh.AddVert(Corner(area, uv, Exit(area, center, angle), color));
  // The rim follows the centre in the mesh, so rim point i is at first + i. Three angles make two
  // triangles.
  for (uint32_t i = 1; i + 1 < angles.size() + 1; ++i) {
    // Clockwise corners face the viewer.
    if (fillClockwise_) {
      mesh.AddTriangle(static_cast<int>(first), static_cast<int>(first + i), static_cast<int>(first + i + 1));
    } else {
      mesh.AddTriangle(static_cast<int>(first), static_cast<int>(first + i + 1), static_cast<int>(first + i));
    }
  }
}

bool Image::Raycast(Vector2 screenPoint, const Camera* eventCamera) {
  if (!Graphic::Raycast(screenPoint, eventCamera)) return false;
  const Sprite* sprite = Active();
  // A threshold of zero or less turns the pixel test off, and the rectangle alone decides.
  if (alphaHitTestMinimumThreshold <= 0 || !sprite || !sprite->GetTexture()) return true;
  Vector2 local;
  if (!RectTransform::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, eventCamera, local))
    return false;
  const Rect area = DrawingRect();
  if (area.width <= 0 || area.height <= 0) return false;
  const Rect uv = sprite->Uv();
  // The point is mapped as Simple would stretch the sprite, whatever the type is. Clamping makes a
  // point beside a sprite that keeps its aspect read the nearest edge.
  const float u = uv.x + uv.width * Clamp01((local.x - area.x) / area.width);
  const float v = uv.y + uv.height * Clamp01((local.y - area.y) / area.height);
  return sprite->GetTexture()->GetPixelBilinear(u, v).a >= alphaHitTestMinimumThreshold;
}

void RawImage::Reflect(Class<RawImage>& type) {
  type.Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
      .Stored()
      .Property("uvRect", &RawImage::UvRect, &RawImage::SetUvRect)
      .Stored();
}

void RawImage::SetTexture(Ref<Texture> texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  // The mesh holds only the rectangle and uvRect_, neither of which depends on the texture, so no
  // refill is needed.
  SetMaterialDirty();
}

void RawImage::SetUvRect(Rect rect) {
  if (rect == uvRect_) return;
  uvRect_ = rect;
  SetVerticesDirty();
}

Texture& RawImage::MainTexture() const { return texture_ ? *texture_ : Texture::White(); }

void RawImage::SetNativeSize() {
  if (!texture_) return;
  RectTransform& rect = GetRectTransform();
  rect.SetAnchorMax(rect.AnchorMin());
  // The part shown counts, not the whole texture: 64 pixels with a uv width of 2 give 128.
  rect.SetSizeDelta(
      {static_cast<float>(texture_->Width()) * uvRect_.width, static_cast<float>(texture_->Height()) * uvRect_.height});
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
  const Rect area = GetRectTransform().GetRect();
  AddQuad(mesh, area.Min(), area.Max(), uvRect_.Min(), uvRect_.Max(), VertexColor());
}

}  // namespace engine
