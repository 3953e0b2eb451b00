/*
 * Implements the parts of Type that work on untyped memory: integers of any width, object
 * references in their three stored forms, and names for messages. Callers pass the address of a
 * value and the Type says how to read it, so the two must belong together. Stores check the value
 * first and fail before they write.
 */
#include "engine/reflect/Type.h"

#include <cstring>

#include "engine/base/Error.h"
#include "engine/reflect/ClassInfo.h"

namespace engine {
namespace {

template <class Signed>
int64_t Load(const void* value, bool isSigned) {
  Signed number;
  // Copying the bytes also reads an enum's storage without breaking the aliasing rules. The byte
  // 0xFF loads as -1 when signed and as 255 when not.
  std::memcpy(&number, value, sizeof number);
  return isSigned ? int64_t{number} : static_cast<int64_t>(static_cast<std::make_unsigned_t<Signed>>(number));
}

template <class Signed>
void Store(void* value, int64_t number) {
  // The cast keeps the low bits, so signed types serve unsigned values too: 200 becomes the int8_t
  // -56, which has the same byte, 0xC8.
  const auto narrow = static_cast<Signed>(number);
  std::memcpy(value, &narrow, sizeof narrow);
}

std::string SignatureText(const Signature& signature) {
  std::string text;
  // Gives, for example, "(int32, text): boolean"; a void result adds nothing after the bracket.
  for (const Parameter& parameter : signature.parameters) text += (text.empty() ? "" : ", ") + parameter.type->Name();
  return "(" + text + ")" + (signature.result->kind == TypeKind::Void ? "" : ": " + signature.result->Name());
}

}  // namespace

void Type::FailUnregistered() { Fail("the member uses a class that is not registered"); }

bool Type::AcceptsNone() const {
  using enum TypeKind;
  // Object is left out because a T& is never none.
  return kind == Handle || kind == Ref || kind == Nullable || kind == Callback || kind == Any;
}

std::string Type::Name() const {
  switch (kind) {
    case TypeKind::Void:
      return "nothing";
    case TypeKind::Bool:
      return "boolean";
    case TypeKind::Integer:
      return fmt::format("{}int{}", isSigned ? "" : "u", 8 * size);
    case TypeKind::Float:
      return "float";
    case TypeKind::Double:
      return "double";
    case TypeKind::Text:
    case TypeKind::TextView:
      return "text";
    case TypeKind::Nullable:
      return element->Name() + "?";
    case TypeKind::List:
      return "list of " + element->Name();
    case TypeKind::Map:
      return "map of " + key->Name() + " to " + element->Name();
    case TypeKind::Callback:
      return "function" + SignatureText(*signature);
    case TypeKind::Event:
      return "event" + SignatureText(*signature);
    case TypeKind::Any:
      return "any";
    case TypeKind::Rest:
      return "...";
    default:
      // The kinds left are named after their class. The slot is read directly, since GetClass
      // would throw for an unregistered class and messages need a name even then.
      return *classSlot ? (*classSlot)->name : "(unregistered)";
  }
}

int64_t Type::LoadInteger(const void* value) const {
  switch (size) {
    case 1:
      return Load<int8_t>(value, isSigned);
    case 2:
      return Load<int16_t>(value, isSigned);
    case 4:
      return Load<int32_t>(value, isSigned);
    default:
      return Load<int64_t>(value, isSigned);
  }
}

bool Type::FitsInteger(int64_t number) const {
  // An unsigned 64-bit value travels as the signed one with the same bits.
  if (size == 8) return true;
  // One byte gives a span of 256, so -128 to 127 or 0 to 255. Eight bytes must return earlier, as
  // a shift by 64 is undefined.
  const int64_t span = int64_t{1} << 8 * size;
  return isSigned ? number >= -span / 2 && number < span / 2 : number >= 0 && number < span;
}

void Type::StoreInteger(void* value, int64_t number) const {
  if (!FitsInteger(number)) Fail("{} is out of range for {}", number, Name());
  switch (size) {
    case 1:
      return Store<int8_t>(value, number);
    case 2:
      return Store<int16_t>(value, number);
    case 4:
      return Store<int32_t>(value, number);
    default:
      return Store<int64_t>(value, number);
  }
}

Object* Type::LoadObject(const void* value) const {
  // A Handle and a Ref are read through their untyped bases, whose storage all of their kind
  // share; an Object is a bare pointer.
  if (kind == TypeKind::Handle) return detail::As<HandleBase>(value).GetObject();
  return kind == TypeKind::Ref ? detail::As<RefBase>(value).GetObject() : detail::As<Object*>(value);
}

void Type::StoreObject(void* value, Object* object) const {
  // None skips the class check here: a Handle or Ref may hold it, and the Object branch refuses it
  // below.
  if (object && !GetClass().IsInstance(*object)) Fail("expected {}, got {}", Name(), ClassNameOf(*object));
  if (kind == TypeKind::Handle) {
    detail::As<HandleBase>(value) = HandleBase(object);
  } else if (kind == TypeKind::Ref) {
    detail::As<RefBase>(value) = RefBase(object);
  } else {
    if (!object || object->IsDestroyed()) Fail("expected {}, got {}", Name(), object ? "a destroyed object" : "none");
    detail::As<Object*>(value) = object;
  }
}

void Type::Reset(void* value) const {
  // A null destroy means that the type is trivially destructible. The old value must end before
  // construct builds a new one in the same place, and the type needs a default constructor.
  if (destroy) destroy(value);
  construct(value);
}

}  // namespace engine
