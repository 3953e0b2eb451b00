/*
 * Shows short-lived labels at a unit: numbers made of digit images, badges and word images, moved
 * and faded along curves. HpLabel::Init takes a pooled template; Play fills it through
 * HpLabelController, places it with a Follow and starts ObjectAnim, whose callback removes the
 * label from its owner and destroys it. The kKinds table ties a label type to its images, motion,
 * digits and scale, and FontManager supplies the fonts. Play and Destroy also keep the owner's
 * layerNum and curLayer, so a label needs one Play for each Init.
 */
#include "game/hud/HpLabel.h"

#include <algorithm>
#include <array>

#include "assets/AssetLoaderHelper.h"
#include "assets/PoolManager.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "engine/base/Text.h"
#include "engine/reflect/Class.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Time.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/GameGlobalConfig.h"
#include "game/hud/HeadUpParts.h"
#include "game/hud/HpBar.h"
#include "game/hud/PlayerLuaUI.h"
#include "luahost/LuaTransformHelper.h"

namespace vesk {

using engine::Handle;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* kWordAtlas = "language_zh_cn";
/// The digit scale of the foot marker's level number, and of any other kind below 0.
constexpr float kMarkerScale = 0.8f;

enum class Digits { Common, Critical, Other };
// ByLastSign goes by the last '+' or '-' that SetText met, which isAdd remembers.
enum class Scale { Common, Critical, Other, ByLastSign };

/// One kind of label, as its columns: font, badge, word image and its size, motion, digit prefix and table, scale.
struct Kind {
  const char* font;
  const char* badge;
  const char* word;
  Vector2 size;
  const char* motion;
  const char* prefix;
  Digits digits;
  Scale scale;
};

// The row index is the label type, so rows can't be reordered: IsWordKind, getNumGaps, getStartPos
// and Play test the same numbers directly. Type 1, for example, is the second row: badge
// "zd_baoji" at 84 by 74, motion "baoji", critical digits and critical scale.
constexpr std::array<Kind, 14> kKinds{{
    {"putongshanghai", "", "", {54, 50}, "common", "a_ui_putong_", Digits::Common, Scale::Common},
    {"baoji_font", "zd_baoji", "", {84, 74}, "baoji", "a_baoji_", Digits::Critical, Scale::Critical},
    {"xuetiaohuifu", "", "", {39, 37}, "zhiliao", "a_ui_hx_", Digits::Other, Scale::Other},
    {"lansehudun", "zd_fangyu", "", {40, 40}, "fangyu", "a_ui_neili_", Digits::Other, Scale::ByLastSign},
    {"putongshanghai", "zd_nengliang", "", {42, 42}, "nengliang", "a_ui_nl_", Digits::Other, Scale::Other},
    {"putongshanghai", "", "zd_gedang", {83, 40}, "gedang", "a_ui_putong_", Digits::Common, Scale::Other},
    {"nengliang", "", "zd_huibi", {83, 40}, "huibi", "a_ui_putong_", Digits::Common, Scale::Other},
    {"putongshanghai", "", "zd_mianyi", {83, 40}, "mianyi", "a_ui_putong_", Digits::Common, Scale::Other},
    {"nengliang", "", "zd_jisha_enemy", {204, 35}, "jisha", "a_ui_nl_", Digits::Other, Scale::Other},
    {"nengliang", "", "zd_jisha_hero", {204, 35}, "jisha", "a_ui_nl_", Digits::Other, Scale::Other},
    {"", "", "zd_2lian", {258, 55}, "2lian", "a_ui_putong_", Digits::Common, Scale::Other},
    {"", "", "zd_3lian", {258, 55}, "3lian", "a_ui_putong_", Digits::Common, Scale::Other},
    {"", "", "zd_4lian", {258, 55}, "4lian", "a_ui_putong_", Digits::Common, Scale::Other},
    {"", "", "zd_5lian", {258, 55}, "5lian", "a_ui_putong_", Digits::Common, Scale::Other},
}};

// Types such as -1 or 14 have no row and give null; each caller then supplies its own fallback.
const Kind* KindOf(int type) { return type >= 0 && type < static_cast<int>(kKinds.size()) ? &kKinds[type] : nullptr; }

// This range must equal the two that Play counts, 5 to 7 and 8 to 13. Destroy uses it to take the
// label off layerNum again, and a difference would leave the count wrong.
bool IsWordKind(int type) { return type >= 5 && type <= 13; }

Ref<GameGlobalConfig> Configuration() { return Config::Instance().TryGlobalConfig(); }

void Show(const Handle<engine::SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetColour(const Handle<engine::Graphic>& graphic, engine::Color colour) {
  if (graphic) graphic->SetColor(colour);
}

}  // namespace

void HpLabelController::Reflect(engine::Class<HpLabelController>& type) {
  type.Field("numbers", &HpLabelController::numbers)
      .Field("numberGaps", &HpLabelController::numberGaps)
      .Field("targetGaps", &HpLabelController::targetGaps)
      .Field("defualt", &HpLabelController::defualt)
      .Field("isAdd", &HpLabelController::isAdd)
      .Method("SetText", &HpLabelController::SetText)
      .Method("Clear", &HpLabelController::Clear)
      .Static("getAnimName", &HpLabelController::getAnimName)
      .Method("getNumGaps", &HpLabelController::getNumGaps)
      .Method("TryGetHpConfig", &HpLabelController::TryGetHpConfig)
      .Static("getStartPos", &HpLabelController::getStartPos)
      .Method("getSize", &HpLabelController::getSize)
      .Method("GetGap", &HpLabelController::GetGap)
      .Static("getSpacing", &HpLabelController::getSpacing);
}

HpLabelController::HpLabelController() : defualt(16, 25.0f) {}

void HpLabelController::Clear() {
  for (const auto& image : numbers) {
    if (image) image->GetSceneObject().SetActive(false);
  }
}

std::string HpLabelController::getAnimName(int type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->prefix : "a_ui_putong_";
}

std::vector<float> HpLabelController::getNumGaps(int type) const {
  if (type == -1) return defualt;
  const Ref<GameGlobalConfig> config = Configuration();
  if (!config) return {};
  if (type == 1) return config->baoji_numGap;
  // These are the types whose row in kKinds has Digits::Other, so a change to that column has to
  // be made here too.
  if (type == 2 || type == 3 || type == 4 || type == 8 || type == 9) return config->other_numGap;
  return config->numGap;
}

bool HpLabelController::TryGetHpConfig(int type, char16_t character, Ref<HpNumberConfig>& entry) const {
  // Cleared first, so a failed lookup can't leave the caller with the entry of an earlier
  // character.
  entry = nullptr;
  const Ref<GameGlobalConfig> config = Configuration();
  if (!config) return false;
  const Kind* kind = KindOf(type);
  const Digits digits = kind ? kind->digits : Digits::Common;
  const GameGlobalConfig::DigitTable& table = digits == Digits::Critical ? config->m_baoji_hpNumberConfig
                                              : digits == Digits::Other  ? config->m_other_hpNumberConfig
                                                                         : config->m_hpNumberConfig;
  const auto found = table.find(character);
  if (found == table.end() || !found->second) return false;
  entry = found->second;
  return true;
}

Vector3 HpLabelController::getStartPos(int type) {
  // Types 8 and 9 show their digits together with a word image and start at their own place.
  return type == 8 || type == 9 ? Vector3{-24, 0, 0} : Vector3{-154, -24, 0};
}

float HpLabelController::getSize(int type) const {
  if (type == -1 || type < 0) return kMarkerScale;
  const Ref<GameGlobalConfig> config = Configuration();
  if (!config) return 1;
  const Kind* kind = KindOf(type);
  switch (kind ? kind->scale : Scale::Other) {
    case Scale::Common:
      return config->commonScale;
    case Scale::Critical:
      return config->baojiScale;
    case Scale::ByLastSign:
      // SetText updates isAdd while it reads the characters and asks for the size afterwards. A
      // text without a sign keeps the choice of the text before it.
      return isAdd ? config->otherScale : config->commonScale;
    case Scale::Other:
      break;
  }
  return config->otherScale;
}

// A position past the end takes the last gap: with 16 gaps, num 20 gives the one at index 15.
float HpLabelController::GetGap(int num) const {
  if (targetGaps.empty()) return 0;
  return num >= 0 && static_cast<size_t>(num) < targetGaps.size() ? targetGaps[static_cast<size_t>(num)]
                                                                  : targetGaps.back();
}

void HpLabelController::SetText(const std::string& numStr, int numType) {
  numberGaps.clear();
  if (numStr.empty()) {
    Clear();
    return;
  }
  targetGaps = getNumGaps(numType);
  // The digit tables are keyed by UTF-16 unit and one image shows one unit, so the text is
  // converted before its length is compared with the number of images. A longer text changes no
  // image.
  const std::u16string text = engine::ToUtf16(numStr);
  if (text.size() > numbers.size()) return;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i]) numbers[i]->GetSceneObject().SetActive(i < text.size());
  }
  const std::string prefix = getAnimName(numType);
  // The images that show a character of the table, in reading order, each with that character's gap.
  std::vector<std::pair<size_t, float>> laid;
  for (size_t i = 0; i < text.size(); ++i) {
    const Handle<engine::Image>& image = numbers[i];
    Ref<HpNumberConfig> entry;
    if (!TryGetHpConfig(numType, text[i], entry)) {
      if (image) image->GetSceneObject().SetActive(false);
      continue;
    }
    numberGaps.push_back(entry->gap);
    if (text[i] == u'+') isAdd = true;
    if (text[i] == u'-') isAdd = false;
    if (!image) continue;
    if (const Ref<engine::Sprite> sprite = BattleSprite(prefix + entry->name, kWordAtlas)) {
      image->SetSprite(sprite);
      // Brings the rect back to the sprite's own size. The scaling below multiplies the current
      // size, so without this a reused image would be scaled again with every text.
      image->SetNativeSize();
    }
    laid.emplace_back(i, entry->gap);
  }
  const float scale = getSize(numType);
  const auto rect = [&](size_t i) -> Handle<engine::RectTransform> {
    return numbers[i] && numbers[i]->GetSprite() ? numbers[i]->GetComponent<engine::RectTransform>() : nullptr;
  };
  for (size_t n = 0; n < laid.size(); ++n) {
    const Handle<engine::RectTransform> digit = rect(laid[n].first);
    if (!digit) continue;
    digit->SetSizeDelta(digit->SizeDelta() * scale);
    if (n == 0) {
      const Vector3 start = getStartPos(numType);
      digit->SetAnchoredPosition({start.x, start.y});
      continue;
    }
    // Neighbours stand half of each one's gap apart: with gaps of 30 and 20, a digit after one at
    // x -154 goes to -129. As laid leaves out characters without an entry, the remaining digits
    // close up.
    const Handle<engine::RectTransform> before = rect(laid[n - 1].first);
    if (!before) continue;
    const Vector2 at = before->AnchoredPosition();
    digit->SetAnchoredPosition({at.x + (laid[n - 1].second + laid[n].second) / 2, at.y});
  }
}

