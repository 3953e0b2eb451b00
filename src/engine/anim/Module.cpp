/*
 * Connects the animation code to the rest of the engine: its types to reflection, its file formats
 * to the asset loader and its update to the frame loop. RegisterAnimTypes describes the types and
 * ends by registering the asset kinds, each a file suffix with a function that builds an asset
 * from an AssetLoad. Those functions check the JSON as they go and throw on bad input, and they
 * reach other assets through load.Resolve. InstallAnim is separate and adds the per-frame step.
 */
#include "engine/anim/Module.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/GltfClips.h"
#include "engine/anim/JsonFields.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/ParticleSystemRenderer.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WindZone.h"
#include "engine/base/Error.h"
#include "engine/content/AssetKind.h"
#include "engine/reflect/Class.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

using anim::Text;

// FromJson builds the clip from the content alone; its name comes from the load and is set
// afterwards.
Ref<Object> CreateClip(AssetLoad& load) {
  const Ref<AnimationClip> clip = AnimationClip::FromJson(load.Json());
  clip->name = load.Name();
  return clip;
}

// Names match exactly, including case. A parameter without a "type" arrives here as an empty text
// and so throws as well.
AnimatorControllerParameterType ParameterTypeNamed(const std::string& name) {
  if (name == "Bool") return AnimatorControllerParameterType::Bool;
  if (name == "Trigger") return AnimatorControllerParameterType::Trigger;
  if (name == "Float") return AnimatorControllerParameterType::Float;
  if (name == "Int") return AnimatorControllerParameterType::Int;
  throw Error(fmt::format("unknown parameter type \"{}\"", name));
}

// Builds the controller in dependency order: parameters, then states, then transitions. FindState
// and FindParameter look in the controller being filled, so a transition read before its states
// would be refused. Within the file the sections may stand in any order.
Ref<Object> CreateController(AssetLoad& load) {
  const Value& json = load.Json();
  if (!json.IsMap()) throw Error("a controller should be a JSON object");
  const Ref<AnimatorController> controller = New<AnimatorController>();
  controller->name = load.Name();
  controller->defaultState = Text(json, "defaultState");
  // A section that is not a list counts as empty. The conditional yields a ValueList by value, and
  // the range-for keeps that temporary alive for the whole loop.
  for (const Value& parameter : json["parameters"].IsList() ? json["parameters"].AsList() : ValueList{}) {
    AnimatorControllerParameter made{Text(parameter, "name"), ParameterTypeNamed(Text(parameter, "type"))};
    // Defaults of all parameter types are stored as a float, so true becomes 1 and false 0, while
    // a number is taken as it is.
    if (const Value* value = parameter.Find("default"))
      made.defaultValue = value->IsBool() ? (value->AsBool() ? 1.0f : 0.0f) : value->AsFloat();
    controller->parameters.push_back(made);
  }
  const Value& states = json["states"];
  // Unlike parameters and transitions, states are required: an absent or empty list is an error.
  if (!states.IsList() || states.AsList().empty()) throw Error("a controller needs \"states\"");
  for (const Value& state : states.AsList()) {
    AnimatorState made{Text(state, "name")};
    if (made.name.empty()) throw Error("a state needs a name");
    // A state may do without a motion; made.motion is then left as it was constructed.
    if (const std::string motion = Text(state, "motion"); !motion.empty())
      made.motion = load.Resolve<AnimationClip>(motion);
    if (const Value* speed = state.Find("speed")) made.speed = speed->AsFloat();
    controller->states.push_back(made);
  }
  for (const Value& transition : json["transitions"].IsList() ? json["transitions"].AsList() : ValueList{}) {
    AnimatorTransition made{Text(transition, "from"), Text(transition, "to")};
    // All states have been read by now, so a transition may name a state that stands later in the
    // list than the one it leaves.
    if (controller->FindState(made.to) < 0) throw Error(fmt::format("a transition goes to no state \"{}\"", made.to));
    // An empty "from" is accepted and kept empty; a name that is given must belong to a known
    // state.
    if (!made.from.empty() && controller->FindState(made.from) < 0)
      throw Error(fmt::format("a transition comes from no state \"{}\"", made.from));
    if (const Value* duration = transition.Find("duration")) made.duration = duration->AsFloat();
    // A null "exitTime" means the same as leaving it out: the transition keeps its initial value.
    if (const Value* exit = transition.Find("exitTime"); exit && !exit->IsNull()) made.exitTime = exit->AsFloat();
    for (const Value& condition : transition["conditions"].IsList() ? transition["conditions"].AsList() : ValueList{}) {
      AnimatorCondition c{Text(condition, "parameter"), Text(condition, "mode")};
      // A condition without a mode is taken as "If", so a plain check of a parameter needs just
      // its name.
      if (c.mode.empty()) c.mode = "If";
      if (controller->FindParameter(c.parameter) < 0)
        throw Error(fmt::format("a condition names no parameter \"{}\"", c.parameter));
      if (const Value* threshold = condition.Find("threshold")) c.threshold = threshold->AsFloat();
      made.conditions.push_back(c);
    }
    controller->transitions.push_back(made);
  }
  return controller;
}

