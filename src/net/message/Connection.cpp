/*
 * Reuses the argument objects of asynchronous socket operations and sets up the state that
 * transports share.
 */
#include "net/message/Connection.h"

#include "engine/base/Error.h"

namespace pz::framework {

engine::Ref<SocketAsyncEventArgs> SocketAsyncEventArgsPool::Pop() {
  // A new object also goes through Push, so that it gets the same buffer size and range as a
  // returned one.
  if (pools.empty()) Push(*engine::New<SocketAsyncEventArgs>());
  engine::Ref<SocketAsyncEventArgs> arguments = std::move(pools.back());
  pools.pop_back();
  arguments->completed = wComplete;
  return arguments;
}

void SocketAsyncEventArgsPool::Push(SocketAsyncEventArgs& arguments) {
  arguments.buffer.resize(bufferLength);
  arguments.offset = 0;
  arguments.count = bufferLength;
  arguments.completed.Clear();
  pools.emplace_back(arguments);
}

Connection::Connection(const std::string& address, int32_t port) : m_localIp(EndPoint::Parse(address, port)) {
  m_async_pool.wComplete.Add({this, &Connection::OnAsyncEventComplete});
}

// The base parses the address first, so a bad one throws before a socket is opened.
TcpConnection::TcpConnection(const std::string& address, int32_t port) : Connection(address, port) {
  m_socket = std::make_shared<BlockingSocket>();
}

void TcpConnection::Refuse() { engine::Fail("not implemented"); }

}  // namespace pz::framework