void ObjectAnim::Reflect(engine::Class<ObjectAnim>& type) {
  type.Field("m_AnimDatas", &ObjectAnim::m_AnimDatas)
      .Field("offsetPos", &ObjectAnim::offsetPos)
      .Property("m_curTime", [](const ObjectAnim& anim) { return anim.m_curTime; })
      .Property("m_maxTime", [](const ObjectAnim& anim) { return anim.m_maxTime; })
      .Property("playing", [](const ObjectAnim& anim) { return static_cast<bool>(anim.m_curAnimData); })
      .Method("RegisterAnim", &ObjectAnim::RegisterAnim)
      .Method("Play", &ObjectAnim::Play);
}

void ObjectAnim::RegisterAnim() {
  m_Dic_AnimData.clear();
  const Ref<GameGlobalConfig> config = Configuration();
  if (!config) return;
  const std::pair<const char*, const Ref<AnimData>*> motions[] = {
      {"common", &config->mCommonHitAnim}, {"baoji", &config->mCtrlAnim},      {"zhiliao", &config->mCureAnim},
      {"fangyu", &config->mDefendAnim},    {"nengliang", &config->mPowerAnim}, {"gedang", &config->mGeDangAnim},
      {"huibi", &config->mShanBiAnim},     {"mianyi", &config->mMianYiAnim},   {"jisha", &config->mKillAnim},
      {"2lian", &config->mBlood2Anim},     {"3lian", &config->mBlood3Anim},    {"4lian", &config->mBlood4Anim},
      {"5lian", &config->mBlood5Anim}};
  // The names must match the motion column of kKinds, because HpLabel::Play looks a motion up by
  // that column. A motion the configuration lacks is left out, and ObjectAnim::Play then only logs
  // a warning.
  for (const auto& [name, motion] : motions) {
    if (*motion) m_Dic_AnimData[name] = *motion;
  }
}

