/*
 * Moves scene objects from numbers that a script leaves in a pinned array, so a frame's sync needs
 * no call into the script unless a callback is set. Slots 1 to 3 hold the position, 4 to 6 the
 * facing, 7 and 9 the move and turn speeds, 8 and 10 the flags for an immediate jump. The view's
 * Update syncs the transform first and then runs its child step, where a bullet checks for gaps in
 * its trail. Beam ends are set by direct calls instead, and the player helper reads its own array
 * of scaled integers.
 */
#include "game/view/LuaViewHelper.h"

#include "assets/ResourcesHelper.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/reflect/Class.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "framework/timer/TimeManager.h"

namespace {

using engine::Vector3;

/// Positions and facings in integer slots are ten-thousandths.
constexpr double kIntegerScale = 10000;
/// A step longer than this selects the smoothed position.
constexpr float kDirectStep = 0.033f;
/// A target farther than this (squared) is jumped to.
constexpr float kJumpSquared = 100;
/// A bullet that moves farther than this in a frame leaves no trail across the gap.
constexpr float kTrailGap = 2;

// The comparison is exact, so even a tiny vector counts as a direction. The callers use it to keep
// a zero vector away from SetForward, which could take no facing from it.
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

/// Keeps a number in a register. The compiler would otherwise put the vector together in memory, or convert two
/// numbers with one wide load from two narrow stores: the processor cannot forward either, and every view then waits
/// for its stores to land, a third of the time of a frame's sync.
inline void InRegister(float& value) {
#if defined(__x86_64__)
  // The empty instruction claims to read and rewrite the value in a vector register, so the
  // compiler must have the finished float there at this point. On other processors the function
  // does nothing.
  asm("" : "+x"(value));
#elif defined(__aarch64__)
  asm("" : "+w"(value));
#endif
}

/// Says which of the three slots from `first` on holds no number.
[[noreturn, gnu::noinline]] void FailOnSlots(const engine::PinnedArray& table, int64_t first) {
  // The results are dropped: the reads are made for the error that names the bad slot. The general
  // message below serves when none of them throws, and keeps the promise not to return.
  for (int64_t index = first; index < first + 3; ++index) table.ReadDouble(index);
  engine::Fail("the pinned array has no numbers at indices {} to {}", first, first + 2);
}

}  // namespace

void LuaViewHelper::Reflect(engine::Class<LuaViewHelper>& type) {
  type.Field("isSetPosition", &LuaViewHelper::isSetPosition)
      .Field("isSetRotation", &LuaViewHelper::isSetRotation)
      .Field("nextPosition", &LuaViewHelper::nextPosition)
      .Field("curPosition", &LuaViewHelper::curPosition)
      .Field("nextDir", &LuaViewHelper::nextDir)
      .Field("curDir", &LuaViewHelper::curDir)
      .Field("pos_lerp_time", &LuaViewHelper::pos_lerp_time)
      .Field("cur_pos_lerpTime", &LuaViewHelper::cur_pos_lerpTime)
      .Field("dir_lerp_time", &LuaViewHelper::dir_lerp_time)
      .Field("cur_dir_lerpTime", &LuaViewHelper::cur_dir_lerpTime)
      .Field("UpdateDataFromLua", &LuaViewHelper::UpdateDataFromLua)
      .Field("mTable", &LuaViewHelper::mTable)
      .Field("rotSpeed", &LuaViewHelper::rotSpeed)
      .Field("moveSpeed", &LuaViewHelper::moveSpeed)
      .Field("startPosition", &LuaViewHelper::startPosition)
      .Field("startForward", &LuaViewHelper::startForward)
      .Field("last", &LuaViewHelper::last)
      .Method("PinTable", &LuaViewHelper::PinTable)
      .Method("SetStartTransform", &LuaViewHelper::SetStartTransform)
      .Method("SetPosition", &LuaViewHelper::SetPosition)
      .Method("SetForward", &LuaViewHelper::SetForward)
      .Method("SetPositionDirect", &LuaViewHelper::SetPositionDirect)
      .Method("SetPositionLerp1", &LuaViewHelper::SetPositionLerp1)
      .Method("SetForwardDirect", &LuaViewHelper::SetForwardDirect)
      .Method("SetPositionLerp", &LuaViewHelper::SetPositionLerp)
      .Method("SetForwardLerp", &LuaViewHelper::SetForwardLerp);
}

// Starts the smoothing from where the object stands, so that an object enabled again is not drawn
// toward the target of its earlier use. The interval is the time manager's step as it is now; a
// later change of that step is not picked up here.
void LuaViewHelper::OnEnable() {
  const engine::Transform& transform = GetTransform();
  curPosition = nextPosition = transform.Position();
  curDir = nextDir = transform.Forward();
  cur_pos_lerpTime = cur_dir_lerpTime = 0;
  pos_lerp_time = dir_lerp_time = vesk::TimeManager::Inst().TimeUpdateDelaTime;
}

