#include "engine/lua/Marshal.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Math.h"
#include "engine/reflect/Registry.h"

namespace engine::lua {
namespace {

using detail::As;

bool IsNone(lua_State* thread, int index) {
  // The only light userdata that a script can hold is JSON's null.
  const int type = lua_type(thread, index);
  return type <= LUA_TNIL || type == LUA_TLIGHTUSERDATA;
}

[[noreturn]] void FailMismatch(lua_State* thread, int index, const Type& type) {
  Fail("expected {}, got {}", type.Name(), DescribeAt(thread, index));
}

bool HasMark(lua_State* thread, int index, const char* mark) {
  if (!lua_getmetatable(thread, index)) return false;
  luaL_getmetatable(thread, mark);
  const bool marked = lua_rawequal(thread, -1, -2);
  lua_pop(thread, 2);
  return marked;
}

const ClassInfo& NearestClass(Runtime& runtime, const Object& object) {
  const ClassInfo*& nearest = runtime.nearestClasses[typeid(object)];
  if (nearest) return *nearest;
  nearest = &ClassOf<Object>();
  for (const ClassInfo* info : Registry::Classes()) {
    if (info->IsObject() && info->lineage.size() > nearest->lineage.size() && info->IsInstance(object)) nearest = info;
  }
  return *nearest;
}

/// Pushes the objects that scripts do not see as proxies, and says whether this was one.
bool PushSpecialObject(lua_State* thread, Object& object) {
  if (const auto* table = dynamic_cast<LuaTable*>(&object)) {
    table->GetReference().Push(thread);
  } else if (const auto* function = dynamic_cast<LuaFunction*>(&object)) {
    function->GetReference().Push(thread);
  } else if (const auto* info = dynamic_cast<ClassInfo*>(&object)) {
    PushClass(thread, *info);
  } else if (auto* box = dynamic_cast<Box*>(&object)) {
    PushBox(thread, *box);
  } else {
    return false;
  }
  return true;
}

void PushStruct(lua_State* thread, const Type& type, const void* value) {
  const ClassInfo& info = type.GetClass();
  if (!type.construct || !type.assign) Fail("{} cannot be used as a value", info.name);
  auto* cell = new (lua_newuserdata(thread, sizeof(Cell) + type.size)) Cell{&Cell::kTag, &info, nullptr};
  type.construct(cell + 1);
  PushMetatable(thread, info);
  lua_setmetatable(thread, -2);
  type.assign(cell + 1, value);
}

bool IsContainer(const Type& type) {
  return type.kind == TypeKind::List || type.kind == TypeKind::Map || type.kind == TypeKind::Event;
}

class Reader {
 public:
  Reader(lua_State* thread, Object* owner) : thread_(thread), owner_(owner) {}

  void Read(int index, const Type& type, void* value) {
    const int luaType = lua_type(thread_, index);
    switch (type.kind) {
      case TypeKind::Void:
        return;
      case TypeKind::Bool:
        if (luaType != LUA_TBOOLEAN) break;
        As<bool>(value) = lua_toboolean(thread_, index);
        return;
      case TypeKind::Enum:
        if (luaType == LUA_TSTRING) return Assign(type, value, TextAt(thread_, index));
        [[fallthrough]];
      case TypeKind::Integer: {
        if (luaType != LUA_TNUMBER) break;
        int isWhole = 0;
        const lua_Integer number = lua_tointegerx(thread_, index, &isWhole);
        if (!isWhole) Fail("expected {}, got {}", type.Name(), lua_tonumber(thread_, index));
        return type.StoreInteger(value, number);
      }
      case TypeKind::Float:
        if (luaType != LUA_TNUMBER) break;
        As<float>(value) = static_cast<float>(lua_tonumber(thread_, index));
        return;
      case TypeKind::Double:
        if (luaType != LUA_TNUMBER) break;
        As<double>(value) = lua_tonumber(thread_, index);
        return;
      case TypeKind::Text:
        if (luaType != LUA_TSTRING) break;
        As<std::string>(value) = TextAt(thread_, index);
        return;
      case TypeKind::TextView:
        if (luaType != LUA_TSTRING) break;
        As<std::string_view>(value) = TextAt(thread_, index);
        return;
      case TypeKind::Any:
        As<Value>(value) = ReadAny(index);
        return;
      case TypeKind::Object:
      case TypeKind::Handle:
      case TypeKind::Ref:
        return ReadObject(index, type, value);
      case TypeKind::Callback:
        if (luaType != LUA_TFUNCTION && !IsNone(thread_, index)) break;
        As<CallbackBase>(value) =
            luaType == LUA_TFUNCTION ? ReadCallback(thread_, index, *type.signature, owner_) : CallbackBase();
        return;
      default:
        return ReadCompound(index, type, value);
    }
    FailMismatch(thread_, index, type);
  }