void ObjectAnim::Awake() {
  RegisterAnim();
  const engine::Transform& own = GetSceneObject().GetTransform();
  // Taken once, so each later motion starts from the same place even though the one before left
  // the object elsewhere.
  start_world_position = own.Position();
  start_local_position = own.LocalPosition();
  allImages = GetComponentsInChildren<engine::Image>(true);
  allTexts = GetComponentsInChildren<engine::Text>(false);
}

void ObjectAnim::Play(const std::string& name, Handle<LuaViewHelper> player, engine::Action<> action) {
  // A new Play replaces the callback of a motion still running, and the old one is dropped without
  // being called.
  callBack = std::move(action);
  m_player = player;
  if (name.empty()) {
    engine::Log::Warning(" 动画名称空字符串 ");
    return;
  }
  const auto found = m_Dic_AnimData.find(name);
  if (found == m_Dic_AnimData.end()) {
    engine::Log::Warning(name + " 动画名称找不到 ");
    return;
  }
  m_curAnimData = found->second;
  m_curTime = 0;
  m_maxTime = m_curAnimData->LastKeyTime();
}

void ObjectAnim::Update() {
  if (!m_curAnimData) return;
  const AnimData& motion = *m_curAnimData;
  // Unscaled time keeps the label's speed independent of the game's time scale.
  const float t = m_curTime += engine::Time::UnscaledDeltaTime();
  const Ref<GameGlobalConfig> config = Configuration();
  const Vector2 word = config ? config->mWordOffsetPosition : Vector2{};
  engine::Transform& own = GetSceneObject().GetTransform();
  const Vector3 start = motion.isLocal ? start_local_position : start_world_position;
  // A curve is applied only before its last key. After that its value stays as last written, while
  // longer curves of the same motion go on.
  const auto before = [t](const Ref<engine::AnimationCurve>& curve) {
    return curve && curve->Length() > 0 && t < curve->LastKeyTime();
  };
  // Starts from the current position, so an axis whose curve is over or missing keeps its place
  // while the other one moves.
  Vector3 at = motion.isLocal ? own.LocalPosition() : own.Position();
  const bool moves = before(motion.x_mCurve) || before(motion.y_mCurve);
  // Curve values count in hundreds of units: a start of 0, an offset of 10, a curve value of 0.5
  // and a word offset of 5 give 65.
  if (before(motion.x_mCurve)) at.x = start.x + offsetPos.x + 100 * motion.x_mCurve->Evaluate(t) + word.x;
  if (before(motion.y_mCurve)) at.y = start.y + offsetPos.y + 100 * motion.y_mCurve->Evaluate(t) + word.y;
  if (moves) motion.isLocal ? own.SetLocalPosition(at) : own.SetPosition(at);
  if (before(motion.Scale)) {
    const float s = motion.Scale->Evaluate(t);
    own.SetLocalScale({s, s, s});
  }
  if (before(motion.Alpha)) {
    const float alpha = motion.Alpha->Evaluate(t);
    const auto fade = [alpha](const auto& graphic) {
      if (!graphic) return;
      engine::Color colour = graphic->GetColor();
      colour.a = alpha;
      graphic->SetColor(colour);
    };
    std::for_each(allImages.begin(), allImages.end(), fade);
    std::for_each(allTexts.begin(), allTexts.end(), fade);
  }
  if (t <= m_maxTime) return;
  m_curTime = 0;
  m_curAnimData = nullptr;
  if (callBack) {
    // The motion is cleared and the callback taken out before the call. The callback may destroy
    // the label, which empties callBack, or start another Play, whose motion and callback must not
    // be wiped afterwards.
    const engine::Action<> finish = std::exchange(callBack, nullptr);
    finish();
  }
}