void LuaViewHelper::Update() {
  if (!pz::framework::ResourcesHelper::stopClientUpdate && !vesk::TimeManager::Inst().pause) {
    if (IsPinned()) {
      // A script callback replaces both syncs, so it has to move the object itself.
      if (UpdateDataFromLua) {
        UpdateDataFromLua();
      } else {
        SetPosition();
        SetForward();
      }
    }
    // Runs after the sync, so it sees this frame's position. It rests with the sync while updates
    // are stopped or paused, but UpdateAlways does not.
    UpdateChild();
  }
  UpdateAlways();
}

// The position is also remembered: SetPositionDirect falls back to it while the array still holds
// zeros. A zero direction leaves the facing unchanged.
void LuaViewHelper::SetStartTransform(float x, float y, float z, float dirX, float dirY, float dirZ) {
  startPosition = {x, y, z};
  startForward = {dirX, dirY, dirZ};
  engine::Transform& transform = GetTransform();
  transform.SetPosition(startPosition);
  if (!IsZero(startForward)) transform.SetForward(startForward);
}

// Small enough to be inlined into the syncs, so that the three numbers stay in registers.
inline Vector3 LuaViewHelper::ReadVector(int64_t first, bool* zero) const {
  // Needs a bound table, which the callers check with IsPinned. All three slots are read in one
  // go, and a slot without a number ends in an exception, so no half-read vector gets out.
  double slots[3];
  if (!mTable->TryReadRange(first, slots)) FailOnSlots(*mTable, first);
  float x = static_cast<float>(slots[0]);
  float y = static_cast<float>(slots[1]);
  float z = static_cast<float>(slots[2]);
  InRegister(x);
  InRegister(y);
  InRegister(z);
  // Tested after the conversion to float, so a number too small for a float counts as zero too.
  if (zero) *zero = x == 0 && y == 0 && z == 0;
  return {x, y, z};
}

void LuaViewHelper::Report(const std::exception& error) const {
  engine::Log::Error(GetSceneObject().name + " Error " + error.what());
}

void LuaViewHelper::SetPosition() {
  if (!isSetPosition || !IsPinned()) return;
  // A time step of 0.02 seconds takes the direct path and one of 0.05 the smoothed one. A step of
  // 1/30, about 0.0333, is just above the limit and is smoothed as well.
  if (vesk::TimeManager::Inst().TimeUpdateDelaTime > kDirectStep) {
    SetPositionLerp1();
  } else {
    SetPositionDirect();
  }
}

void LuaViewHelper::SetPositionDirect() {
  try {
    bool zero = false;
    const Vector3 target = ReadVector(1, &zero);
    // Keeps the target as read, even when it is zero and the start position is used in its place.
    nextPosition = target;
    // A target of exactly zero is the start position: a table that the script has not filled yet.
    Body().SetPosition(zero ? startPosition : target);
  } catch (const engine::Error& error) {
    Report(error);
  }
}

// Moves a share of the remaining way each frame, so the object slows down as it gets near. With a
// move speed of 10 and a frame of 0.02 seconds the share is 0.2: of a gap of 5 it covers 1, then
// 0.8 of the 4 left. The slots are read before the transform is written, so a bad slot leaves the
// object in place.
void LuaViewHelper::SetPositionLerp1() {
  try {
    engine::Transform& transform = Body();
    const bool snap = mTable->ReadInt(8) == 1;
    nextPosition = ReadVector(1);
    const Vector3 at = transform.Position();
    // The limit is squared, which saves a root: a gap of more than 10 units is jumped.
    if (snap || (nextPosition - at).SqrMagnitude() > kJumpSquared) {
      transform.SetPosition(nextPosition);
      return;
    }
    moveSpeed = static_cast<float>(mTable->ReadDouble(7));
    transform.SetPosition(engine::Lerp(at, nextPosition, moveSpeed * engine::Time::DeltaTime()));
  } catch (const engine::Error& error) {
    Report(error);
  }
}

void LuaViewHelper::SetForward() {
  if (!isSetRotation || !IsPinned()) return;
  SetForwardDirect();
}

void LuaViewHelper::SetForwardDirect() {
  try {
    // The snap flag in slot 10 means nothing here: the facing is always taken at once.
    bool zero = false;
    const Vector3 facing = ReadVector(4, &zero);
    nextDir = facing;
    // A zero facing keeps the object turned as it was.
    if (!zero) Body().SetForward(facing);
  } catch (const engine::Error& error) {
    Report(error);
  }
}