// The callback resolves each image name to a Sprite through the same load. It captures the load by
// reference, so it must not be called after the load is gone.
Ref<Object> CreateSkeleton(AssetLoad& load) {
  const Ref<SkeletonData> data =
      SkeletonData::FromJson(load.Json(), [&load](const std::string& image) { return load.Resolve<Sprite>(image); });
  data->name = load.Name();
  return data;
}

/// A template with a particle system and its renderer, whose fields the file sets.
Ref<Object> CreateParticles(AssetLoad& load) {
  const Value& json = load.Json();
  if (!json.IsMap()) throw Error("a particle system should be a JSON object");
  // Checked before the template exists, so a misspelt key throws with nothing to clean up. Just
  // "system" and "renderer" are accepted at the top level.
  for (const auto& entry : json.AsMap())
    if (entry.first != "system" && entry.first != "renderer") throw Error(fmt::format("{}: no such key", entry.first));
  SceneObject& root = SceneObject::CreateTemplate(load.Name());
  // Holds a reference to the template while its components are added and filled; it is also what
  // the function returns.
  const Ref<SceneObject> keep(&root);
  try {
    auto& system = root.AddComponent<ParticleSystem>();
    auto& renderer = root.AddComponent<ParticleSystemRenderer>();
    if (const Value* fields = json.Find("system")) AssignFields(system, *fields, load.Rules());
    if (const Value* fields = json.Find("renderer")) AssignFields(renderer, *fields, load.Rules());
  } catch (...) {
    // AssignFields can throw on a bad field. The half-filled template is then destroyed at once
    // and the error passed on.
    DestroyImmediate(&root);
    throw;
  }
  return keep;
}

// Tracks and their clips keep the order of the file. A missing "tracks" or "clips" list gives an
// empty timeline or track rather than an error.
Ref<Object> CreateTimeline(AssetLoad& load) {
  const Value& json = load.Json();
  if (!json.IsMap()) throw Error("a timeline should be a JSON object");
  const Ref<TimelineAsset> timeline = New<TimelineAsset>();
  timeline->name = load.Name();
  for (const Value& track : json["tracks"].IsList() ? json["tracks"].AsList() : ValueList{}) {
    TimelineAsset::Track made;
    made.target = Text(track, "target");
    for (const Value& clip : track["clips"].IsList() ? track["clips"].AsList() : ValueList{}) {
      TimelineAsset::Clip placed;
      placed.clip = load.Resolve<AnimationClip>(Text(clip, "clip"));
      if (const Value* start = clip.Find("start")) placed.start = start->AsFloat();
      // Without a "duration" the clip takes its own length: one of 2 seconds placed at start 3
      // covers 3 to 5. The clip must therefore be resolved before this line.
      placed.duration = clip.Find("duration") ? clip["duration"].AsFloat() : placed.clip->Length();
      made.clips.push_back(placed);
    }
    timeline->tracks.push_back(std::move(made));
  }
  // An explicit duration is applied after the tracks are in place; without one, SetDuration is not
  // called.
  if (const Value* duration = json.Find("duration")) timeline->SetDuration(duration->AsFloat());
  return timeline;
}

