/*
 * Turns a message into a block of fixed size and back. The type comes first and the fields follow
 * in the order of `allDatas`, each starting at the index that the one before returned, so Init
 * must have filled that list before Send or Bind.
 */
#include "net/message/MsgBase.h"

#include "engine/base/Bytes.h"
#include "engine/base/ScopeExit.h"
#include "engine/reflect/ClassInfo.h"
#include "framework/util/BitTools.h"
#include "net/message/BlockingSocket.h"

namespace pz::framework {

std::optional<int32_t> MsgBindAttribute::MsgType(const engine::ClassInfo& messageClass) {
  const engine::Value* type = messageClass.attributes.Find(kName);
  return type ? std::optional(type->AsInt()) : std::nullopt;
}

void MsgBase::Init(int32_t msgType) {
  _msgType = msgType;
  allDatas = MakeNetFields(*this);
}

void MsgBase::Send() {
  // Zeros fill whatever the fields leave over: two NetInt fields take bytes 4 to 11, and bytes 12
  // to 131 stay zero.
  std::string bytes(headLength + bodyLength, '\0');
  size_t index = WriteHead(bytes);
  for (const auto& field : allDatas) index = field->Write(bytes, index);
  data = std::move(bytes);
  if (mSendSocket) mSendSocket->Send(data);
}

void MsgBase::Bind(std::string bytes) {
  data = std::move(bytes);
  if (!data.empty()) {
    size_t index = ReadHead();
    for (const auto& field : allDatas) index = field->Read(data, index);
  }
  OnResponse();
}

void MsgBase::BindFrom(std::shared_ptr<BlockingSocket> sender, std::string bytes) {
  const std::lock_guard lock(handling_);
  mSendSocket.swap(sender);
  // Swaps the former socket back even when Bind throws. Being declared after the lock, it runs
  // before the lock is released.
  const engine::ScopeExit restore([&] { mSendSocket.swap(sender); });
  Bind(std::move(bytes));
}

std::string MsgBase::ShowData() const {
  std::string text;
  // char may be signed; without the cast, byte 0xFF could print as -1 instead of 255.
  for (const char byte : data) text += std::to_string(static_cast<uint8_t>(byte)) + ",";
  return text;
}

size_t MsgBase::ReadHead() {
  _msgType = engine::ByteReader(data).Read<int32_t>();
  return headLength;
}

size_t MsgBase::WriteHead(std::string& bytes) const { return BitTools::Write(bytes, 0, _msgType); }

}  // namespace pz::framework