void FontManager::Reflect(engine::Class<FontManager>& type) {
  type.StaticProperty("Inst", &FontManager::Inst)
      .Method("Init", &FontManager::Init)
      .Method("Load", &FontManager::Load)
      .Method("GetFont", &FontManager::GetFont);
}

FontManager& FontManager::Inst() { return engine::Singleton<FontManager, &FontManager::Load>(); }

void FontManager::Load() {
  static constexpr std::pair<const char*, const char*> kFonts[] = {{"baoji_font", "Fonts/baoji_font"},
                                                                   {"lansehudun", "Fonts/lansehudun_font"},
                                                                   {"nengliang", "Fonts/nengliang_font"},
                                                                   {"putongshanghai", "Fonts/putongshanghai_font"},
                                                                   {"xuetiaohuifu", "Fonts/xuetiaohuifu_font"}};
  // The keys are the names used in the font column of kKinds; a font added there needs an entry
  // here.
  for (const auto& [name, path] : kFonts) {
    fontMgr[name] = engine::Cast<engine::Font>(
        pz::framework::AssetLoaderHelper::Inst().LoadAssetUnit(path, "fonts", engine::ClassOf<engine::Font>()));
  }
}

Ref<engine::Font> FontManager::GetFont(const std::string& name) const {
  const auto found = fontMgr.find(name);
  return found == fontMgr.end() ? nullptr : found->second;
}

