#pragma once

#include <memory>
#include <mutex>

#include "net/message/NetData.h"

namespace pz::framework {

class BlockingSocket;

/// Binds a message class to its type, in its Reflect: `type.With(MsgBindAttribute::kName, 3)`.
struct MsgBindAttribute {
  static constexpr std::string_view kName = "MsgBindAttribute";

  /// None for a class without the attribute.
  static std::optional<int32_t> MsgType(const engine::ClassInfo& messageClass);
};

/// A message of 132 bytes: its type, its typed fields (see MakeNetFields), and zeros.
class MsgBase : public engine::Object {
 public:
  static constexpr size_t headLength = 4;
  static constexpr size_t bodyLength = 128;

  void Init(int32_t msgType);
  int32_t MsgType() const { return _msgType; }

  /// Writes the message and, when there is a send socket, sends it, blocking. Throws when the fields do not fit.
  void Send();
  /// Reads the message from `bytes`, unless they are empty, and calls OnResponse. Throws when they are cut off.
  void Bind(std::string bytes);
  /// The same with `sender` as the send socket meanwhile. Any thread may call this; they take turns.
  void BindFrom(std::shared_ptr<BlockingSocket> sender, std::string bytes);

  const std::string& GetData() const { return data; }
  /// The bytes in decimal, each followed by a comma.
  std::string ShowData() const;

  std::shared_ptr<BlockingSocket> mSendSocket;

 protected:
  virtual void OnResponse() = 0;

 private:
  size_t ReadHead();
  size_t WriteHead(std::string& bytes) const;

  NetFields allDatas;
  std::string data;
  int32_t _msgType = 0;
  std::mutex handling_;
};

}  // namespace pz::framework
