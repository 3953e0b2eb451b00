#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Callback.h"
#include "engine/base/Math.h"
#include "engine/scene/SceneObject.h"

namespace vesk {

/// How an effect placed by rules is turned. `Other` leaves the turn it took from its parent point.
enum class EffectDirection { Other, Parent, World, Body, PlayerForward };
/// How it is sized. `Other` gives it a scale of 1.
enum class EffectScale { Other, Parent, World };
/// Where it is put. `Other` puts it at the unit, or at the origin without one.
enum class EffectPosition { Other, ParentOffset, ParentWorldOffset, World, SceneOffset, WorldFix };

/// A mode and the text that scripts name it by.
template <class Mode>
struct ModeName {
  Mode mode;
  std::string_view text;
};

inline constexpr ModeName<EffectDirection> kDirectionNames[] = {{EffectDirection::Parent, "parent"},
                                                                {EffectDirection::World, "world"},
                                                                {EffectDirection::Body, "body"},
                                                                {EffectDirection::PlayerForward, "playerForward"}};
inline constexpr ModeName<EffectScale> kScaleNames[] = {{EffectScale::Parent, "parent"}, {EffectScale::World, "world"}};
inline constexpr ModeName<EffectPosition> kPositionNames[] = {{EffectPosition::ParentOffset, "parentOffset"},
                                                              {EffectPosition::ParentWorldOffset, "parentWorldOffset"},
                                                              {EffectPosition::World, "world"},
                                                              {EffectPosition::SceneOffset, "sceneOffset"},
                                                              {EffectPosition::WorldFix, "worldFix"}};

constexpr std::span<const ModeName<EffectDirection>> NamesOf(EffectDirection) { return kDirectionNames; }
constexpr std::span<const ModeName<EffectScale>> NamesOf(EffectScale) { return kScaleNames; }
constexpr std::span<const ModeName<EffectPosition>> NamesOf(EffectPosition) { return kPositionNames; }

/// The text of a mode; empty for `Other`.
template <class Mode>
constexpr std::string_view NameOf(Mode mode) {
  for (const auto& [named, text] : NamesOf(mode)) {
    if (named == mode) return text;
  }
  return {};
}

/// The mode a text names, matched exactly; `Other` for any text that names none.
template <class Mode>
constexpr Mode ModeNamed(std::string_view text) {
  for (const auto& [mode, name] : NamesOf(Mode::Other)) {
    if (name == text) return mode;
  }
  return Mode::Other;
}

/// A mode as an effect keeps it: the text that its script-visible field holds. C++ callers name a mode; a script's
/// text is kept as it stands, one that names no mode included.
template <class Mode>
class ModeText {
 public:
  ModeText(Mode mode = Mode::Other) : text_(NameOf(mode)) {}
  explicit ModeText(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

/// What to play, and how to place it once it arrives.
struct EffectRequest {
  /// Empty plays nothing; "nil" finds the parent point but loads nothing.
  std::string name;
  /// The unit's child that the effect goes to; "effectpoint2" when the unit has none of that name.
  std::string parent;
  /// The rules below place the effect only with `useUserSet`; without it the effect takes its parent point's place
  /// and turn.
  ModeText<EffectDirection> directionMode;
  ModeText<EffectScale> scaleMode;
  ModeText<EffectPosition> positionMode;
  bool useUserSet = false;
  float autoDestroySeconds = 0;
  /// Follows the parent point as its child, rather than only starting where it is.
  bool putUpInParent = false;
  /// The offsets and the size that the modes apply.
  engine::Vector3 position, rotation, scale{1, 1, 1};
  /// The unit that plays it.
  engine::Handle<engine::SceneObject> player;
  /// The role whose own effect it is; empty for a common effect.
  std::string role;
  /// Runs once the object has arrived and been placed.
  engine::Action<> loaded;
  bool mirror = false;
};

}  // namespace vesk
