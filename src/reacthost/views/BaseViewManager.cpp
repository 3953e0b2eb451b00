/*
 * Applies the props, layout and commands that JavaScript sends to a native view. Reflect marks
 * setter methods as props in the class registry, and GetPropSetters collects them once into a
 * table by prop name. UpdateProperties then looks up each key, PropValue checks or fills in the
 * value, and SetProp converts it and calls the setter through its thunk. The setters work on
 * components of the view's scene object and add those that are absent, so props can arrive in
 * different orders. Shadow, outline and border props share one effect or one material, which they
 * read and change in part.
 */
#include "reacthost/views/BaseViewManager.h"

#include <fmt/format.h>

#include <cmath>
#include <typeinfo>

#include "engine/base/Error.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/reflect/Box.h"
#include "engine/reflect/Class.h"
#include "engine/reflect/Convert.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"
#include "reacthost/runtime/HostCallback.h"
#include "reacthost/runtime/PageServices.h"
#include "reacthost/runtime/ZevHost.h"
#include "reacthost/views/BaseView.h"
#include "reacthost/views/FlexLayoutHelper.h"
#include "reacthost/views/HostUtils.h"
#include "reacthost/views/IPointerEvent.h"
#include "reacthost/views/ShadowNode.h"

namespace reacthost {
namespace {

using engine::Value;

// The shadow or outline effect itself, not a subclass of it.
template <class Effect>
Effect& EffectOf(engine::SceneObject& object, bool& added) {
  // Outline derives from Shadow, so this list can hold both kinds. The exact type test keeps
  // shadowColor from recolouring an outline that happens to come first.
  for (const engine::Handle<engine::Shadow>& effect : object.GetComponents<engine::Shadow>()) {
    engine::Shadow& found = *effect;
    if (typeid(found) == typeid(Effect)) return static_cast<Effect&>(found);
  }
  // Set only when the effect is new, so that a caller can give it starting values without
  // overwriting those of an earlier prop.
  added = true;
  return object.AddComponent<Effect>();
}

// Colour, opacity and offset can each be the first prop to arrive, so each of the three helpers
// creates the effect when it is absent.
template <class Effect>
void SetEffectColor(engine::SceneObject& object, int64_t color) {
  bool added = false;
  Effect& effect = EffectOf<Effect>(object, added);
  // A new effect starts with no displacement; without this the engine's own initial distance would
  // show until an offset prop sets one.
  if (added) effect.effectDistance = {0, 0};
  effect.effectColor = HostUtils::GetColor(color);
}

template <class Effect>
void SetEffectOpacity(engine::SceneObject& object, float opacity) {
  bool added = false;
  Effect& effect = EffectOf<Effect>(object, added);
  if (added) effect.effectDistance = {0, 0};
  // Changes the alpha alone and keeps red, green and blue. SetEffectColor replaces the whole
  // colour, alpha included, so whichever of the two props is applied later decides the alpha.
  effect.effectColor.a = opacity;
}

template <class Effect>
void SetEffectOffset(engine::SceneObject& object, const engine::ValueMap& offset, float heightSign) {
  // Both sizes are looked up before the effect is touched: an incomplete offset neither adds an
  // effect nor changes the present one.
  const Value* width = offset.Find("width");
  const Value* height = offset.Find("height");
  if (!width || !height) {
    ZevHost::LogIfAny("Missing width or height, return");
    return;
  }
  bool added = false;
  // The distance is overwritten at once, so a new effect needs no zeroing here. The sign differs
  // by effect: a height of 4 gives a shadow a y of -4 and an outline a y of 4.
  EffectOf<Effect>(object, added).effectDistance = {width->AsFloat(), heightSign * height->AsFloat()};
}

// One component of a vector property of the border material, or all four when `component` is -1.
void SetBorderVector(BaseView& view, const char* property, int component, float value) {
  // Four sides or corners share one vector, so the current one is read, changed and written back.
  // With radii (4, 4, 4, 4), component 1 and value 8 give (4, 8, 4, 4), while component -1 gives
  // (8, 8, 8, 8) and drops what single corners had set.
  engine::Material& material = BaseViewManager::AddImageBorder(view);
  engine::Vector4 vector = material.GetVector(property);
  if (component < 0) {
    vector = {value, value, value, value};
  } else {
    (component == 0 ? vector.x : component == 1 ? vector.y : component == 2 ? vector.z : vector.w) = value;
  }
  material.SetVector(property, vector);
  // Compared as text through string_view, since two plain character pointers would be compared by
  // address.
  if (property == std::string_view(BaseViewManager::sBorderRadius) && component == 3) {
    engine::Log::Info(fmt::format("setBorderBottomEndRadius({}, {}, {}, {})", vector.x, vector.y, vector.z, vector.w));
  }
}

// Writes one colour to each listed property, which lets "borderColor" set four sides and the
// others one side with the same code.
void SetBorderColors(BaseView& view, std::initializer_list<const char*> properties, int64_t color) {
  engine::Material& material = BaseViewManager::AddImageBorder(view);
  for (const char* property : properties) material.SetColor(property, HostUtils::GetColor(color));
}

// A manager's border setters, declared from one table: which vector or colours, which component.
struct BorderVectorProp {
  // The prop name as JavaScript sends it.
  const char* name;
  // The material vector that holds the value; several props share one.
  const char* property;
  // 0 to 3 for x, y, z and w, or -1 for the whole vector.
  int component;
};
// The component order differs between the two vectors: radii are top start, top end, bottom start,
// bottom end, while widths are start, end, top, bottom. Left is the same component as start and
// right the same as end, so of borderLeftWidth and borderStartWidth the one applied later wins.
constexpr BorderVectorProp kBorderVectorProps[] = {
    {"borderRadius", BaseViewManager::sBorderRadius, -1},
    {"borderTopStartRadius", BaseViewManager::sBorderRadius, 0},
    {"borderTopEndRadius", BaseViewManager::sBorderRadius, 1},
    {"borderBottomStartRadius", BaseViewManager::sBorderRadius, 2},
    {"borderBottomEndRadius", BaseViewManager::sBorderRadius, 3},
    {"borderTopLeftRadius", BaseViewManager::sBorderRadius, 0},
    {"borderTopRightRadius", BaseViewManager::sBorderRadius, 1},
    {"borderBottomLeftRadius", BaseViewManager::sBorderRadius, 2},
    {"borderBottomRightRadius", BaseViewManager::sBorderRadius, 3},
    {"borderWidth", BaseViewManager::sBorderWidth, -1},
    {"borderStartWidth", BaseViewManager::sBorderWidth, 0},
    {"borderEndWidth", BaseViewManager::sBorderWidth, 1},
    {"borderTopWidth", BaseViewManager::sBorderWidth, 2},
    {"borderBottomWidth", BaseViewManager::sBorderWidth, 3},
    {"borderLeftWidth", BaseViewManager::sBorderWidth, 0},
    {"borderRightWidth", BaseViewManager::sBorderWidth, 1},
};

// The colour counterpart of BorderVectorProp: each side has a material property of its own, so no
// component is needed.
struct BorderColorProp {
  const char* name;
  // The backing array lives as long as the table entry, which is static. Reflect relies on this
  // when it keeps a pointer to the list.
  std::initializer_list<const char*> properties;
};
const BorderColorProp kBorderColorProps[] = {
    {"borderColor",
     {BaseViewManager::sBorderStartColor, BaseViewManager::sBorderEndColor, BaseViewManager::sBorderTopColor,
      BaseViewManager::sBorderBottomColor}},
    {"borderStartColor", {BaseViewManager::sBorderStartColor}},
    {"borderEndColor", {BaseViewManager::sBorderEndColor}},
    {"borderTopColor", {BaseViewManager::sBorderTopColor}},
    {"borderBottomColor", {BaseViewManager::sBorderBottomColor}},
    {"borderLeftColor", {BaseViewManager::sBorderStartColor}},
    {"borderRightColor", {BaseViewManager::sBorderEndColor}},
};

/// The view's graphic: the object's UI image, else its raw image; null when it has neither.
engine::Graphic* GraphicOf(engine::SceneObject& object) {
  // The image is tried first, and getOrAddImage and the setters all go through here, so on an
  // object with both kinds they agree on which one they change.
  if (engine::Image* image = object.GetComponent<engine::Image>().Get()) return image;
  return object.GetComponent<engine::RawImage>().Get();
}

/// The view's scene object, or none when it is gone (destroyed with a parent the game took away).
engine::SceneObject* PanelOf(BaseView& view) {
  // GetGameObject reports a missing object by throwing. Turning that into null lets the material
  // setters return quietly; an exception would make UpdateProperties stop and skip the props that
  // follow.
  try {
    return &view.GetGameObject();
  } catch (const engine::Error&) {
    ZevHost::LogIfAny("panel is null setMaterial failed, return");
    return nullptr;
  }
}

// Rounds by the current floating-point mode, by default half to even: 2.5 gives 2 and 3.5 gives 4.
int64_t RoundToInt64(double number) {
  const double rounded = std::nearbyint(number);
  // The bounds are -2^63, which fits, and 2^63, which does not. The test is written as a negated
  // range so that NaN, for which both comparisons are false, fails too; casting such a number
  // would be undefined behaviour.
  if (!(rounded >= -9.2233720368547758e18 && rounded < 9.2233720368547758e18)) {
    engine::Fail("{} does not fit a 64-bit integer", number);
  }
  return static_cast<int64_t>(rounded);
}

// What null gives a setter of this type when its prop declares no default.
Value EmptyOf(const engine::Type& type) {
  // The results need not have the exact width of the setter's type, since SetProp still converts
  // them. Kinds without a case here stay null.
  switch (type.kind) {
    case engine::TypeKind::Bool:
      return false;
    case engine::TypeKind::Integer:
      return 0;
    case engine::TypeKind::Float:
      return 0.0f;
    case engine::TypeKind::Double:
      return 0.0;
    case engine::TypeKind::Text:
      return "";
    case engine::TypeKind::List:
      return Value::List();
    case engine::TypeKind::Map:
      return Value::Map();
    default:
      return {};
  }
}

// The value that JavaScript sent, made ready for the registry to convert to the setter's type (see UpdateProperties).
Value PropValue(const engine::Type& type, const Value& value, const ReactProp& prop) {
  using Kind = Value::Kind;
  // Null is settled before the type checks below, which would reject it. The prop's declared
  // default goes before the empty value, so null for "opacity" gives 1 and not 0.
  if (value.IsNull()) return prop.defaultValue.IsNull() ? EmptyOf(type) : prop.defaultValue;
  // Passes the value through unchanged when its kind matches and throws otherwise;
  // UpdateProperties logs the message with the prop's key.
  const auto wanted = [&](bool matches, const char* what) {
    if (!matches) engine::Fail("{} is wanted, not {}", what, value.KindName());
    return value;
  };
  switch (type.kind) {
    case engine::TypeKind::Bool:
      return wanted(value.IsBool(), "a boolean");
    case engine::TypeKind::Integer:
      // A 32-bit setter takes no conversion at all: 1.0 or "1" fails here, while a 64-bit setter
      // accepts both.
      if (type.size == 4) return wanted(value.GetKind() == Kind::Int32, "a 32-bit integer");
      // Returned before the path through double, which cannot hold each integer above 2^53
      // exactly.
      if (value.IsInteger()) return value;
      if (value.IsNumber()) return RoundToInt64(value.AsDouble());
      if (value.IsText()) {
        // Text is parsed as a double and then rounded, so "3.5" gives 4. Text that does not parse
        // falls through to the failure below.
        if (std::optional<double> number = engine::ParseDouble(value.AsText())) return RoundToInt64(*number);
      }
      engine::Fail("an integer is wanted, not {}", value.ToString());
    case engine::TypeKind::Float:
      // Takes integers as well as floating-point numbers, so both 1 and 1.0 suit a float setter.
      if (value.IsNumber()) return value.AsFloat();
      if (value.IsText()) {
        if (std::optional<float> number = engine::ParseFloat(value.AsText())) return *number;
      }
      engine::Fail("a number is wanted, not {}", value.ToString());
    case engine::TypeKind::Double:
      // Stricter than the float case: an integer such as 5 is refused.
      return wanted(value.GetKind() == Kind::Double, "a 64-bit float");
    case engine::TypeKind::Text:
      return wanted(value.IsText(), "a string");
    case engine::TypeKind::List:
      return wanted(value.IsList(), "a list");
    case engine::TypeKind::Map:
      return wanted(value.IsMap(), "a map");
    default:
      return value;
  }
}

}  // namespace

// Declares the base props. Virtual setters are declared by member pointer, which dispatches at the
// call, so a widget that overrides setBackgroundColor gets the prop without declaring it again.
void BaseViewManager::Reflect(engine::Class<BaseViewManager>& type) {
  using M = BaseViewManager;
  type.NotConstructible();
  DeclareProp(type, "material", &M::setMaterial);
  DeclareProp(type, "materialInspector", &M::setMaterialInspector);
  DeclareProp(type, "script", &M::setScript);
  DeclareProp(type, "backgroundImage", &M::setBackgroundImage);
  DeclareProp(type, "backgroundColor", &M::setBackgroundColor);
  DeclareProp(type, "raycastTarget", &M::setRaycastTarget);
  // The default matters when JavaScript clears the prop: null turns the object on, where the empty
  // boolean would turn it off.
  DeclareProp(type, "active", &M::setActive, true);
  DeclareProp(type, "name", &M::SetName);
  DeclareProp(type, "opacity", &M::setOpacity, 1.0f);
  DeclareProp(type, "shadowColor", &M::setShadowColor);
  DeclareProp(type, "outlineColor", &M::setOutlineColor);
  DeclareProp(type, "shadowOffset", &M::setShadowOffset);
  DeclareProp(type, "outlineOffset", &M::setOutlineOffset);
  DeclareProp(type, "shadowOpacity", &M::setShadowOpacity, 1.0f);
  DeclareProp(type, "outlineOpacity", &M::setOutlineOpacity, 1.0f);
  DeclareProp(type, "zIndex", &M::setZIndex);
  DeclareProp(type, "transform", &M::setTransform);
  DeclareProp(type, "touchable", &M::setTouchable);
  // Null must restore "visible" explicitly, because the setter ignores an empty string and would
  // leave the clipping as it was.
  DeclareProp(type, "overflowMask", &M::setOverflowMask, "visible");
  DeclareProp(type, "overflow", &M::setOverflow, "visible");
  for (const BorderVectorProp& border : kBorderVectorProps) {
    // The table entry is captured by value; the setter needs nothing from the manager, so one
    // lambda serves each border vector prop.
    DeclareProp(type, border.name, [border](M&, BaseView& view, float value) {
      SetBorderVector(view, border.property, border.component, value);
    });
  }
  for (const BorderColorProp& border : kBorderColorProps) {
    // Captures a pointer into the static table, which outlives the registered method.
    DeclareProp(type, border.name, [properties = &border.properties](M&, BaseView& view, int64_t color) {
      SetBorderColors(view, *properties, color);
    });
  }
}

BaseViewManager::BaseViewManager() {
  // The handler checks its own arguments, as commands have no declared signature. A throw here
  // ends in the catch of ReceiveCommand.
  DeclareCommand("getLayout", [this](BaseView& view, const engine::ValueList& args, engine::Ref<Promise> promise) {
    if (!args.empty() || !promise) engine::Fail("getLayout takes a promise and nothing else");
    getLayout(view, std::move(promise));
  });
}

const PropSetters& BaseViewManager::GetPropSetters() const {
  // The table is built on the first call and then reused, so props declared after that call are
  // not seen.
  if (propSetters) return *propSetters;
  // The lookup is by this manager's class, so each widget's manager has a table with its own props
  // and those of its bases.
  const engine::ClassInfo* type = engine::ClassOf(*this);
  if (!type) engine::Fail("the view manager {} is not registered", GetName());
  PropSetters found;
  // The class's own declarations first, so that one which hides a base's comes before it.
  for (auto level = type->lineage.rbegin(); level != type->lineage.rend(); ++level) {
    for (const auto& method : (*level)->ownMethods) {
      // The key is the text in the mark, not the method's name. Registered methods without the
      // mark are passed over.
      const Value* name = method->attributes.IsMap() ? method->attributes.Find("ReactProp") : nullptr;
      if (!name || method->isStatic) continue;
      const auto parameters = method->signature->parameters;
      if (parameters.size() != 2) engine::Fail("ReactProp method must have 2 parameter");
      // SetProp calls the thunk without further checks, so the view parameter and a value passed
      // in must be established here.
      if (parameters[0].type != &engine::TypeOf<BaseView>() || parameters[1].passing != engine::Parameter::In)
        engine::Fail("{}.{} must take the view and a value", (*level)->name, method->name);
      // Absent when the prop was declared without a default; the null stored instead sends
      // PropValue to the empty value of the type.
      const Value* fallback = method->attributes.Find("ReactPropDefault");
      // Keeps an entry that is already there. As the most derived class is visited first, its
      // declaration and default win over its base's.
      const auto [entry, added] = found.try_emplace(
          name->AsText(),
          PropSetter{{name->AsText(), fallback ? *fallback : Value()}, parameters[1].type, method.get()});
      const engine::MethodInfo& other = *entry->second.method;
      // A repeated name is accepted only as a redeclaration: another class, the same method name
      // and the same value type. Declaring "opacity" again in a widget with a float hides the
      // base's, while declaring it with a string is reported as a duplicate.
      const bool hidden = other.owner != *level && other.name == method->name &&
                          other.signature->parameters[1].type == parameters[1].type;
      if (!added && !hidden) engine::Fail("the prop \"{}\" is declared twice", name->AsText());
    }
  }
  // Stored only after the whole walk has succeeded, so a failed build leaves no partial table and
  // the next call tries again.
  return *(propSetters = std::move(found));
}

void BaseViewManager::SetProp(const PropSetter& setter, BaseView& view, const Value& value) {
  // Two steps: PropValue decides whether the value is acceptable and fills in null, then Assign
  // converts it to the setter's exact type. A failure in either throws before the setter runs.
  const Value prepared = PropValue(*setter.type, value, setter.declaration);
  // Owns the converted value and so has to outlive the thunk call below.
  engine::CallStorage storage;
  void* converted = storage.Make(*setter.type);
  engine::Assign(*setter.type, converted, prepared);
  // MethodInfo::Call would check the view against its registered class, and views are not registered: the method
  // belongs to this manager's class and takes a BaseView (GetPropSetters checked both), so its thunk is called as is.
  engine::Object* target = &view;
  // The array holds the address of each argument. The view is passed as a pointer, so its slot is
  // the address of that pointer and not of the view.
  void* const arguments[] = {&target, converted};
  setter.method->thunk(static_cast<engine::Object*>(this), arguments, nullptr);
}

// A later declaration replaces an earlier one of the same name. Base constructors run first, so a
// widget can put its own command in place of "getLayout".
void BaseViewManager::DeclareCommand(std::string name, Command command) {
  commandSetters[std::move(name)] = std::move(command);
}

const engine::ValueMap& BaseViewManager::GetFlexProps() const { return FlexLayoutHelper::FlexProps(); }

// The public entry; a widget that needs another node type overrides CreateShadowNodeInstance
// instead.
std::shared_ptr<ReactSimpleShadowNode> BaseViewManager::CreateShadowNode(int32_t tag) {
  return CreateShadowNodeInstance(tag);
}

std::shared_ptr<ReactSimpleShadowNode> BaseViewManager::CreateShadowNodeInstance(int32_t tag) {
  return std::make_shared<ReactViewLikeShadowNode>(tag);
}

void BaseViewManager::UpdateProperties(BaseView& view, const Value& props) {
  if (!props.IsMap()) return;
  // Fetched outside the try below, so a mistake in the declarations, such as a prop declared
  // twice, reaches the caller and is not logged as a failure of one prop.
  const PropSetters& setters = GetPropSetters();
  for (const auto& [key, value] : props.AsMap()) {
    const auto found = setters.find(key);
    if (found == setters.end()) {
      ZevHost::LogIfAny(fmt::format("UpdateProperties not support key: {}", key));
      continue;
    }
    // Props applied before a failing one stay in effect; nothing is rolled back.
    try {
      SetProp(found->second, view, value);
    } catch (const std::exception& error) {
      ZevHost::LogIfAny(fmt::format("UpdateProperties error: {} {}", key, error.what()));
      return;
    }
  }
}

// The frame is placed first. Then the border material is told its size as well: a 200 by 50 frame
// gives _width 200 and _height 50. The test for the radius property leaves other materials alone.
void BaseViewManager::UpdateLayout(BaseView& view, int32_t x, int32_t y, int32_t width, int32_t height) {
  view.SetLayout(x, y, width, height);
  engine::Graphic* graphic = GraphicOf(view.GetGameObject());
  if (graphic && graphic->GetMaterial() && graphic->GetMaterial()->HasProperty(sBorderRadius)) {
    graphic->GetMaterial()->SetFloat("_width", static_cast<float>(width));
    graphic->GetMaterial()->SetFloat("_height", static_cast<float>(height));
  }
}

void BaseViewManager::ReceiveCommand(BaseView& view, const std::string& command, const engine::ValueList& args,
                                     engine::Ref<Promise> promise) {
  try {
    // An unknown name throws, so it takes the same reporting path as a command that fails.
    const auto found = commandSetters.find(command);
    if (found == commandSetters.end()) engine::Fail("there is no command \"{}\"", command);
    found->second(view, args, std::move(promise));
  } catch (const std::exception& error) {
    // The text for the reporter and the warning names just the command; the cause is added for
    // ZevHost::LogIfAny alone.
    const std::string report = fmt::format("View commnad: {} exe error!", command);
    ZevHost::LogIfAny(fmt::format("{} {}", report, error.what()));
    InfoAndErrorReporter::Current().RhLog(report);
    engine::Log::Warning(fmt::format("ReactHost: {}", report));
  }
}

void BaseViewManager::OnEvent(BaseView& view, const std::string& eventName, engine::Vector2 position) {
  // The host is looked up when the event fires, not when the handler is made; without one the
  // event is dropped.
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  const Value payload = Value::Map();
  payload.Set("pageX", position.x);
  payload.Set("pageY", position.y);
  host->CallJSFunction("RCTEventEmitter", "receiveEvent", {view.GetId(), eventName, payload});
}

// The name is kept as a bare pointer, so it must outlive the handler. The event name constants of
// this class do.
engine::Action<engine::Vector2> BaseViewManager::PressHandler(BaseView& view, const char* eventName) {
  const engine::Handle<BaseView> target(&view);
  return engine::Action<engine::Vector2>([target, eventName](engine::Vector2 position) {
    if (target) OnEvent(*target, eventName, position);
  });
}

engine::Graphic& BaseViewManager::getOrAddImage(engine::SceneObject& object) {
  if (engine::Graphic* graphic = GraphicOf(object)) return *graphic;
  engine::Image& image = object.AddComponent<engine::Image>();
  // The image may be added merely to carry a border or a material, so it must not paint over the
  // view or catch touches meant for something else. backgroundColor and raycastTarget change these
  // values later.
  image.SetColor({0, 0, 0, 0});
  image.raycastTarget = false;
  return image;
}

engine::Material& BaseViewManager::AddImageBorder(BaseView& view) {
  engine::Graphic& graphic = getOrAddImage(view.GetGameObject());
  // Recognises a border material by its radius property, so later border props reuse the one that
  // the first prop made and keep its values.
  if (!graphic.GetMaterial() || !graphic.GetMaterial()->HasProperty(sBorderRadius)) {
    ZevHost* host = ZevHost::Current();
    const engine::Ref<engine::Material> border = host ? host->LoadMaterial("borderMaterial") : nullptr;
    if (border) {
      // Each graphic gets its own copy, since the border setters write this view's radii, widths
      // and colours into it.
      graphic.SetMaterial(border->Clone());
    } else {
      engine::Log::Error("没有找到材质borderMaterial.mat");
    }
  }
  // Callers take a reference, so there has to be a material even when the border one could not be
  // loaded. The default is copied too, because they write to it.
  if (!graphic.GetMaterial()) graphic.SetMaterial(engine::Graphic::DefaultMaterial().Clone());
  graphic.SetMaterialDirty();
  return *graphic.GetMaterial();
}

// Replaces whatever material the graphic had, a border material included. The loaded material is
// set as it is, not copied, and without a host the graphic's material is set to null.
void BaseViewManager::setMaterial(BaseView& view, const std::string& name) {
  engine::SceneObject* object = PanelOf(view);
  if (!object) return;
  ZevHost* host = ZevHost::Current();
  getOrAddImage(*object).SetMaterial(host ? host->LoadMaterial(name) : nullptr);
}

void BaseViewManager::setMaterialInspector(BaseView& view, const engine::ValueMap& properties) {
  engine::SceneObject* object = PanelOf(view);
  if (!object) return;
  engine::Graphic* graphic = GraphicOf(*object);
  const Value* name = properties.Find("name");
  // Unlike the other material setters, this one adds no image: without a graphic or a "name" it
  // does nothing.
  if (!graphic || !name) return;
  const std::string& materialName = name->AsText();
  const Value* only = properties.Find("only");
  if (!only) engine::Fail("materialInspector needs \"only\"");
  // A matching name keeps the present material. With "only" true, {"name": "glow", "_power": 2}
  // copies glow and sets _power to 2; sending it again with _power 3 changes the same copy.
  if (!graphic->GetMaterial() || graphic->GetMaterial()->name != materialName) {
    ZevHost* host = ZevHost::Current();
    engine::Ref<engine::Material> material = host ? host->LoadMaterial(materialName) : nullptr;
    // Only the private copy takes the name it was asked by: the shared material belongs to the page's bundle.
    if (material && only->AsBool()) {
      material = material->Clone();
      // Gives the copy the name that the test above compares, so the next update finds it and does
      // not load and copy again.
      material->name = materialName;
    }
    graphic->SetMaterial(material);
  }
  // Still null when the load gave nothing; there is then nowhere to write the numbers.
  if (!graphic->GetMaterial()) return;
  for (const auto& [key, value] : properties) {
    if (key == "name" || key == "only") continue;
    // Each remaining key is taken as the name of a float property of the material.
    graphic->GetMaterial()->SetFloat(key, value.AsFloat());
  }
  graphic->SetMaterialDirty();
}

// "classPath" names the component to add or update; it is taken out so that the entries passed on
// are just that component's own.
void BaseViewManager::setScript(BaseView& view, const engine::ValueMap& script) {
  const Value* classPath = script.Find("classPath");
  if (!classPath) engine::Fail("script needs \"classPath\"");
  engine::ValueMap rest = script;
  rest.erase("classPath");
  HostUtils::AddOrUpdateComponentScript(view.GetGameObject(), classPath->AsText(), rest);
}

void BaseViewManager::setBackgroundImage(BaseView& view, const std::string& uri) {
  engine::Graphic& graphic = getOrAddImage(view.GetGameObject());
  // getOrAddImage returns one of these two kinds, so exactly one handle is set. Handles are used
  // because the texture may arrive after the view is destroyed; both then test false and the
  // texture is dropped.
  const engine::Handle<engine::Image> target = dynamic_cast<engine::Image*>(&graphic);
  const engine::Handle<engine::RawImage> raw = dynamic_cast<engine::RawImage*>(&graphic);
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  host->LoadTexture(uri, [target, raw](engine::Ref<engine::Texture> texture) {
    if (target) {
      // The image may still be the clear one from getOrAddImage, whose colour would leave the
      // sprite invisible. White replaces a background colour set before the texture arrived; a raw
      // image keeps its colour.
      target->SetColor(engine::Color::White());
      target->SetSprite(texture ? engine::Sprite::Create(*texture) : nullptr);
    } else if (raw) {
      raw->SetTexture(texture);
    }
  });
}

void BaseViewManager::setBackgroundColor(BaseView& view, int64_t color) {
  getOrAddImage(view.GetGameObject()).SetColor(HostUtils::GetColor(color));
}

void BaseViewManager::setRaycastTarget(BaseView& view, bool on) {
  getOrAddImage(view.GetGameObject()).raycastTarget = on;
}

void BaseViewManager::setActive(BaseView& view, bool active) { view.GetGameObject().SetActive(active); }

void BaseViewManager::SetName(BaseView& view, const std::string& name) { view.GetGameObject().name = name; }

void BaseViewManager::setOpacity(BaseView& view, float opacity) {
  // The alpha goes to a canvas group and not to the graphic's colour, so opacity and
  // backgroundColor do not overwrite each other.
  view.GetGameObject().GetOrAddComponent<engine::CanvasGroup>().SetAlpha(opacity);
}

void BaseViewManager::setShadowColor(BaseView& view, int64_t color) {
  SetEffectColor<engine::Shadow>(view.GetGameObject(), color);
}
void BaseViewManager::setOutlineColor(BaseView& view, int64_t color) {
  SetEffectColor<engine::Outline>(view.GetGameObject(), color);
}
void BaseViewManager::setShadowOffset(BaseView& view, const engine::ValueMap& offset) {
  SetEffectOffset<engine::Shadow>(view.GetGameObject(), offset, -1);
}
void BaseViewManager::setOutlineOffset(BaseView& view, const engine::ValueMap& offset) {
  SetEffectOffset<engine::Outline>(view.GetGameObject(), offset, 1);
}
void BaseViewManager::setShadowOpacity(BaseView& view, float opacity) {
  SetEffectOpacity<engine::Shadow>(view.GetGameObject(), opacity);
}
void BaseViewManager::setOutlineOpacity(BaseView& view, float opacity) {
  SetEffectOpacity<engine::Outline>(view.GetGameObject(), opacity);
}

void BaseViewManager::setZIndex(BaseView&, float) {}

void BaseViewManager::setTransform(BaseView& view, const engine::ValueList& transform) {
  // An empty list, which is also what null becomes, gives no transform, and SetTransformInfo then
  // clears the one kept by the view.
  view.SetTransformInfo(TransformInfo::InitTransformInfoByJsList(transform));
}

void BaseViewManager::setTouchable(BaseView& view, const engine::ValueList& events) {
  IPointerEvent& pointer = view.GetGameObject().GetOrAddComponent<IPointerEvent>();
  for (const Value& event : events) {
    if (!event.IsText()) continue;
    const std::string& name = event.AsText();
    // Passes the class constant and not `name`: PressHandler keeps the pointer, and the text in
    // the list may be gone when the event fires.
    if (name == sPressInEventname) pointer.mPressIn = PressHandler(view, sPressInEventname);
    if (name == sPressUpEventname) pointer.mPressUp = PressHandler(view, sPressUpEventname);
    if (name == sLongPressEventname) pointer.mLongPress = PressHandler(view, sLongPressEventname);
    if (name == sDoubleClickEventname) pointer.mDoubleClick = PressHandler(view, sDoubleClickEventname);
    if (name == sPressEventname) pointer.mPress = PressHandler(view, sPressEventname);
  }
  // An image added by getOrAddImage takes no pointer hits until this is set, so the handlers above
  // would not be reached.
  getOrAddImage(view.GetGameObject()).raycastTarget = true;
}

void BaseViewManager::setOverflowMask(BaseView& view, const std::string& overflow) {
  engine::SceneObject& object = view.GetGameObject();
  // Clipping by the shape of a graphic, in contrast to setOverflow, which uses a rectangle and
  // needs no graphic.
  engine::Mask& mask = object.GetOrAddComponent<engine::Mask>();
  engine::Graphic* graphic = GraphicOf(object);
  if (!graphic) graphic = &object.AddComponent<engine::Image>();
  graphic->SetColor({0, 0, 0, 255});
  // Words other than these two leave the enabled state as it is.
  if (overflow == "hidden" || overflow == "visible") {
    mask.SetEnabled(overflow == "hidden");
    graphic->SetEnabled(overflow == "hidden");
  }
  // The graphic is there to define the mask's shape and is not itself drawn.
  mask.SetShowMaskGraphic(false);
}

void BaseViewManager::setOverflow(BaseView& view, const std::string& overflow) {
  // The component is added for "visible" too and then switched off, so going back and forth
  // toggles one component and does not add or remove any.
  engine::RectMask2D& clip = view.GetGameObject().GetOrAddComponent<engine::RectMask2D>();
  if (overflow == "hidden" || overflow == "visible") clip.SetEnabled(overflow == "hidden");
}

void BaseViewManager::getLayout(BaseView& view, engine::Ref<Promise> promise) {
  ZevHost* host = ZevHost::Current();
  if (!host) return;
  // A handle, because the view may be destroyed during the frame that passes before the callback
  // runs.
  const engine::Handle<engine::SceneObject> object(view.GetGameObject());
  // The rectangle is read one frame later, so layout changes applied in the meantime are included.
  // The result is a list in the order x, y, width, height.
  host->AfterOneFrame([object, promise] {
    if (!object) return;
    const engine::Rect rect = object->GetOrAddComponent<engine::RectTransform>().GetRect();
    promise->Resolve(Value::List({rect.x, rect.y, rect.width, rect.height}));
  });
}

}  // namespace reacthost
