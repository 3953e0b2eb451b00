/*
 * Converts single fields to and from bytes and text, and finds the fields of a message by
 * reflection. MakeNetFields settles their order, which serves both as the layout of byte messages
 * and as the order of form fields, so reordering the registered members changes what is sent.
 */
#include "net/message/NetData.h"

#include "engine/base/Bytes.h"
#include "engine/base/Encoding.h"
#include "engine/reflect/ClassInfo.h"
#include "engine/reflect/Convert.h"
#include "framework/util/BitTools.h"

namespace pz::framework {

std::string NetDataBase::Text() const {
  if (_value.IsBool()) return _value.AsBool() ? "True" : "False";
  return engine::DisplayText(_value);
}

template <class T>
size_t NetData<T>::Read(std::string_view bytes, size_t startIndex) {
  engine::ByteReader reader(bytes);
  // Skips what precedes the field, so that the rest can be counted from the end. For an int32_t at
  // index 4 of 132 bytes, 124 remain after the read, and 132 - 124 gives the next index, 8.
  reader.ReadBytes(startIndex);
  if constexpr (std::is_same_v<T, std::string>) {
    SetValue(engine::DecodeText(reader.ReadCounted(), engine::TextEncoding::Utf16));
  } else if constexpr (std::is_same_v<T, bool>) {
    SetValue(reader.Read<uint8_t>() != 0);
  } else {
    SetValue(reader.Read<T>());
  }
  return bytes.size() - reader.Remaining();
}

template <class T>
size_t NetData<T>::Write(std::string& bytes, size_t startIndex) const {
  if constexpr (std::is_same_v<T, std::string>) {
    return BitTools::Write(bytes, startIndex, Text());
  } else {
    return BitTools::Write(bytes, startIndex, engine::FromValue<T>(Value()));
  }
}

// The bodies of Read and Write are visible only here, so another T needs its own line or it will
// not link.
template class NetData<bool>;
template class NetData<int16_t>;
template class NetData<int32_t>;
template class NetData<int64_t>;
template class NetData<float>;
template class NetData<std::string>;

NetFields MakeNetFields(engine::Object& message) {
  const engine::ClassInfo* type = engine::ClassOf(message);
  if (!type) engine::Fail("a message's class must be registered");
  NetFields fields;
  for (const engine::FieldInfo* member : type->fields) {
    if (member->isStatic || !member->isPlain || member->type->kind != engine::TypeKind::Ref) continue;
    const engine::ClassInfo& fieldType = member->type->GetClass();
    // Accepts only classes that derive directly from NetDataBase; other Ref members are passed
    // over.
    if (fieldType.Base() != &engine::ClassOf<NetDataBase>()) continue;
    void* place = member->Address(&message);
    // A field that already has an object keeps it and its value, so a second call does not reset
    // the message.
    if (!member->type->LoadObject(place)) member->type->StoreObject(place, fieldType.Create().Get());
    fields.emplace_back(static_cast<NetDataBase*>(member->type->LoadObject(place)))->dataName = member->name;
  }
  return fields;
}

}  // namespace pz::framework
