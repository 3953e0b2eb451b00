/*
 * Assembles values that the engine delivers piece by piece, and builds engine arrays and objects
 * from host values. A list or map begins with a Start callback, grows through the Add, Put and
 * Create callbacks, and ends with NativeStartEndSharpFromJsSide; a plain value needs its Start
 * callback alone. All of it lands in one Store, from which Read takes a value out once. In the
 * other direction GeneJSArray and GeneJSObject reach each other through Convert for nested values.
 * JSONUtil runs JSON text through both directions under one fixed key.
 */
#include "reacthost/runtime/UnmanageJSDataOp.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Error.h"
#include "engine/base/Singleton.h"
#include "engine/js/Zev.h"
#include "reacthost/runtime/ZevHost.h"

namespace reacthost {
namespace {

using engine::Value;

// One delivery of a list or map can run at a time: `tmpStore`, `key` and `spoiled` belong to it,
// while `resultStore` and `spoiledKeys` are filed by delivery key and last until a read or a new
// start under that key.
struct Store {
  std::unordered_map<int32_t, Value> resultStore;
  /// The containers of the delivery in progress, by id; none between deliveries.
  std::optional<std::vector<Value>> tmpStore;
  int32_t key = 0;
  bool spoiled = false;
  std::unordered_set<int32_t> spoiledKeys;
};

Store& TheStore() { return engine::Singleton<Store>(); }

// A new delivery replaces an unread value under its key and clears the key's old mark, so the
// earlier delivery's failure does not fall on the new one.
void Start(int32_t outKey, Value value) {
  Store& store = TheStore();
  store.spoiledKeys.erase(outKey);
  store.resultStore.insert_or_assign(outKey, std::move(value));
}

void StartContainer(int32_t outKey, Value container) {
  Store& store = TheStore();
  Start(outKey, container);
  // The fresh vector gives the root id 0. Later additions reach only this entry, so the delivery
  // relies on copies of a list or map Value sharing their contents with the one in `resultStore`.
  store.tmpStore.emplace().push_back(std::move(container));
  store.key = outKey;
  // Container also sets the flag for calls outside a delivery; without this reset such a call
  // would spoil the next one.
  store.spoiled = false;
}

/// Container `id` of the running delivery when it is of the wanted kind; otherwise the delivery is spoiled.
Value* Container(int32_t id, Value::Kind kind) {
  Store& store = TheStore();
  if (store.tmpStore && id >= 0 && static_cast<size_t>(id) < store.tmpStore->size()) {
    Value& container = (*store.tmpStore)[static_cast<size_t>(id)];
    if (container.GetKind() == kind) return &container;
  }
  store.spoiled = true;
  return nullptr;
}

void Add(int32_t id, Value value) {
  if (Value* list = Container(id, Value::Kind::List)) list->AsList().push_back(std::move(value));
}

// A repeated key keeps the last value; a null key spoils the delivery and stores nothing.
void Put(int32_t id, const char* key, Value value) {
  Value* map = Container(id, Value::Kind::Map);
  if (map && key) {
    map->AsMap()[key] = std::move(value);
  } else {
    TheStore().spoiled = true;
  }
}

// Needs a running delivery, which both callers have proved through Container. Ids follow creation:
// for {"a": [[5]]} the map is 0, the list under "a" is 1, and the inner list is 2.
int32_t Register(Value container) {
  auto& containers = *TheStore().tmpStore;
  containers.push_back(std::move(container));
  return static_cast<int32_t>(containers.size() - 1);
}

int32_t NestInList(int32_t id, Value container) {
  Value* list = Container(id, Value::Kind::List);
  // -1 is no container's id, so whatever is then added under it is refused by Container as well.
  if (!list) return -1;
  // `list` points into `tmpStore`, whose vector may move its elements when Register appends, so
  // the parent is filled first.
  list->AsList().push_back(container);
  return Register(std::move(container));
}

int32_t NestInMap(int32_t id, const char* key, Value container) {
  Value* map = Container(id, Value::Kind::Map);
  if (!map || !key) {
    TheStore().spoiled = true;
    return -1;
  }
  map->AsMap()[key] = container;
  return Register(std::move(container));
}

// Takes the value out before checking it, so a failed read leaves the key empty as well. Read only
// after the delivery has ended: the malformed mark is set at its end.
Value Read(int32_t outKey, Value::Kind kind, const char* reader) {
  Store& store = TheStore();
  const auto found = store.resultStore.find(outKey);
  if (found == store.resultStore.end()) {
    ZevHost::LogIfAny(kind == Value::Kind::List ? fmt::format("GetAppSideArrayList with key: {0} error!", outKey)
                                                : fmt::format("GetAppSideMap with key: {0} error!", outKey));
    return {};
  }
  Value value = std::move(found->second);
  store.resultStore.erase(found);
  if (store.spoiledKeys.erase(outKey))
    engine::Fail("{}: the value delivered under key {} was malformed", reader, outKey);
  if (value.GetKind() != kind) {
    engine::Fail("{}: key {} holds a {}, not a {}", reader, outKey, value.KindName(),
                 kind == Value::Kind::List ? "list" : "map");
  }
  return value;
}

/// Calls `put` with the engine's form of one element; false for a kind that does not convert.
template <class Put>
bool Convert(const Value& value, const Put& put) {
  switch (value.GetKind()) {
    case Value::Kind::Null:
      put.Null();
      return true;
    case Value::Kind::Bool:
      put.Bool(value.AsBool());
      return true;
    case Value::Kind::Int32:
      put.Int(value.AsInt());
      return true;
    case Value::Kind::Float:
    case Value::Kind::Double:
      put.Double(value.AsDouble());
      return true;
    case Value::Kind::Text:
      put.Text(value.AsText().c_str());
      return true;
    case Value::Kind::List:
      put.List(UnmanageJSDataOp::GeneJSArray(value.AsList()));
      return true;
    case Value::Kind::Map:
      put.Object(UnmanageJSDataOp::GeneJSObject(value.AsMap()));
      return true;
    default:
      return false;
  }
}

// Where Convert puts an element of an array. ObjectPut has the same method names, so the one
// switch serves both; a kind added to Convert needs a method in each.
struct ArrayPut {
  int64_t array;
  uint32_t index;
  void Null() const { zev::PutJSArrayNULL(array, index); }
  void Bool(bool value) const { zev::PutJSArrayB(array, index, value); }
  void Int(int32_t value) const { zev::PutJSArrayI(array, index, value); }
  void Double(double value) const { zev::PutJSArrayD(array, index, value); }
  void Text(const char* value) const { zev::PutJSArrayStr(array, index, value); }
  void List(int64_t value) const { zev::PutJSArrayList(array, index, value); }
  void Object(int64_t value) const { zev::PutJSArrayObj(array, index, value); }
};

struct ObjectPut {
  int64_t object;
  const char* key;
  void Null() const { zev::PutJSObjectNULL(object, key); }
  void Bool(bool value) const { zev::PutJSObjectB(object, key, value); }
  void Int(int32_t value) const { zev::PutJSObjectI(object, key, value); }
  void Double(double value) const { zev::PutJSObjectD(object, key, value); }
  void Text(const char* value) const { zev::PutJSObjectStr(object, key, value); }
  void List(int64_t value) const { zev::PutJSObjectList(object, key, value); }
  void Object(int64_t value) const { zev::PutJSObjectObj(object, key, value); }
};

}  // namespace

Value UnmanageJSDataOp::GetAppSideArrayList(int32_t outKey) {
  return Read(outKey, Value::Kind::List, "GetAppSideArrayList");
}

Value UnmanageJSDataOp::GetAppSideMap(int32_t outKey) { return Read(outKey, Value::Kind::Map, "GetAppSideMap"); }

int64_t UnmanageJSDataOp::GeneJSArray(const engine::ValueList& list) {
  const int64_t array = zev::CreateJSArray();
  for (uint32_t index = 0; index < list.size(); ++index) {
    if (!Convert(list[index], ArrayPut{array, index})) {
      ZevHost::LogIfAny(fmt::format("UnmanageJSDataOp.GeneJSArray not support {}", list[index].KindName()));
    }
  }
  return array;
}

int64_t UnmanageJSDataOp::GeneJSObject(const engine::ValueMap& map) {
  const int64_t object = zev::CreateJSObject();
  for (const auto& [key, value] : map) {
    if (!Convert(value, ObjectPut{object, key.c_str()})) {
      ZevHost::LogIfAny(fmt::format("UnmanageJSDataOp.GeneJSObject not support {}", value.KindName()));
    }
  }
  return object;
}

void UnmanageJSDataOp::NativeStartAppSideIFromJsSide(int32_t outKey, int32_t val) { Start(outKey, val); }
// Booleans come in as integers; the comparison makes the value a Bool, so it does not arrive as
// Int32.
void UnmanageJSDataOp::NativeStartAppSideBFromJsSide(int32_t outKey, int32_t val) { Start(outKey, val != 0); }
void UnmanageJSDataOp::NativeStartAppSideNullFromJsSide(int32_t outKey) { Start(outKey, {}); }
void UnmanageJSDataOp::NativeStartAppSideDFromJsSide(int32_t outKey, double val) { Start(outKey, val); }
void UnmanageJSDataOp::NativeStartAppSideStrFromJsSide(int32_t outKey, const char* val) {
  Start(outKey, val ? Value(val) : Value());
}
void UnmanageJSDataOp::NativeStartAppSideArrayFromJsSide(int32_t outKey) { StartContainer(outKey, Value::List()); }
void UnmanageJSDataOp::NativeStartAppSideMapFromJsSide(int32_t outKey) { StartContainer(outKey, Value::Map()); }

// Without an open container there is nothing to close, and the call is ignored. Dropping
// `tmpStore` ends the ids, not the values, which stay in `resultStore`; a spoiled delivery is
// marked under its key for Read to refuse.
void UnmanageJSDataOp::NativeStartEndSharpFromJsSide() {
  Store& store = TheStore();
  if (!store.tmpStore) return;
  store.tmpStore.reset();
  if (std::exchange(store.spoiled, false)) store.spoiledKeys.insert(store.key);
}

// In the Add, Put and Create callbacks `outKey` is a container id, 0 for the root or a number that
// a Create callback returned, not a delivery key.
void UnmanageJSDataOp::NativeArrayAddIFromJsSide(int32_t outKey, int32_t val) { Add(outKey, val); }
void UnmanageJSDataOp::NativeArrayAddBFromJsSide(int32_t outKey, int32_t val) { Add(outKey, val != 0); }
void UnmanageJSDataOp::NativeArrayAddNullFromJsSide(int32_t outKey) { Add(outKey, {}); }
void UnmanageJSDataOp::NativeArrayAddDFromJsSide(int32_t outKey, double val) { Add(outKey, val); }
void UnmanageJSDataOp::NativeArrayAddStrFromJsSide(int32_t outKey, const char* val) {
  Add(outKey, val ? Value(val) : Value());
}
int32_t UnmanageJSDataOp::NativeCreateArrayFromArrayFromJsSide(int32_t outKey) {
  return NestInList(outKey, Value::List());
}
int32_t UnmanageJSDataOp::NativeCreateMapFromArrayFromJsSide(int32_t outKey) {
  return NestInList(outKey, Value::Map());
}
void UnmanageJSDataOp::NativeMapPutIFromJsSide(int32_t outKey, const char* key, int32_t val) { Put(outKey, key, val); }
void UnmanageJSDataOp::NativeMapPutBFromJsSide(int32_t outKey, const char* key, int32_t val) {
  Put(outKey, key, val != 0);
}
void UnmanageJSDataOp::NativeMapPutNullFromJsSide(int32_t outKey, const char* key) { Put(outKey, key, {}); }
void UnmanageJSDataOp::NativeMapPutDFromJsSide(int32_t outKey, const char* key, double val) { Put(outKey, key, val); }
void UnmanageJSDataOp::NativeMapPutStrFromJsSide(int32_t outKey, const char* key, const char* val) {
  Put(outKey, key, val ? Value(val) : Value());
}
int32_t UnmanageJSDataOp::NativeCreateArrayFromMapFromJsSide(int32_t outKey, const char* key) {
  return NestInMap(outKey, key, Value::List());
}
int32_t UnmanageJSDataOp::NativeCreateMapFromMapFromJsSide(int32_t outKey, const char* key) {
  return NestInMap(outKey, key, Value::Map());
}

void JSONUtil::Init() { zev::InitRuntime(); }

void JSONUtil::Destroy() { zev::FreeRuntime(); }

// ParseJSON has to deliver under the key before it returns, since the read follows at once.
// ParseList and ParseMap share that key, and reading frees it for the next text.
Value JSONUtil::ParseList(const std::string& jsonStr) {
  zev::ParseJSON(JSONObjKey, jsonStr.c_str());
  return UnmanageJSDataOp::GetAppSideArrayList(JSONObjKey);
}

Value JSONUtil::ParseMap(const std::string& jsonStr) {
  zev::ParseJSON(JSONObjKey, jsonStr.c_str());
  return UnmanageJSDataOp::GetAppSideMap(JSONObjKey);
}

std::string JSONUtil::StringifyList(const engine::ValueList& list) {
  const char* text = zev::StringifyJSON(UnmanageJSDataOp::GeneJSArray(list));
  return text ? text : "";
}

std::string JSONUtil::StringifyMap(const engine::ValueMap& map) {
  const char* text = zev::StringifyJSON(UnmanageJSDataOp::GeneJSObject(map));
  return text ? text : "";
}

}  // namespace reacthost