// Smooths by time instead of by distance: the object runs from `curPosition` to `nextPosition`
// over `pos_lerp_time`, and a new target is read only when that interval is over.
void LuaViewHelper::SetPositionLerp() {
  if (!isSetPosition || !IsPinned()) return;
  try {
    engine::Transform& transform = GetTransform();
    cur_pos_lerpTime += engine::Time::DeltaTime();
    if (cur_pos_lerpTime >= pos_lerp_time) {
      nextPosition = ReadVector(1);
      curPosition = transform.Position();
      // The surplus is carried over so that the intervals do not drift: with an interval of 0.1, a
      // clock of 0.11 goes on at 0.01, which puts the object a tenth of the way along the new
      // stretch.
      cur_pos_lerpTime -= pos_lerp_time;
    }
    const bool snap = mTable->ReadInt(8) == 1;
    if (!snap && (nextPosition - transform.Position()).SqrMagnitude() <= kJumpSquared) {
      // Only recorded here; `t` alone sets the pace.
      moveSpeed = static_cast<float>(mTable->ReadDouble(7));
      // An interval of 0 would divide by zero, so the target is then reached at once.
      const float t = pos_lerp_time > 0 ? cur_pos_lerpTime / pos_lerp_time : 1;
      transform.SetPosition(engine::Lerp(curPosition, nextPosition, t));
      return;
    }
    // The stored target may be from the start of the interval, so a jump reads the slots again. It
    // then restarts the interval from the new place, or the next frame would blend from the old
    // one.
    nextPosition = ReadVector(1);
    transform.SetPosition(nextPosition);
    curPosition = nextPosition;
    cur_pos_lerpTime = 0;
  } catch (const engine::Error& error) {
    Report(error);
  }
}

// The same scheme for the facing: `curDir` and `nextDir` are renewed once per interval, and the
// angle between them is covered evenly in time.
void LuaViewHelper::SetForwardLerp() {
  if (!isSetRotation || !IsPinned()) return;
  try {
    engine::Transform& transform = GetTransform();
    cur_dir_lerpTime += engine::Time::DeltaTime();
    if (cur_dir_lerpTime >= dir_lerp_time) {
      nextDir = ReadVector(4);
      curDir = transform.Forward();
      cur_dir_lerpTime -= dir_lerp_time;
    }
    // Without a direction there is nothing to turn to, but the clock above has already moved on.
    if (IsZero(nextDir)) return;
    if (mTable->ReadInt(10) == 1) {
      transform.SetForward(nextDir);
      return;
    }
    rotSpeed = static_cast<float>(mTable->ReadDouble(9));
    const float t = dir_lerp_time > 0 ? engine::Clamp01(cur_dir_lerpTime / dir_lerp_time) : 1;
    const Vector3 facing = engine::Slerp(curDir, nextDir, t);
    // The blend can itself come out as zero, in which case the facing stays.
    if (!IsZero(facing)) transform.SetForward(facing);
  } catch (const engine::Error& error) {
    Report(error);
  }
}

void BulletLuaViewHelper::Reflect(engine::Class<BulletLuaViewHelper>& type) {
  type.Field("trails", &BulletLuaViewHelper::trails)
      .Field("ps", &BulletLuaViewHelper::ps)
      .Field("mesh", &BulletLuaViewHelper::mesh)
      .Field("par", &BulletLuaViewHelper::par)
      .Field("isShoot", &BulletLuaViewHelper::isShoot)
      .Field("lastPos", &BulletLuaViewHelper::lastPos)
      .Method("Shoot", &BulletLuaViewHelper::Shoot)
      .Method("ResetTrail", &BulletLuaViewHelper::ResetTrail);
}

// Trails and particle systems are gathered from the whole subtree, but `mesh` and `par` only from
// direct children, where the first of each name wins. Both are cleared first, so a value set
// beforehand does not survive.
void BulletLuaViewHelper::Awake() {
  trails = GetComponentsInChildren<engine::TrailRenderer>();
  ps = GetComponentsInChildren<engine::ParticleSystem>();
  const engine::Transform& transform = GetTransform();
  mesh = par = nullptr;
  for (int i = 0; i < transform.ChildCount(); ++i) {
    engine::SceneObject& child = transform.GetChild(i).GetSceneObject();
    if (!mesh && child.name == "Mesh") mesh = child;
    if (!par && child.name == "par") par = child;
  }
}