  Value ReadAny(int index) {
    switch (lua_type(thread_, index)) {
      case LUA_TBOOLEAN:
        return lua_toboolean(thread_, index) != 0;
      case LUA_TNUMBER:
        return lua_isinteger(thread_, index) ? Value::Integer(lua_tointeger(thread_, index))
                                             : Value(lua_tonumber(thread_, index));
      case LUA_TSTRING:
        return TextAt(thread_, index);
      case LUA_TFUNCTION:
        return New<LuaFunction>(thread_, index);
      case LUA_TTABLE:
        return ReadAnyTable(lua_absindex(thread_, index));
      default:
        break;
    }
    if (IsNone(thread_, index)) return {};
    Cell* cell = Cell::At(thread_, index);
    if (!cell) Fail("a {} cannot be handed to the host", luaL_typename(thread_, index));
    if (Box* box = cell->AsBox()) return ToValue(box->GetType(), box->Address());
    return cell->object ? Value(RefBase(cell->object)) : Value(Box::Make(*cell->info->type, cell->Self()));
  }

 private:
  /// Counts one level of nesting for as long as it lives.
  class Nesting {
   public:
    explicit Nesting(Reader& reader) : reader_(reader) {
      if (reader.depth_ >= Value::kMaxDepth) Fail("the table is nested too deeply, or contains itself");
      luaL_checkstack(reader.thread_, 8, nullptr);
      ++reader.depth_;
    }
    ~Nesting() { --reader_.depth_; }

   private:
    Reader& reader_;
  };

  Value ReadAnyTable(int table) {
    const Nesting nesting(*this);
    if (const ClassInfo* info = ClassAt(thread_, table)) return RefBase(info);
    if (IsSequence(thread_, table)) {
      ValueList list;
      ReadList(table, TypeOf<ValueList>(), &list);
      return list;
    }
    // Lua's own order of keys changes from run to run.
    std::vector<std::pair<std::string, Value>> members;
    for (lua_pushnil(thread_); lua_next(thread_, table); lua_pop(thread_, 1)) {
      if (!lua_isstring(thread_, -2)) Fail("a {} cannot be a key", luaL_typename(thread_, -2));
      members.emplace_back(ReadAny(-2).ToString(), ReadAny(-1));
    }
    std::ranges::sort(members, {}, [](const auto& member) -> const std::string& { return member.first; });
    ValueMap map;
    map.reserve(members.size());
    for (auto& [key, member] : members) map.TryAdd(std::move(key), std::move(member));
    return map;
  }

  void ReadObject(int index, const Type& type, void* value) {
    if (Cell* cell = Cell::At(thread_, index); cell && cell->info && cell->object)
      return type.StoreObject(value, cell->object);
    if (IsNone(thread_, index)) return type.StoreObject(value, nullptr);

    const ClassInfo& wanted = type.GetClass();
    const int luaType = lua_type(thread_, index);
    const ClassInfo* named = luaType == LUA_TTABLE ? ClassAt(thread_, index) : nullptr;
    if (luaType == LUA_TSTRING && &wanted == &ClassOf<ClassInfo>()) named = &Registry::Get(TextAt(thread_, index));
    if (named) return type.StoreObject(value, const_cast<ClassInfo*>(named));

    // The rest makes a new object, which only a Ref can keep alive.
    Ref<Object> made;
    if (type.kind == TypeKind::Ref && luaType == LUA_TFUNCTION && ClassOf<LuaFunction>().IsA(wanted)) {
      made = New<LuaFunction>(thread_, index);
    } else if (type.kind == TypeKind::Ref && luaType == LUA_TTABLE && ClassOf<LuaTable>().IsA(wanted)) {
      made = New<LuaTable>(thread_, index);
    } else if (type.kind == TypeKind::Ref && luaType == LUA_TTABLE && wanted.IsA(ClassOf<Record>())) {
      made = wanted.Create();
      ReadFields(lua_absindex(thread_, index), wanted, made.Get());
    } else {
      FailMismatch(thread_, index, type);
    }
    type.StoreObject(value, made.Get());
  }

  void ReadCompound(int index, const Type& type, void* value) {
    Cell* cell = Cell::At(thread_, index);
    if (Box* box = cell ? cell->AsBox() : nullptr) return Assign(type, value, Ref<Box>(box));
    if (type.kind == TypeKind::Nullable) {
      return IsNone(thread_, index) ? type.nullable->reset(value)
                                    : Read(index, *type.element, type.nullable->emplace(value));
    }
    if (type.kind == TypeKind::Struct && cell && !cell->object && cell->info->IsA(type.GetClass())) {
      return type.assign(value, cell->Self());
    }
    if (!lua_istable(thread_, index)) FailMismatch(thread_, index, type);

    const int table = lua_absindex(thread_, index);
    switch (type.kind) {
      case TypeKind::Struct:
        return ReadFields(table, type.GetClass(), value);
      case TypeKind::List:
        return ReadList(table, type, value);
      case TypeKind::Map:
        return ReadMap(table, type, value);
      default:
        FailMismatch(thread_, index, type);
    }
  }

