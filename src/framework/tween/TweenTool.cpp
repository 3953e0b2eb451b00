/*
 * Sets up tween items for scene objects and hands them to the shared TweenHelper. Each start takes
 * the same path: Begin fetches an item and fills the fields common to all kinds, the operation
 * sets its own fields, and Launch starts the item and registers it. The table forms first go
 * through Read, which fills a Named with defaults, and then call the positional form of the same
 * name. DeclareStarts gives scripts one common set of these operations for both
 * TweenBindGameObject and TweenTool.
 */
#include "framework/tween/TweenTool.h"

#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "framework/log/Log.h"
#include "framework/tween/TweenHelper.h"

namespace pz::framework {

using engine::Ref;
using engine::Vector3;

namespace {

// T appears only in the result, so callers have to name it, as in Begin<TweenMoveItem>. The owner
// is stored as given, without a test for null. The item is not running yet when this returns; it
// still needs Launch.
template <class T>
Ref<T> Begin(TweenBindGameObject::Owner owner, float time, bool loop, TweenBindGameObject::Completion completion) {
  Ref<T> item = TweenHelper::Inst().GetItem<T>();
  item->mOwner = owner;
  item->time = time;
  item->isLoop = loop;
  item->OnTweenCompleted = std::move(completion);
  return item;
}

// Ends every start. Whatever the item needs must be set before this call, because Start runs at
// once, and only then does the item go to TweenHelper. Returning the same item lets the operations
// pass it straight on to their caller.
template <class T>
Ref<T> Launch(Ref<T> item) {
  item->Start();
  TweenHelper::Inst().AddItem(item);
  return item;
}

/// The named arguments of the table forms, with their defaults.
struct Named {
  Vector3 target;
  float time = 1;
  bool loop = false;
  bool isLocal = false;
  float delay = 0;
  TweenEaseType easeType = TweenEaseType::Linear;
  TweenBindGameObject::Completion completion;
};

// Gives nullopt only when there is no table at all. A key that is missing leaves the default of
// Named in place: a table with just "target" and "time" 0.5 gives half a second, no loop, no delay
// and linear easing.
std::optional<Named> Read(const TweenBindGameObject::Arguments& table) {
  if (!table) {
    Log::LogError(std::string("移动参数不能为null"));
    return std::nullopt;
  }
  Named named;
  named.target = table->Get<std::optional<Vector3>>("target").value_or(named.target);
  named.time = table->Get<std::optional<float>>("time").value_or(named.time);
  named.loop = table->Get<std::optional<bool>>("loop").value_or(named.loop);
  named.isLocal = table->Get<std::optional<bool>>("local").value_or(named.isLocal);
  // Read for all three table forms, but only RotaTo passes it on; for MoveTo and ScaleTo a "delay"
  // in the table has no effect.
  named.delay = table->Get<std::optional<float>>("delay").value_or(named.delay);
  named.easeType = table->Get<std::optional<TweenEaseType>>("easetype").value_or(named.easeType);
  // Anything but a function counts as no completion.
  const engine::Value action = table->Get<engine::Value>("completedaction");
  // IsObject has to be tested first, since AsObject is meant for values that hold an object. The
  // key is then fetched a second time, as a Completion, only once the cast has shown that it is a
  // function.
  if (action.IsObject() && dynamic_cast<engine::ScriptFunction*>(action.AsObject().Get()))
    named.completion = table->Get<TweenBindGameObject::Completion>("completedaction");
  return named;
}

}  // namespace

void TweenBindGameObject::ColorRenderTo(Owner owner, engine::Color color, float time, bool loop, TweenEaseType easeType,
                                        Completion completion) {
  auto item = Begin<TweenSpriteRenderColorItem>(owner, time, loop, std::move(completion));
  item->targetColor = color;
  item->mEaseType = easeType;
  Launch(item);
}

void TweenBindGameObject::ColorTo(Owner owner, engine::Color color, float time, bool loop, TweenEaseType easeType,
                                  Completion completion) {
  auto item = Begin<TweenColorItem>(owner, time, loop, std::move(completion));
  item->targetColor = color;
  item->mEaseType = easeType;
  Launch(item);
}

// Shorthand for a colour tween that does not loop; the completion is moved on, not copied.
void TweenBindGameObject::ColorTo(Owner owner, engine::Color color, float time, TweenEaseType easeType,
                                  Completion completion) {
  ColorTo(owner, color, time, false, easeType, std::move(completion));
}

Ref<TweenMoveItem> TweenBindGameObject::MoveTo(Owner owner, Vector3 target, float time, bool loop, bool isLocal,
                                               TweenEaseType easeType, Completion completion) {
  auto item = Begin<TweenMoveItem>(owner, time, loop, std::move(completion));
  item->target = target;
  item->isLocal = isLocal;
  item->mEaseType = easeType;
  return Launch(item);
}

// The only one of the move, rotation and scale forms that takes a delay, placed between isLocal
// and easeType; mind the position when changing one call into another.
Ref<TweenRotationItem> TweenBindGameObject::RotaTo(Owner owner, Vector3 target, float time, bool loop, bool isLocal,
                                                   float delay, TweenEaseType easeType, Completion completion) {
  auto item = Begin<TweenRotationItem>(owner, time, loop, std::move(completion));
  item->target = target;
  item->isLocal = isLocal;
  item->delay = delay;
  item->mEaseType = easeType;
  return Launch(item);
}

Ref<TweenScaleItem> TweenBindGameObject::ScaleTo(Owner owner, Vector3 target, float time, bool loop, bool isLocal,
                                                 TweenEaseType easeType, Completion completion) {
  auto item = Begin<TweenScaleItem>(owner, time, loop, std::move(completion));
  item->target = target;
  item->isLocal = isLocal;
  item->mEaseType = easeType;
  return Launch(item);
}

// Gives null when there is no table, so a caller that wants to Kill the item must test the result
// first. The owner is not part of the table and is passed on unchanged.
Ref<TweenMoveItem> TweenBindGameObject::MoveTo(Owner owner, const Arguments& arguments) {
  const std::optional<Named> named = Read(arguments);
  if (!named) return nullptr;
  return MoveTo(owner, named->target, named->time, named->loop, named->isLocal, named->easeType, named->completion);
}

Ref<TweenRotationItem> TweenBindGameObject::RotaTo(Owner owner, const Arguments& arguments) {
  const std::optional<Named> named = Read(arguments);
  if (!named) return nullptr;
  return RotaTo(owner, named->target, named->time, named->loop, named->isLocal, named->delay, named->easeType,
                named->completion);
}

Ref<TweenScaleItem> TweenBindGameObject::ScaleTo(Owner owner, const Arguments& arguments) {
  const std::optional<Named> named = Read(arguments);
  if (!named) return nullptr;
  return ScaleTo(owner, named->target, named->time, named->loop, named->isLocal, named->easeType, named->completion);
}

Ref<TweenCurveItem> TweenBindGameObject::CurveTo(Owner owner, Vector3 target, float time,
                                                 const std::optional<std::vector<Vector3>>& points, bool isLocal,
                                                 Completion completion) {
  auto item = Begin<TweenCurveItem>(owner, time, false, std::move(completion));
  item->target = target;
  // An absent list and an empty one are treated alike. Only this case works out a control point
  // itself, and it needs the owner's position for that; without an owner, controllerPoint1 is left
  // as the item has it.
  if (!points || points->empty()) {
    item->BezierNum = 2;
    // Half the way back from the target, and eight units across it.
    if (owner) {
      const Vector3 back = owner->GetTransform().LocalPosition() - target;
      item->controllerPoint1 = back * 0.5f + VectorHelper::GetRotateAngleVec(back.Normalized(), {0, 90, 0}) * 8;
    }
  } else if (points->size() == 1) {
    item->BezierNum = 2;
    item->controllerPoint1 = (*points)[0];
  } else {
    // BezierNum has to agree with the number of control points set here. Points after the second
    // are ignored: of four points, the third and fourth have no influence on the path.
    item->BezierNum = 3;
    item->controllerPoint1 = (*points)[0];
    item->controllerPoint2 = (*points)[1];
  }
  item->isLocal = isLocal;
  return Launch(item);
}

// Takes a transform and not a position, so the item can go on asking where the target is while it
// runs. There is no loop or easing argument: the loop flag is always false and mEaseType stays as
// the item has it.
Ref<TweenBezier> TweenBindGameObject::Bezier(Owner owner, engine::Handle<engine::Transform> target, float time,
                                             BezierType type, float delay, bool isLocal, Completion completion) {
  auto item = Begin<TweenBezier>(owner, time, false, std::move(completion));
  item->mType = type;
  item->delay = delay;
  item->mTargetTrans = target;
  item->isLocal = isLocal;
  return Launch(item);
}

void TweenTool::SetUnScale(bool unscaled) { TweenHelper::Inst().SetUnScale(unscaled); }
// Acts on the one TweenHelper that both classes add to, so it also reaches tweens started through
// TweenBindGameObject.
void TweenTool::KillAll() { TweenHelper::Inst().KillAll(); }

namespace {

// A template because the two classes need the same entries on different Class types. Overload
// picks one form where a name has several, as a bare &B::MoveTo would be ambiguous. A new
// operation added here becomes available on both classes.
template <class T>
void DeclareStarts(engine::Class<T>& type) {
  using B = TweenBindGameObject;
  using engine::Overload;
  type.Static("ColorRenderTo", &B::ColorRenderTo)
      .Static("ColorTo", Overload<B::Owner, engine::Color, float, bool, TweenEaseType, B::Completion>(&B::ColorTo))
      .Static("MoveTo", Overload<B::Owner, Vector3, float, bool, bool, TweenEaseType, B::Completion>(&B::MoveTo))
      .Static("MoveTo", Overload<B::Owner, const B::Arguments&>(&B::MoveTo))
      .Static("RotaTo", Overload<B::Owner, Vector3, float, bool, bool, float, TweenEaseType, B::Completion>(&B::RotaTo))
      .Static("RotaTo", Overload<B::Owner, const B::Arguments&>(&B::RotaTo))
      .Static("ScaleTo", Overload<B::Owner, Vector3, float, bool, bool, TweenEaseType, B::Completion>(&B::ScaleTo))
      .Static("ScaleTo", Overload<B::Owner, const B::Arguments&>(&B::ScaleTo))
      .Static("CurveTo", &B::CurveTo)
      .Static("Bezier", &B::Bezier);
}

}  // namespace

void TweenBindGameObject::Reflect(engine::Class<TweenBindGameObject>& type) {
  DeclareStarts(type);
  // The short ColorTo is declared here and not in DeclareStarts, so TweenTool's own declarations
  // hold only the form with the loop flag.
  type.Static("ColorTo", engine::Overload<Owner, engine::Color, float, TweenEaseType, Completion>(&ColorTo));
}

void TweenTool::Reflect(engine::Class<TweenTool>& type) {
  DeclareStarts(type);
  type.Static("SetUnScale", &TweenTool::SetUnScale).Static("KillAll", &TweenTool::KillAll);
}

}  // namespace pz::framework
