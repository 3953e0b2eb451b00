/*
 * Registers the engine's basic types under "engine." names: objects and streams, logging, clock,
 * random numbers, JSON, math functions, vectors, colours and shapes. RegisterBaseTypes runs four
 * groups, and each Register call adds a class whose chained calls then declare its members.
 * Members are C++ member pointers or free functions, or small lambdas where the script's form
 * differs from the C++ one. The Reflect helpers hold what several value types share and pass the
 * same declaration along, so a chain can go on after them. Qualifiers such as Defaults act on the
 * member declared just before them, so their place in a chain matters.
 */
#include <charconv>

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Error.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Stream.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "engine/reflect/Registry.h"

namespace engine {
namespace {

/// The holders of static members that have no class of their own in C++.
struct MathFunctions {};
struct JsonFunctions {};

// Ref<ClassInfo> takes a pointer to a mutable ClassInfo, while this function is given a const one.
// The cast bridges the two for GetType and Find.
Ref<ClassInfo> AsRef(const ClassInfo* info) { return const_cast<ClassInfo*>(info); }

void RegisterObjects() {
  // Object is the one class derived from itself that gets no base: Register picks void for it.
  // This call also fills the class slot that AddClass reads when a class names Object as its base,
  // so it has to come before the others.
  Register<Object>("engine.Object")
      .Method("GetInstanceId", &Object::InstanceId)
      .Method("GetType", [](const Object& object) { return AsRef(ClassOf(object)); });
  Register<Record>("engine.Record");
  Register<ScriptFunction>("engine.ScriptFunction");
  // IsInstance takes a Handle rather than a reference, so none is a valid argument: the test of
  // `object` comes first and gives false before anything is dereferenced.
  Register<ClassInfo>("engine.Type")
      .NotConstructible()
      .Static("Find", [](std::string_view name) { return AsRef(Registry::Find(name)); })
      .Static("NameOf", [](const ClassInfo& info) { return info.name; })
      .Static("NameOfValue", [](const ClassInfo& info, int64_t value) { return info.NameOfValue(value); })
      .Static("IsInstance",
              [](const ClassInfo& info, Handle<Object> object) { return object && info.IsInstance(*object); });
  // Position has a setter, so assigning to it calls Seek. AddField demands that Seek take one
  // parameter of exactly the type that Position returns; a change to one signature needs the same
  // change in the other.
  Register<Stream>("engine.Stream")
      .Property("CanRead", &Stream::CanRead)
      .Property("CanWrite", &Stream::CanWrite)
      .Property("Length", &Stream::Length)
      .Property("Position", &Stream::Position, &Stream::Seek)
      .Method("Read", &Stream::Read)
      .Method("ReadToEnd", &Stream::ReadToEnd)
      .Method("Write", &Stream::Write)
      .Method("Flush", &Stream::Sync)
      .Method("Close", &Stream::Close);
  RegisterEnum<FileMode>("engine.FileMode", {{"CreateNew", FileMode::CreateNew},
                                             {"Create", FileMode::Create},
                                             {"Open", FileMode::Open},
                                             {"OpenOrCreate", FileMode::OpenOrCreate},
                                             {"Truncate", FileMode::Truncate},
                                             {"Append", FileMode::Append}});
}

void RegisterServices() {
  RegisterEnum<LogType>("engine.LogType", {{"Error", LogType::Error},
                                           {"Assert", LogType::Assert},
                                           {"Warning", LogType::Warning},
                                           {"Info", LogType::Info},
                                           {"Exception", LogType::Exception}});
  // The parameter is a Value, so a script may log a number or a list as well as text; DisplayText
  // makes the string before Log gets it.
  Register<Log>("engine.Log")
      .Static("Info", [](const Value& message) { Log::Info(DisplayText(message)); })
      .Static("Warning", [](const Value& message) { Log::Warning(DisplayText(message)); })
      .Static("Error", [](const Value& message) { Log::Error(DisplayText(message)); })
      .StaticProperty("messageReceived", &Log::MessageReceived);
  Register<Clock>("engine.Clock")
      .StaticProperty("steady", &Clock::Steady)
      .StaticProperty("unixMilliseconds", &Clock::UnixMilliseconds)
      .StaticProperty("utcOffsetSeconds", &Clock::UtcOffsetSeconds);
  // Random::Range names several functions, so a bare pointer to it would be ambiguous; Overload
  // picks one by its parameter types. Declaring "Range" twice gives scripts the integer and the
  // float form under one name.
  Register<Random>("engine.Random")
      .StaticProperty("value", &Random::Value)
      .Static("Seed", &Random::Seed)
      .Static("Range", Overload<int32_t, int32_t>(&Random::Range))
      .Static("Range", Overload<float, float>(&Random::Range));
  // Write runs its argument through ToTree first and gives WriteJson the result. List and Map give
  // scripts a new empty container to fill.
  Register<JsonFunctions>("engine.Json")
      .Static("Parse", &ParseJson)
      .Static("Write", [](const Value& value) { return WriteJson(ToTree(value)); })
      .Static("List", [] { return Value::List(); })
      .Static("Map", [] { return Value::Map(); });
  // Lerp and MoveTowards have vector forms too, which ReflectVector declares on the vector types.
  // Here Overload picks the forms that take three floats.
  Register<MathFunctions>("engine.Math")
      .Constant("PI", kPi)
      .Constant("DegToRad", kDegToRad)
      .Constant("RadToDeg", kRadToDeg)
      .Static("Clamp", &Clamp<float>)
      .Static("Clamp01", &Clamp01)
      .Static("Lerp", Overload<float, float, float>(&Lerp))
      .Static("InverseLerp", &InverseLerp)
      .Static("LerpAngle", &LerpAngle)
      .Static("DeltaAngle", &DeltaAngle)
      .Static("MoveTowards", Overload<float, float, float>(&MoveTowards))
      .Static("SmoothStep", &SmoothStep)
      .Static("Repeat", &Repeat)
      .Static("PingPong", &PingPong)
      .Static("RoundToInt", &RoundToInt)
      .Static("Approximately", Overload<float, float>(&Approximately));
}

/// What every type that adds and scales has.
template <class V>
Class<V>& ReflectArithmetic(Class<V>&& type) {
  // The reference returned is to the caller's temporary, which dies at the end of the full
  // statement, so the rest of the chain must stay in that statement. "operator*" is declared in
  // both orders because `v * 2` and `2 * v` have different parameter types.
  return type.Static("operator+", [](V a, V b) { return a + b; })
      .Static("operator-", [](V a, V b) { return a - b; })
      .Static("operator*", [](V a, float s) { return a * s; })
      .Static("operator*", [](float s, V a) { return a * s; })
      .Method("Equals", [](const V& a, V b) { return a == b; });
}

// Serves Vector2 and Vector3, so it may name only what both have; z and the cross product are
// added by the caller. Vector4 goes through ReflectArithmetic alone.
template <class V>
Class<V>& ReflectVector(Class<V>&& type) {
  // A named rvalue reference is itself an lvalue, so without the move this would not bind to
  // ReflectArithmetic's parameter.
  return ReflectArithmetic(std::move(type))
      .Field("x", &V::x)
      .Field("y", &V::y)
      .Property("magnitude", &V::Magnitude)
      .Property("sqrMagnitude", &V::SqrMagnitude)
      .Property("normalized", &V::Normalized)
      .StaticProperty("zero", &V::Zero)
      .StaticProperty("one", &V::One)
      .Static("operator/", [](V a, float s) { return a / s; })
      .Static("negate", [](V a) { return -a; })
      .Static("Dot", Overload<V, V>(&Dot))
      .Static("Scale", Overload<V, V>(&Scale))
      .Static("Distance", Overload<V, V>(&Distance))
      .Static("Lerp", Overload<V, V, float>(&Lerp))
      .Static("MoveTowards", Overload<V, V, float>(&MoveTowards));
}

// Takes an lvalue because it is given the result of a chain, which is a reference. The channel
// type follows from C, so one template serves both Color and Color32.
template <class C>
Class<C>& ReflectChannels(Class<C>& type) {
  return type.Field("r", &C::r).Field("g", &C::g).Field("b", &C::b).Field("a", &C::a);
}

void RegisterVectors() {
  ReflectVector(Register<Vector2>("engine.Vector2"))
      .Constructor<float, float>()
      .Method("ToString", [](const Vector2& v) { return fmt::format("({}, {})", v.x, v.y); });
  // Defaults fills parameters from the end, so {0} stands for z: Vector3(1, 2) gives (1, 2, 0). It
  // must directly follow Constructor, or it would apply to another member or fail.
  ReflectVector(Register<Vector3>("engine.Vector3"))
      .Field("z", &Vector3::z)
      .Constructor<float, float, float>()
      .Defaults({0})
      .StaticProperty("right", &Vector3::Right)
      .StaticProperty("up", &Vector3::Up)
      .StaticProperty("forward", &Vector3::Forward)
      .Static("Cross", &Cross)
      .Static("Angle", Overload<Vector3, Vector3>(&Angle))
      .Static("SignedAngle", &SignedAngle)
      .Static("Project", &Project)
      .Static("Slerp", Overload<Vector3, Vector3, float>(&Slerp))
      .Method("ToString", [](const Vector3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); });
  ReflectArithmetic(Register<Vector4>("engine.Vector4"))
      .Field("x", &Vector4::x)
      .Field("y", &Vector4::y)
      .Field("z", &Vector4::z)
      .Field("w", &Vector4::w)
      .Constructor<float, float, float, float>();
  Register<Vector2Int>("engine.Vector2Int")
      .Field("x", &Vector2Int::x)
      .Field("y", &Vector2Int::y)
      .Constructor<int32_t, int32_t>()
      .Method("Equals", &Vector2Int::operator==);
  // Euler takes either one vector or three numbers. The default of LookRotation belongs to its
  // last parameter and is written as a list, the form in which a Value can hold a vector's three
  // numbers. The two "operator*" forms combine two rotations and rotate a vector.
  Register<Quaternion>("engine.Quaternion")
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Constructor<float, float, float, float>()
      .Property("eulerAngles", &Quaternion::EulerAngles)
      .Method("Inverse", &Quaternion::Inverse)
      .Method("Equals", &Quaternion::operator==)
      .StaticProperty("identity", &Quaternion::Identity)
      .Static("Euler", &Quaternion::Euler)
      .Static("Euler",
              [](float x, float y, float z) {
                // Packs the three angles into the vector that the C++ function takes, so both
                // forms give the same rotation.
                return Quaternion::Euler({x, y, z});
              })
      .Static("AngleAxis", &Quaternion::AngleAxis)
      .Static("LookRotation", &Quaternion::LookRotation)
      .Defaults({Value::List({0, 1, 0})})
      .Static("FromToRotation", &Quaternion::FromToRotation)
      .Static("Angle", Overload<const Quaternion&, const Quaternion&>(&Angle))
      .Static("Slerp", Overload<const Quaternion&, const Quaternion&, float>(&Slerp))
      .Static("RotateTowards", Overload<const Quaternion&, const Quaternion&, float>(&RotateTowards))
      .Static("operator*", [](Quaternion a, Quaternion b) { return a * b; })
      .Static("operator*", [](Quaternion a, Vector3 b) { return a * b; });
  Register<Matrix4>("engine.Matrix4")
      .Static("TRS", &Matrix4::TRS)
      .Static("operator*", [](const Matrix4& a, const Matrix4& b) { return a * b; })
      .Property("inverse", &Matrix4::Inverse)
      .Method("MultiplyPoint", &Matrix4::MultiplyPoint)
      .Method("MultiplyVector", &Matrix4::MultiplyVector);
}

/// "#rrggbb" or "#rrggbbaa".
Color32 ParseColor(std::string_view text) {
  // With "#ff8000", the six digits give 0xff8000; the shift and the added alpha make 0xff8000ff,
  // and the channels come out as 255, 128, 0 and 255.
  uint32_t bits = 0;
  const bool shaped = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
  // `shaped` is tested first, so an empty text never gets to `begin() + 1`. from_chars stops at
  // the first character that is no hex digit, so comparing its end with the text's end rejects
  // "#12345g". Eight digits at most always fit in 32 bits, so overflow cannot occur.
  if (!shaped || std::from_chars(text.begin() + 1, text.end(), bits, 16).ptr != text.end())
    Fail("\"{}\" is no colour: write #rrggbb or #rrggbbaa", text);
  // Six digits carry no alpha. Moving them up one byte puts red in the top byte, as in the
  // eight-digit form, and the low byte becomes 255, which is opaque.
  if (text.size() == 7) bits = bits << 8 | 0xff;
  // The cast keeps the low eight bits, which drops the channels above the wanted one.
  const auto channel = [bits](int shift) { return static_cast<uint8_t>(bits >> shift); };
  return {channel(24), channel(16), channel(8), channel(0)};
}

void RegisterColorsAndShapes() {
  // Alpha defaults to 1, so Color(1, 0, 0) is opaque red. Parse goes through Color32, so both
  // types accept the same texts. The last "operator*" multiplies two colours and stands beside the
  // two scaling forms from ReflectArithmetic.
  ReflectChannels(ReflectArithmetic(Register<Color>("engine.Color")))
      .Constructor<float, float, float, float>()
      .Defaults({1})
      .Static("Parse", [](std::string_view text) { return ParseColor(text).ToColor(); })
      .StaticProperty("white", &Color::White)
      .StaticProperty("black", &Color::Black)
      .StaticProperty("clear", &Color::Clear)
      .Static("Lerp", Overload<Color, Color, float>(&Lerp))
      .Static("operator*", [](Color a, Color b) { return a * b; });
  // Constructor and Defaults come first here, inside the argument, which also turns the temporary
  // into the lvalue that ReflectChannels takes. Alpha defaults to 255. This type skips
  // ReflectArithmetic, so it declares Equals itself.
  ReflectChannels(Register<Color32>("engine.Color32").Constructor<uint8_t, uint8_t, uint8_t, uint8_t>().Defaults({255}))
      .Static("Parse", &ParseColor)
      .Method("ToColor", &Color32::ToColor)
      .Method("Equals", &Color32::operator==);
  Register<Rect>("engine.Rect")
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Constructor<float, float, float, float>()
      .Property("min", &Rect::Min)
      .Property("max", &Rect::Max)
      .Property("size", &Rect::Size)
      .Property("center", &Rect::Center)
      .Method("Contains", &Rect::Contains)
      .Method("Overlaps", &Rect::Overlaps)
      .Method("Equals", &Rect::operator==);
  Register<Bounds>("engine.Bounds")
      .Field("center", &Bounds::center)
      .Field("extents", &Bounds::extents)
      .Constructor([](Vector3 center, Vector3 size) {
        // Scripts pass the full size, but the struct keeps half of it: size (2, 4, 6) is stored as
        // extents (1, 2, 3). The `extents` field itself is read and written in halves.
        return Bounds{center, size / 2};
      })
      .Property("min", &Bounds::Min)
      .Property("max", &Bounds::Max)
      .Property("size", &Bounds::Size)
      .Method("Contains", &Bounds::Contains)
      .Method("Intersects", &Bounds::Intersects)
      .Method("Encapsulate", &Bounds::Encapsulate);
  Register<Ray>("engine.Ray")
      .Field("origin", &Ray::origin)
      .Field("direction", &Ray::direction)
      .Constructor([](Vector3 origin, Vector3 direction) {
        // The constructor brings the direction to unit length, so (0, 0, 5) is stored as (0, 0,
        // 1). Assigning the `direction` field stores the vector as given.
        return Ray{origin, direction.Normalized()};
      })
      .Method("GetPoint", &Ray::GetPoint);
}

}  // namespace

// Has to run before any other class with Object as its base is registered; AddClass fails while
// the base's slot is empty.
void RegisterBaseTypes() {
  RegisterObjects();
  RegisterServices();
  RegisterVectors();
  RegisterColorsAndShapes();
}

}  // namespace engine