  void ReadFields(int table, const ClassInfo& info, void* self) {
    const Nesting nesting(*this);
    for (lua_pushnil(thread_); lua_next(thread_, table); lua_pop(thread_, 1)) {
      const FieldInfo* field = lua_type(thread_, -2) == LUA_TSTRING ? info.FindField(TextAt(thread_, -2)) : nullptr;
      if (!field || field->isStatic || field->isPrivate)
        Fail("{} has no field {}", info.name, luaL_tolstring(thread_, -2, nullptr));
      CallStorage storage;
      void* value = storage.Make(*field->type);
      Read(-1, *field->type, value);
      field->Write(self, value);
    }
  }

  void ReadList(int table, const Type& type, void* list) {
    const Nesting nesting(*this);
    // The length of a sparse table may be huge, so the list grows only by the elements that are there.
    const size_t length = lua_rawlen(thread_, table);
    constexpr size_t kMostHoles = 1024;
    for (size_t i = 0, holes = 0; i < length; ++i) {
      holes += lua_rawgeti(thread_, table, static_cast<lua_Integer>(i + 1)) == LUA_TNIL;
      if (holes > kMostHoles) Fail("the table is too sparse to be a list");
      type.list->resize(list, i + 1);
      Read(-1, *type.element, type.list->at(list, i));
      lua_pop(thread_, 1);
    }
  }

  void ReadMap(int table, const Type& type, void* map) {
    if (&type == &TypeOf<ValueMap>() && !IsSequence(thread_, table))
      return type.assign(map, &ReadAnyTable(table).AsMap());
    const Nesting nesting(*this);
    for (lua_pushnil(thread_); lua_next(thread_, table); lua_pop(thread_, 1)) {
      CallStorage storage;
      void* key = storage.Make(*type.key);
      Read(-2, *type.key, key);
      Read(-1, *type.element, type.map->insert(map, key));
    }
  }

  lua_State* thread_;
  Object* owner_;
  int depth_ = 0;
};

}  // namespace

void NewCell(lua_State* thread, const ClassInfo* info, Object& object) {
  new (lua_newuserdata(thread, sizeof(Cell))) Cell{&Cell::kTag, info, &object};
  object.Retain();
}

int FinaliseCell(lua_State* thread) {
  Cell* cell = Cell::At(thread, 1);
  if (!cell) return 0;
  cell->tag = nullptr;
  cell->object ? cell->object->Release() : cell->info->type->destroy(cell->Self());
  return 0;
}

void PushObject(lua_State* thread, Object* object) {
  if (!object) return lua_pushnil(thread);
  Runtime& runtime = Runtime::Of(thread);
  lua_rawgeti(thread, LUA_REGISTRYINDEX, runtime.proxies);
  if (lua_rawgeti(thread, -1, object->InstanceId()) == LUA_TNIL) {
    lua_pop(thread, 1);
    // Allocating may run finalisers, and one of them may hold the last reference.
    const Ref<Object> alive = object;
    if (!PushSpecialObject(thread, *object)) {
      const ClassInfo* info = ClassOf(*object);
      if (!info) info = &NearestClass(runtime, *object);
      PushMetatable(thread, *info);
      NewCell(thread, info, *object);
      lua_insert(thread, -2);
      lua_setmetatable(thread, -2);
      lua_pushvalue(thread, -1);
      lua_rawseti(thread, -3, object->InstanceId());
    }
  }
  lua_replace(thread, -2);
}

void PushBox(lua_State* thread, Box& box) {
  const Type& type = box.GetType();
  if (!IsContainer(box.ContentType())) return Push(thread, type, box.Address());
  if (type.kind == TypeKind::Nullable && !type.nullable->get(box.Address())) return lua_pushnil(thread);
  PushContainerMetatable(thread, box.ContentType().kind);
  NewCell(thread, nullptr, box);
  lua_insert(thread, -2);
  lua_setmetatable(thread, -2);
}

void PushValue(lua_State* thread, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      return lua_pushnil(thread);
    case Value::Kind::Bool:
      return lua_pushboolean(thread, value.AsBool());
    case Value::Kind::Int32:
    case Value::Kind::Int64:
      return lua_pushinteger(thread, value.AsInt64());
    case Value::Kind::Float:
    case Value::Kind::Double:
      return lua_pushnumber(thread, value.AsDouble());
    case Value::Kind::Text:
      return PushText(thread, value.AsText());
    case Value::Kind::List:
      return Push(thread, TypeOf<std::shared_ptr<ValueList>>(), &value.SharedList());
    case Value::Kind::Map:
      return Push(thread, TypeOf<std::shared_ptr<ValueMap>>(), &value.SharedMap());
    case Value::Kind::Object:
      return PushObject(thread, value.AsObject().Get());
  }
}