// The kinds marked isJson are those whose creators call load.Json(). The glTF kinds come from
// AddAnimatedModelKinds, whose creator hands the load to the model importer instead.
void RegisterKinds() {
  AssetKinds::Add({.suffix = ".anim.json", .isJson = true, .create = &CreateClip});
  AssetKinds::Add({.suffix = ".controller.json", .isJson = true, .create = &CreateController});
  AssetKinds::Add({.suffix = ".skeleton.json", .isJson = true, .create = &CreateSkeleton});
  AssetKinds::Add({.suffix = ".particles.json", .isJson = true, .create = &CreateParticles});
  AssetKinds::Add({.suffix = ".timeline.json", .isJson = true, .create = &CreateTimeline});
  AddAnimatedModelKinds();
}

}  // namespace

// The quoted names are the ones reflection knows, and they need not match C++: ClipWrapMode goes
// by "engine.WrapMode" and the nested Animator::UpdateMode by "engine.AnimatorUpdateMode".
// Renaming a C++ type leaves them alone, while changing a string changes the name others look up.
// A second template argument gives the base class.
void RegisterAnimTypes() {
  // The constructor takes four numbers, of which the last two default to 0, so a key can be made
  // from two.
  Register<Keyframe>("engine.Keyframe")
      .Field("time", &Keyframe::time)
      .Field("value", &Keyframe::value)
      .Field("inTangent", &Keyframe::inTangent)
      .Field("outTangent", &Keyframe::outTangent)
      .Constructor<float, float, float, float>()
      .Defaults({0.0f, 0.0f});
  Register<AnimationCurve, Record>("engine.AnimationCurve");
  RegisterEnum<ClipWrapMode>("engine.WrapMode", {{"Default", ClipWrapMode::Default},
                                                 {"Once", ClipWrapMode::Once},
                                                 {"Loop", ClipWrapMode::Loop},
                                                 {"PingPong", ClipWrapMode::PingPong},
                                                 {"ClampForever", ClipWrapMode::ClampForever}});
  Register<AnimationEvent>("engine.AnimationEvent")
      .Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("stringParameter", &AnimationEvent::stringParameter);
  Register<AnimationClip, Asset>("engine.AnimationClip");
  Register<AnimationState>("engine.AnimationState");
  Register<Animation, Component>("engine.Animation");
  RegisterEnum<Animator::UpdateMode>("engine.AnimatorUpdateMode",
                                     {{"Normal", Animator::UpdateMode::Normal},
                                      {"AnimatePhysics", Animator::UpdateMode::AnimatePhysics},
                                      {"UnscaledTime", Animator::UpdateMode::UnscaledTime}});
  Register<AnimatorController, Asset>("engine.AnimatorController");
  Register<Animator, Component>("engine.Animator");

  // Despite the name this is a range and not a curve over time: ParticleSystem::Pick draws one
  // value between min and max for each new particle. Both numbers must be given.
  Register<MinMaxCurve>("engine.MinMaxCurve")
      .Field("min", &MinMaxCurve::min)
      .Field("max", &MinMaxCurve::max)
      .Constructor<float, float>();
  // The fields that ParticleSystem::GetParticles fills in. A new field also needs a line there and
  // in SetParticles, or it will not survive a round trip.
  Register<Particle>("engine.Particle")
      .Field("position", &Particle::position)
      .Field("velocity", &Particle::velocity)
      .Field("startLifetime", &Particle::startLifetime)
      .Field("remainingLifetime", &Particle::remainingLifetime)
      .Field("startSize", &Particle::startSize)
      .Field("rotation", &Particle::rotation)
      .Field("startColor", &Particle::startColor)
      .Field("randomSeed", &Particle::randomSeed);
  RegisterEnum<ParticleSystemSimulationSpace>(
      "engine.ParticleSystemSimulationSpace",
      {{"Local", ParticleSystemSimulationSpace::Local}, {"World", ParticleSystemSimulationSpace::World}});
  RegisterEnum<ParticleSystemScalingMode>("engine.ParticleSystemScalingMode",
                                          {{"Hierarchy", ParticleSystemScalingMode::Hierarchy},
                                           {"Local", ParticleSystemScalingMode::Local},
                                           {"Shape", ParticleSystemScalingMode::Shape}});
  RegisterEnum<ParticleSystemShapeType>("engine.ParticleSystemShapeType",
                                        {{"Sphere", ParticleSystemShapeType::Sphere},
                                         {"Hemisphere", ParticleSystemShapeType::Hemisphere},
                                         {"Cone", ParticleSystemShapeType::Cone},
                                         {"Box", ParticleSystemShapeType::Box},
                                         {"Circle", ParticleSystemShapeType::Circle},
                                         {"Edge", ParticleSystemShapeType::Edge}});
  RegisterEnum<ParticleSystemStopBehavior>("engine.ParticleSystemStopBehavior",
                                           {{"StopEmittingAndClear", ParticleSystemStopBehavior::StopEmittingAndClear},
                                            {"StopEmitting", ParticleSystemStopBehavior::StopEmitting}});
  RegisterEnum<ParticleSystemSubEmitterType>("engine.ParticleSystemSubEmitterType",
                                             {{"Birth", ParticleSystemSubEmitterType::Birth},
                                              {"Collision", ParticleSystemSubEmitterType::Collision},
                                              {"Death", ParticleSystemSubEmitterType::Death}});
  Register<SubEmitter>("engine.SubEmitter")
      .Field("system", &SubEmitter::system)
      .Field("type", &SubEmitter::type)
      .Field("emitCount", &SubEmitter::emitCount);
  // No fields are chained here; they are listed in ParticleSystem::Reflect, next to the code that
  // uses them.
  Register<ParticleSystem, Component>("engine.ParticleSystem");
  RegisterEnum<ParticleSystemRenderMode>(
      "engine.ParticleSystemRenderMode",
      {{"Billboard", ParticleSystemRenderMode::Billboard}, {"Mesh", ParticleSystemRenderMode::Mesh}});
  // Derives from Renderer, as SkeletonAnimation does below, whereas the particle system itself is
  // a plain Component.
  Register<ParticleSystemRenderer, Renderer>("engine.ParticleSystemRenderer");

  Register<SkeletonData, Asset>("engine.SkeletonData");
  Register<TrackEntry>("engine.TrackEntry");
  Register<SkeletonAnimation, Renderer>("engine.SkeletonAnimation");

  RegisterEnum<DirectorWrapMode>(
      "engine.DirectorWrapMode",
      {{"Hold", DirectorWrapMode::Hold}, {"Loop", DirectorWrapMode::Loop}, {"None", DirectorWrapMode::None}});
  Register<TimelineAsset, Asset>("engine.TimelineAsset");
  Register<PlayableDirector, Component>("engine.PlayableDirector");
  RegisterEnum<TweenEase>(
      "engine.TweenEase",
      {{"Linear", TweenEase::Linear}, {"SineInOut", TweenEase::SineInOut}, {"QuadOut", TweenEase::QuadOut}});
  Register<Tween>("engine.Tween");
  RegisterEnum<WindZoneMode>("engine.WindZoneMode",
                             {{"Directional", WindZoneMode::Directional}, {"Spherical", WindZoneMode::Spherical}});
  Register<WindZone, Component>("engine.WindZone");
  RegisterKinds();
}

// The callback captures nothing and asks for the AnimationSystem anew on each run of the Animation
// phase.
void InstallAnim() {
  FrameLoop::Add(Phase::Animation, [] { AnimationSystem::Get().Step(); });
}

}  // namespace engine