void HpLabel::Reflect(engine::Class<HpLabel>& type) {
  type.Property("m_obj", [](const HpLabel& label) { return label.m_obj; })
      .Property("m_type", [](const HpLabel& label) { return label.m_type; })
      .Property("m_index", [](const HpLabel& label) { return label.m_index; })
      .Property("offsetPos", [](const HpLabel& label) { return label.offsetPos; })
      .Method("Init", &HpLabel::Init)
      .Method("Play", &HpLabel::Play)
      .Method("SetIndex", &HpLabel::SetIndex)
      .Method("Destroy", &HpLabel::Destroy)
      .Static("getFontName", &HpLabel::getFontName)
      .Static("getImageName", &HpLabel::getImageName)
      .Static("getImageSize", &HpLabel::getImageSize)
      .Static("getAnimName", &HpLabel::getAnimName);
}

std::string HpLabel::getFontName(int type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->font : "";
}

std::string HpLabel::getImageName(int type) {
  const Kind* kind = KindOf(type);
  if (!kind) return "";
  // A badge goes before a word; Play puts the result on the badge object or the word object,
  // depending on the type.
  return *kind->badge ? kind->badge : kind->word;
}

Vector2 HpLabel::getImageSize(int type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->size : Vector2{1, 1};
}

std::string HpLabel::getAnimName(int type) {
  const Kind* kind = KindOf(type);
  return kind ? kind->motion : "";
}

void HpLabel::Init(Handle<LuaViewHelper> player) {
  m_player = player;
  m_obj = HeadUpItem(kTemplate);
  if (!m_obj) throw engine::Error(std::string("HpLabel.Init: there is no UI template \"") + kTemplate + "\"");
  // Arms Destroy again, so that a label can be initialised anew after it was destroyed.
  destroyed_ = false;
  engine::Transform& root = m_obj->GetTransform();
  m_follow = engine::New<Follow>();
  m_follow->Init(root);
  transformHelper = m_obj->GetComponent<LuaTransformHelper>();
  if (const Handle<engine::Transform> found = root.Find("Content")) content = found->GetSceneObject();
  hpShowObj = LuaTransformHelper::FindObj(root, "Text");
  hpShow = hpShowObj ? hpShowObj->GetComponent<engine::Text>() : nullptr;
  Show(hpShowObj, false);
  baoWordObj = LuaTransformHelper::FindObj(root, "bj_img");
  baoWord = baoWordObj ? baoWordObj->GetComponent<engine::Image>() : nullptr;
  baoWordRect = baoWordObj ? baoWordObj->GetComponent<engine::RectTransform>() : nullptr;
  imgObj = LuaTransformHelper::FindObj(root, "img");
  imgSpr = imgObj ? imgObj->GetComponent<engine::Image>() : nullptr;
  imgRect = imgObj ? imgObj->GetComponent<engine::RectTransform>() : nullptr;
  hpController = m_obj->GetComponent<HpLabelController>();
  // The motion acts on "Content" while the follow places the root above it, so a local motion runs
  // relative to the unit's place and the two don't overwrite each other.
  m_object_anim = content ? content->GetComponent<ObjectAnim>() : nullptr;
  time = 1;
}

