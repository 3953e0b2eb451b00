#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "net/tcp/Frame.h"

/// One attempt at a connection that carries frames: its look-up, connect, reads and writes, all on the client's I/O
/// thread, where frames are also cut and deciphered.
///
/// The owner shares a mutex with the link, and holds it whenever it uses or destroys the link. The listener is called
/// under that mutex and never after the link's destruction, so nothing of an earlier attempt can reach a later one.
class FrameLink {
 public:
  class Listener {
   public:
    virtual void OnLookUpFailed(const std::string& reason) = 0;
    /// The look-up has found an address, and the connect begins.
    virtual void OnLookedUp() = 0;
    virtual void OnConnectFailed(const std::string& reason) = 0;
    virtual void OnConnected() = 0;
    /// Bytes have arrived, with the frames that they complete, packed as FrameReader packs them; maybe none.
    /// False to read no more until the owner calls Resume: the bytes then wait in the system and the peer.
    virtual bool OnReceived(std::string_view packed) = 0;
    virtual void OnSendFailed(const std::string& reason) = 0;

    // Nothing more is read after these three.
    virtual void OnEnded() = 0;
    virtual void OnWrongHead() = 0;
    virtual void OnBadFrame(const std::string& reason) = 0;

   protected:
    ~Listener() = default;
  };

  enum class HostKind { Name, Address };

  /// A name is looked up by the system, unless the setting "hostAddresses" gives it addresses: then the link takes
  /// the first of those, and none is a failed look-up.
  /// Throws when the port, an address or that setting is malformed.
  FrameLink(const std::string& host, HostKind kind, int32_t port, Listener& listener,
            std::shared_ptr<std::recursive_mutex> mutex);
  FrameLink(const FrameLink&) = delete;
  /// Cancels what is under way and closes, without waiting. Frames that the system can take at once still go out.
  ~FrameLink();

  /// Frames go out whole and in order.
  void Send(std::string frame);
  /// Reads again after OnReceived said false; otherwise does nothing.
  void Resume();

 private:
  class Channel;

  std::shared_ptr<Channel> channel_;
};
