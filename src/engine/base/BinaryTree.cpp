/*
 * Turns a Value tree into bytes and back by two matching recursive functions. Write puts out the
 * kind, then the data, descending into lists and maps; Read takes the kind first and uses it to
 * choose what to read next. The two switches must agree on each kind's layout, since the bytes
 * hold no lengths by which to skip a value.
 */
#include "engine/base/BinaryTree.h"

#include "engine/base/Bytes.h"

namespace engine {
namespace {

using enum Value::Kind;

// Bounds the recursion in both directions. It is also what ends the writing of a list or map that
// contains itself.
void CheckDepth(int depth) {
  if (depth > Value::kMaxDepth) Fail("the tree is nested too deeply");
}

void Write(ByteWriter& out, const Value& value, int depth) {
  CheckDepth(depth);
  out.Write(value.GetKind());
  switch (value.GetKind()) {
    case Null:
      return;
    case Bool:
      // ByteWriter takes no bool, so it goes out as a byte of 0 or 1; Read accepts any other
      // non-zero byte as true.
      return out.Write(uint8_t{value.AsBool()});
    case Int32:
      return out.Write(value.AsInt());
    case Int64:
      return out.Write(value.AsInt64());
    case Float:
      return out.Write(value.AsFloat());
    case Double:
      return out.Write(value.AsDouble());
    case Text:
      return out.WriteCounted(value.AsText());
    case List:
      out.Write(static_cast<uint32_t>(value.AsList().size()));
      for (const Value& element : value.AsList()) Write(out, element, depth + 1);
      return;
    case Map:
      out.Write(static_cast<uint32_t>(value.AsMap().size()));
      for (const auto& [key, member] : value.AsMap()) {
        out.WriteCounted(key);
        Write(out, member, depth + 1);
      }
      return;
    default:
      Fail("an object cannot be written as a tree");
  }
}

Value Read(ByteReader& in, int depth) {
  CheckDepth(depth);
  switch (in.Read<Value::Kind>()) {
    case Null:
      return {};
    case Bool:
      return in.Read<uint8_t>() != 0;
    case Int32:
      return in.Read<int32_t>();
    case Int64:
      return in.Read<int64_t>();
    case Float:
      return in.Read<float>();
    case Double:
      return in.Read<double>();
    case Text:
      return in.ReadCounted();
    case List: {
      ValueList list;
      // The count comes from the data, so no room is reserved for it. Each element takes at least
      // its kind's byte, so a count that is too large soon runs out of data and throws.
      for (auto count = in.Read<uint32_t>(); count > 0; --count) list.push_back(Read(in, depth + 1));
      return list;
    }
    case Map: {
      ValueMap map;
      for (auto count = in.Read<uint32_t>(); count > 0; --count) {
        // The key is a view into the input, which stays valid while the nested Read moves on.
        const std::string_view key = in.ReadCounted();
        map[key] = Read(in, depth + 1);
      }
      return map;
    }
    default:
      Fail("the tree holds a value of an unknown kind");
  }
}

}  // namespace

std::string WriteBinaryTree(const Value& value) {
  ByteWriter out;
  Write(out, value, 0);
  // A member is not moved implicitly on return, so without std::move the whole buffer would be
  // copied.
  return std::move(out.bytes);
}

Value ParseBinaryTree(std::string_view bytes) {
  ByteReader in(bytes);
  Value value = Read(in, 0);
  if (in.Remaining() > 0) Fail("{} bytes follow the tree", in.Remaining());
  return value;
}

}  // namespace engine