void HpLabel::Play(const std::string& text, int type, int showHpPosition) {
  if (hpController) hpController->SetText(text, type);
  m_type = type;
  // An earlier motion may have left the pooled parts faded and the content scaled, so colours and
  // scale are set back before the new motion starts.
  SetColour(hpShow, whiteColor);
  SetColour(baoWord, whiteColor);
  SetColour(imgSpr, whiteColor);
  if (content) content->GetTransform().SetLocalScale({1, 1, 1});
  if (hpShow) hpShow->SetFont(FontManager::Inst().GetFont(getFontName(type)));
  const auto showImage = [&](const Handle<engine::SceneObject>& object, const Handle<engine::Image>& image,
                             const Handle<engine::RectTransform>& rect) {
    Show(object, true);
    if (rect) rect->SetSizeDelta(getImageSize(type));
    if (image) {
      if (const Ref<engine::Sprite> sprite = BattleSprite(getImageName(type), kWordAtlas)) image->SetSprite(sprite);
    }
  };
  // Types below 5 show digits, with a badge if their row has one. Types 8 and 9 show a word image
  // beside the digits, and the remaining types the word image alone. Negative types also come
  // here, hence the test of kind.
  if (type < 5) {
    Show(imgObj, false);
    const Kind* kind = KindOf(type);
    if (kind && *kind->badge) {
      showImage(baoWordObj, baoWord, baoWordRect);
    } else {
      Show(baoWordObj, false);
    }
  } else if (type == 8 || type == 9) {
    Show(baoWordObj, false);
    showImage(imgObj, imgSpr, imgRect);
  } else {
    Show(baoWordObj, false);
    // SetText above has already switched digit images on; these types show none, so they are
    // hidden again.
    if (hpController) hpController->Clear();
    showImage(imgObj, imgSpr, imgRect);
  }
  // The follow isn't entered in the tracked list here, so this places the label once, at the
  // start.
  if (m_follow && m_player) m_follow->SetTarget(UnitAnchor(m_player, showHpPosition == 1 ? "head" : "body"));
  if (const Handle<PlayerLuaUI> owner = owner_) {
    if (type >= 8 && type <= 13) {
      ++owner->layerNum;
      // The first group to arrive holds curLayer until the count is back to 0. After type 5 and
      // then type 8, layerNum is 2 and curLayer stays 2.
      if (owner->curLayer != 2) owner->curLayer = 1;
    } else if (type >= 5 && type <= 7) {
      ++owner->layerNum;
      if (owner->curLayer != 1) owner->curLayer = 2;
    }
  }
  if (!m_object_anim) return;
  const Handle<HpLabel> self = this;
  const Handle<PlayerLuaUI> owner = owner_;
  m_object_anim->Play(getAnimName(type), m_player, [self, owner] {
    if (!self) return;
    // RemoveHpLabel may let go of the owner's reference, so this one keeps the label alive until
    // Destroy has finished.
    const Ref<HpLabel> keep = self.Get();
    if (owner) owner->RemoveHpLabel(keep);
    keep->Destroy();
  });
}

void HpLabel::SetIndex(int index) {
  const Ref<GameGlobalConfig> config = Configuration();
  if (!config || !config->mHpOverly) return;
  m_index = index;
  // Labels shown together are spread by index: an overlay offset of (0, 30) at index 2 gives (0,
  // 60), which ObjectAnim adds to the axes it moves.
  offsetPos = config->mOverlyOffset * static_cast<float>(index);
  if (m_object_anim) m_object_anim->offsetPos = offsetPos;
}

void HpLabel::Destroy() {
  // A second pass would lower the owner's layerNum twice, so only the first call after Init does
  // the work.
  if (std::exchange(destroyed_, true)) return;
  if (m_object_anim) {
    // Stops a motion still in progress: its object is about to return to the pool and must not
    // finish on behalf of this label.
    m_object_anim->callBack = nullptr;
    m_object_anim->m_curAnimData = nullptr;
  }
  const Handle<engine::SceneObject> object = m_obj;
  m_obj = nullptr;
  transformHelper = nullptr;
  content = hpShowObj = baoWordObj = imgObj = nullptr;
  hpShow = nullptr;
  hpController = nullptr;
  baoWord = imgSpr = nullptr;
  baoWordRect = imgRect = nullptr;
  m_object_anim = nullptr;
  if (object) pz::framework::PoolManager::Inst().ReturnItem(object);
  // Other types were not counted by Play, so they must not lower layerNum. When the last word
  // label goes, curLayer returns to 0 and either group can claim it.
  if (!IsWordKind(m_type)) return;
  if (const Handle<PlayerLuaUI> owner = owner_) {
    --owner->layerNum;
    if (owner->layerNum <= 0) owner->curLayer = 0;
  }
}

}  // namespace vesk