void Push(lua_State* thread, const Type& type, const void* value) {
  switch (type.kind) {
    case TypeKind::Void:
      return lua_pushnil(thread);
    case TypeKind::Bool:
      return lua_pushboolean(thread, As<bool>(value));
    case TypeKind::Integer:
    case TypeKind::Enum:
      return lua_pushinteger(thread, type.LoadInteger(value));
    case TypeKind::Float:
      return lua_pushnumber(thread, As<float>(value));
    case TypeKind::Double:
      return lua_pushnumber(thread, As<double>(value));
    case TypeKind::Text:
      return PushText(thread, As<std::string>(value));
    case TypeKind::TextView:
      return PushText(thread, As<std::string_view>(value));
    case TypeKind::Any:
      return PushValue(thread, As<Value>(value));
    case TypeKind::Rest:
      return Push(thread, TypeOf<ValueList>(), &As<Rest>(value).values);
    case TypeKind::Struct:
      return PushStruct(thread, type, value);
    case TypeKind::Object:
    case TypeKind::Handle:
    case TypeKind::Ref:
      return PushObject(thread, type.LoadObject(value));
    case TypeKind::Callback:
      return PushCallback(thread, type, As<CallbackBase>(value));
    case TypeKind::Nullable:
      if (!IsContainer(*type.element)) {
        const void* held = type.nullable->get(const_cast<void*>(value));
        return held ? Push(thread, *type.element, held) : lua_pushnil(thread);
      }
      [[fallthrough]];
    default:
      return PushBox(thread, *Box::Make(type, value));
  }
}

void Read(lua_State* thread, int index, const Type& type, void* value, Object* owner) {
  Reader(thread, owner).Read(index, type, value);
}

Value ReadValue(lua_State* thread, int index) { return Reader(thread, nullptr).ReadAny(index); }

size_t StackArguments::Count() const {
  const int top = lua_gettop(thread_);
  return top >= first_ ? static_cast<size_t>(top - first_ + 1) : 0;
}

ArgumentShape StackArguments::At(size_t position) const {
  using Kind = ArgumentShape::Kind;
  const int index = IndexOf(position);
  switch (lua_type(thread_, index)) {
    case LUA_TBOOLEAN:
      return {.kind = Kind::Bool};
    case LUA_TNUMBER: {
      if (lua_isinteger(thread_, index)) {
        const lua_Integer number = lua_tointeger(thread_, index);
        return {.kind = Kind::Integer, .wide = number < INT32_MIN || number > INT32_MAX, .integer = number};
      }
      const std::optional<int64_t> whole = WholeNumber(lua_tonumber(thread_, index));
      return {.kind = Kind::Double, .whole = whole.has_value(), .integer = whole.value_or(0)};
    }
    case LUA_TSTRING:
      return {.kind = Kind::Text};
    case LUA_TFUNCTION:
      return {.kind = Kind::Function, .info = &ClassOf<LuaFunction>()};
    case LUA_TTABLE:
      if (const ClassInfo* info = ClassAt(thread_, index)) return {.kind = Kind::Class, .info = info};
      return {.kind = Kind::Table, .info = &ClassOf<LuaTable>()};
    default:
      break;
  }
  if (IsNone(thread_, index)) return {.kind = Kind::None};
  Cell* cell = Cell::At(thread_, index);
  if (!cell) return {.kind = Kind::Other};
  if (Box* box = cell->AsBox()) return {.kind = Kind::Boxed, .box = box};
  return {.kind = Kind::Instance, .info = cell->info, .object = cell->object};
}

bool StackArguments::IsSequence(size_t index) const { return lua::IsSequence(thread_, IndexOf(index)); }

std::string DescribeAt(lua_State* thread, int index) {
  const Cell* cell = Cell::At(thread, index);
  if (!cell) return lua_isnone(thread, index) ? "nothing" : luaL_typename(thread, index);
  return cell->info ? cell->info->name : cell->AsBox()->ContentType().Name();
}

bool IsSequence(lua_State* thread, int index) {
  index = lua_absindex(thread, index);
  if (HasMark(thread, index, kArrayMark)) return true;
  const size_t length = lua_rawlen(thread, index);
  if (length == 0 || HasMark(thread, index, kObjectMark)) return false;
  size_t count = 0;
  for (lua_pushnil(thread); lua_next(thread, index); lua_pop(thread, 1)) {
    const bool inRange = lua_isinteger(thread, -2) && static_cast<size_t>(lua_tointeger(thread, -2)) - 1 < length;
    count += inRange ? 1 : length + 1;
  }
  return count == length;
}

}  // namespace engine::lua