void BulletLuaViewHelper::Shoot() {
  isShoot = true;
  if (mesh) mesh->SetActive(true);
  if (par) par->SetActive(true);
  for (const auto& trail : trails) {
    if (!trail) continue;
    // Cleared before it is enabled, so that no streak is drawn from wherever the bullet was
    // before.
    trail->Clear();
    trail->SetEnabled(true);
  }
  // Without this, the first check would measure from an old position and could reset the trail
  // right after the shot.
  lastPos = GetTransform().Position();
}

void BulletLuaViewHelper::ResetTrail() {
  for (const auto& trail : trails) {
    if (trail) trail->Clear();
  }
  for (const auto& system : ps) {
    if (!system) continue;
    system->Stop();
    system->Play();
  }
}

// A move from x = 0 to x = 3 in one frame resets the trail, one to x = 1.5 keeps it. The last
// position is tracked before the shot as well, when no reset is made.
void BulletLuaViewHelper::UpdateChild() {
  const Vector3 at = GetTransform().Position();
  if (isShoot && engine::Distance(at, lastPos) > kTrailGap) ResetTrail();
  lastPos = at;
}

void LineControl::Reflect(engine::Class<LineControl>& type) {
  type.Field("type", &LineControl::type)
      .Field("sourceTran", &LineControl::sourceTran)
      .Field("endTran", &LineControl::endTran)
      .Field("ps", &LineControl::ps)
      .Field("psLength", &LineControl::psLength)
      .Field("line", &LineControl::line)
      .Method("Init", &LineControl::Init)
      .Method("SetSource", &LineControl::SetSource)
      .Method("SetEnd", &LineControl::SetEnd)
      .Method("Refresh", &LineControl::Refresh);
}

void LineControl::Init() {
  // Refresh writes points 0 and 1, so the line needs its two points before that.
  if (type == 2 && line) line->SetPositionCount(2);
}

namespace {

void Place(const engine::Handle<engine::Transform>& end, Vector3 position, Vector3 direction) {
  if (!end) return;
  end->SetPosition(position);
  if (!IsZero(direction)) end->SetForward(direction);
}

}  // namespace

void LineControl::SetSource(float x, float y, float z, float dirX, float dirY, float dirZ) {
  Place(sourceTran, {x, y, z}, {dirX, dirY, dirZ});
}

void LineControl::SetEnd(float x, float y, float z, float dirX, float dirY, float dirZ) {
  Place(endTran, {x, y, z}, {dirX, dirY, dirZ});
}

// Needs both ends. Type 2 draws a line between them; type 1 puts a particle object at the source,
// turns it toward the end and stretches it along its z axis.
void LineControl::Refresh() {
  if (!sourceTran || !endTran) return;
  const Vector3 from = sourceTran->Position();
  const Vector3 to = endTran->Position();
  if (type == 2 && line) {
    line->SetPosition(0, from);
    line->SetPosition(1, to);
  } else if (type == 1 && ps) {
    // A length of 0 would give an infinite scale; the stretch then stays as it was.
    if (psLength != 0) {
      Vector3 scale = ps->LocalScale();
      // `psLength` is the length at a scale of 1: with 4, ends that are 10 apart give a z scale of
      // 2.5.
      scale.z = engine::Distance(from, to) / psLength;
      ps->SetLocalScale(scale);
    }
    ps->SetPosition(from);
    // Ends on the same spot give no direction, so the old facing is kept.
    if (!IsZero(to - from)) ps->SetForward((to - from).Normalized());
  }
}

void PlayerHelper::Reflect(engine::Class<PlayerHelper>& type) {
  type.Field("mTable", &PlayerHelper::mTable).Method("PinTable", &PlayerHelper::PinTable);
}

void PlayerHelper::Update() {
  // Without a table, or with slots that hold no numbers, the object stays where it is.
  if (!mTable || !mTable->IsBound()) return;
  // All six slots are collected before the transform is touched, so one missing number leaves both
  // position and facing as they were.
  double slots[6];
  for (int i = 0; i < 6; ++i) {
    const std::optional<double> slot = mTable->TryRead(i + 1);
    if (!slot) return;
    // A fraction is cut off before the scaling: 12345.9 becomes 12345 and then 1.2345.
    slots[i] = static_cast<double>(engine::TruncateToInt(*slot));
  }
  engine::Transform& transform = GetTransform();
  transform.SetPosition({static_cast<float>(slots[0] / kIntegerScale), static_cast<float>(slots[1] / kIntegerScale),
                         static_cast<float>(slots[2] / kIntegerScale)});
  const Vector3 facing{static_cast<float>(slots[3] / kIntegerScale), static_cast<float>(slots[4] / kIntegerScale),
                       static_cast<float>(slots[5] / kIntegerScale)};
  if (!IsZero(facing)) transform.SetForward(facing);
}
