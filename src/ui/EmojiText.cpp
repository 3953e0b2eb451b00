#include "ui/EmojiText.h"

#include <charconv>

#include "assets/AssetLoaderHelper.h"
#include "assets/SpriteAtlasHelper.h"
#include "engine/base/Log.h"
#include "engine/base/Regex.h"
#include "engine/base/Text.h"
#include "engine/content/TextAsset.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/VertexHelper.h"

namespace pz::framework {
namespace {

using engine::UIVertex;
using engine::Vector3;

// Compiled once, on first use. Replacement and position finding share this pattern and must go on
// sharing it, or the recorded places would no longer fit the text laid out. "[]" and "[a b]" do
// not match and stay as ordinary text.
const engine::Regex& TagPattern() {
  static const engine::Regex pattern("\\[[a-z0-9A-Z_]+\\]");
  return pattern;
}

// Keeps empty parts, so field numbers stay fixed: "a\t\tb" gives three parts, and an empty text
// gives one empty part. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

/// A decimal number: digits with a sign and a point, no exponent and no name such as "nan".
bool ParseFloat(std::string_view text, float& value) {
  if (text.find_first_not_of("0123456789-.") != std::string_view::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first character that does not fit, so the end must be checked as well:
  // "1-2" would otherwise pass as 1. Empty text fails through the error code.
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

void EmojiText::Reflect(engine::Class<EmojiText>& type) {
  type.Property("emojiText", &EmojiText::emojiText)
      .Property("preferredWidth", &EmojiText::PreferredWidth)
      .Property("preferredHeight", &EmojiText::PreferredHeight);
}

std::string EmojiText::emojiText() const { return TagPattern().Replace(GetText(), "%%"); }

float EmojiText::PreferredWidth() {
  // Measuring has its own generator, created by whichever of the two size methods runs first, and
  // does not go through the cached one that the mesh fill reads.
  if (!layout_) layout_ = engine::New<engine::TextGenerator>();
  return layout_->GetPreferredWidth(emojiText(), GetGenerationSettings(GetRectTransform().Size()));
}

float EmojiText::PreferredHeight() {
  if (!layout_) layout_ = engine::New<engine::TextGenerator>();
  return layout_->GetPreferredHeight(emojiText(), GetGenerationSettings(GetRectTransform().Size()));
}

std::map<std::string, EmojiInfo> EmojiText::ParseTable(std::string_view table) {
  std::map<std::string, EmojiInfo> emojis;
  const std::vector<std::string_view> lines = Split(table, '\n');
  // Starts at 1 to pass over the header. An empty table splits into one empty line, so the loop
  // does not run.
  for (size_t number = 1; number < lines.size(); ++number) {
    std::string_view line = lines[number];
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::vector<std::string_view> fields = Split(line, '\t');
    EmojiInfo info;
    // The count is tested first because the later operands index up to field 5. Fields 0 and 2 are
    // not read.
    if (fields.size() < 6 || !ParseFloat(fields[3], info.x) || !ParseFloat(fields[4], info.y) ||
        !ParseFloat(fields[5], info.size)) {
      engine::Log::Warning("emoji table line {} is malformed: {}", number + 1, std::string(line));
      continue;
    }
    // emplace leaves an existing entry alone, so the first line with a tag wins.
    if (!emojis.emplace(std::string(fields[1]), info).second)
      engine::Log::Warning("emoji table line {} repeats the tag {}", number + 1, std::string(fields[1]));
  }
  return emojis;
}

void EmojiText::LoadTable() {
  const engine::Handle<EmojiTextHelper> helper = GetComponent<EmojiTextHelper>();
  const std::string name = helper ? helper->emojiData : "emoji";
  engine::Log::Info("emoji_data : " + name);
  // Filled with an empty map before loading, so a failed load counts as done and is not tried
  // again on each mesh fill.
  m_EmojiIndexDict.emplace();
  const engine::Ref<engine::Object> asset =
      AssetLoaderHelper::Inst().LoadAssetUnit("CommonData/" + name, "commondata", engine::ClassOf<engine::TextAsset>());
  if (!asset) {
    engine::Log::Error("the emoji table " + name + " did not load; tags show as they are laid out");
    return;
  }
  *m_EmojiIndexDict = ParseTable(static_cast<const engine::TextAsset&>(*asset).Text());
}

void EmojiText::OnPopulateMesh(engine::VertexHelper& mesh) {
  if (!m_EmojiIndexDict) LoadTable();
  const std::string& raw = GetText();
  // Every tag becomes two signs, so every match counts towards the places of the later ones.
  positions_.clear();
  if (SupportRichText()) {
    int removed = 0;
    for (const engine::Regex::Match& match : TagPattern().FindAll(raw)) {
      const std::string& tag = match.groups[0];
      // Places count UTF-16 units of the shortened text, while the match position is a byte
      // offset. In "a[smile]b[ok]" the first tag is at 1 and removes 7 - 2 = 5 units; the second
      // is at 9, so its place is 9 - 5 = 4, which is where its signs start in "a%%b%%". Tags are
      // plain ASCII, so their byte size equals their unit count.
      const int at = static_cast<int>(engine::Utf16Length(std::string_view(raw).substr(0, match.position)));
      const auto found = m_EmojiIndexDict->find(tag);
      if (found != m_EmojiIndexDict->end()) positions_.emplace_back(at - removed, found->second);
      removed += static_cast<int>(tag.size()) - 2;
    }
  }
  // Cleared before the early returns, so empty text or a failed layout leaves no old quads behind.
  mesh.Clear();
  const std::string shown = emojiText();
  if (shown.empty()) return;
  engine::TextGenerator& generator = CachedTextGenerator();
  if (!generator.Populate(shown, GetGenerationSettings(GetRectTransform().Size()))) return;
  const std::vector<UIVertex>& vertices = generator.Verts();
  // Rounds down to whole quads of four vertices.
  const size_t count = vertices.size() / 4 * 4;
  size_t next = 0;
  for (size_t i = 0; i + 3 < count;) {
    const int character = static_cast<int>(i / 4);
    while (next < positions_.size() && positions_[next].first < character) ++next;
    if (next < positions_.size() && positions_[next].first == character) {
      const EmojiInfo& info = positions_[next].second;
      const UIVertex& tl = vertices[i];
      const UIVertex& tr = vertices[i + 1];
      const UIVertex& br = vertices[i + 2];
      const UIVertex& bl = vertices[i + 3];
      const float cw = tr.position.x - tl.position.x;
      const float ch = tr.position.y - br.position.y;
      // A sign 10 wide and 16 high gives w = 18 and d = 1: the right side moves out by 8, the top
      // and bottom by 1 each, and the quad becomes 18 by 18. The left edge stays put.
      const float w = cw * ICON_SCALE_OF_DOUBLE_SYMBOLE;
      const float d = (w - ch) / 2;
      m_TempVerts = {bl, br, tr, tl};
      m_TempVerts[0].position += Vector3{0, -d, 0};
      m_TempVerts[1].position += Vector3{w - cw, -d, 0};
      m_TempVerts[2].position += Vector3{w - cw, d, 0};
      m_TempVerts[3].position += Vector3{0, d, 0};
      // Insets each side by a 64th of the cell, which keeps sampling off the border shared with
      // neighbouring cells.
      const float p = info.size / 32 / 2;
      m_TempVerts[0].uv1 = {info.x + p, info.y + p};
      m_TempVerts[1].uv1 = {info.x + info.size - p, info.y + p};
      m_TempVerts[2].uv1 = {info.x + info.size - p, info.y + info.size - p};
      m_TempVerts[3].uv1 = {info.x + p, info.y + info.size - p};
      mesh.AddUIVertexQuad(m_TempVerts);
      // Both signs; a second one that the layout cut off leaves fewer.
      i = std::min(count, i + 8);
      continue;
    }
    m_TempVerts = {vertices[i], vertices[i + 1], vertices[i + 2], vertices[i + 3]};
    mesh.AddUIVertexQuad(m_TempVerts);
    i += 4;
  }
}

engine::Callback<engine::Ref<engine::Object>(std::string)> LinkImageText::funLoadSprite;

void LinkImageText::Reflect(engine::Class<LinkImageText>& type) {
  type.StaticField("funLoadSprite", &LinkImageText::funLoadSprite);
}

void EmojiTextHelper::Reflect(engine::Class<EmojiTextHelper>& type) {
  type.Field("emojiData", &EmojiTextHelper::emojiData).Static("loadSprite", &EmojiTextHelper::loadSprite);
}

// The hook is static, so one awake helper serves every user of it, and further helpers only assign
// the same function again.
void EmojiTextHelper::Awake() { LinkImageText::funLoadSprite = &EmojiTextHelper::loadSprite; }

engine::Ref<engine::Object> EmojiTextHelper::loadSprite(const std::string& name) {
  return SpriteAtlasHelper::GetSprite(name, "item_icon");
}

}  // namespace pz::framework
