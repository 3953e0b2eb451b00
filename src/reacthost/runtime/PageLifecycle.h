#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Callback.h"
#include "engine/base/Value.h"
#include "engine/scene/Component.h"
#include "reacthost/runtime/GameLinks.h"
#include "reacthost/runtime/Util.h"

namespace reacthost {

class PageSession;

/// Carries the routine that opens the next page after a close and reopen; it lives on an object of its own, which
/// outlives the closing page's parent.
class ScriptToOpenNewPage final : public engine::Component {
 public:
  static void Reflect(engine::Class<ScriptToOpenNewPage>& type);
};

/// What the page host keeps across pages, for the running client: whether the engine library is initialised, the
/// initial properties, the game's links and the one open page. It decides the order of opens and closes: an open
/// asked for while JavaScript runs, or while the report of an open is under way, waits; a close asked for while
/// JavaScript runs or the page is built takes effect when that is over; a page that fails to open is closed before
/// the open's report goes.
class PageLifecycle {
 public:
  PageLifecycle();
  ~PageLifecycle();

  /// Initialises the engine library once; later calls only report "Zev has inited!".
  void Init();
  /// Stores the initial properties, even when initialised already, then as Init.
  void Init(const engine::ValueMap& params);
  bool HasInit() const { return hasInit; }
  const engine::ValueMap& InitParams() const { return initParams; }
  GameLinks& Links() { return links; }

  /// The open page, or null.
  PageSession* Current() const { return current.get(); }

  void Open(const std::string& url, const std::string& inGameId, engine::Handle<engine::SceneObject> parentGo,
            engine::Action<> closeCallBack);
  /// A developer page from the server at ip:port, with the defaults "127.0.0.1" and 8081; refused while a page is
  /// open.
  void OpenDeveloper(const std::string& ip, const std::string& port, engine::Handle<engine::SceneObject> parentGo);
  /// The same from a development-server URL whose query holds "rctModuleParams".
  void OpenDeveloper(const std::string& debugURL, engine::Handle<engine::SceneObject> parentGo);
  void Close();
  /// The page closes at the end of the running batch and the next one opens on its parent 0.05 s later, with the
  /// first caller's close callback.
  void CloseAndOpenNewPage(const std::string& newPageUrl, const std::string& inGameId);
  void SetCloseFlag();
  /// A device event for the open page's JavaScript; dropped without a page or while it closes.
  void SendHostEvent(const std::string& eventName, const std::string& jsonMessage);

 private:
  struct PendingOpen {
    std::string url, inGameId;
    engine::Handle<engine::SceneObject> parentGo;
    engine::Action<> closeCallBack;
  };

  void InitInner();
  void OpenNow(const std::string& url, const std::string& inGameId, engine::Handle<engine::SceneObject> parentGo,
               engine::Action<> closeCallBack);
  /// Opens the page that waited for the one before to close, when there is one.
  void OpenWaiting();
  void StartDeveloper(const std::string& ip, int32_t port, const std::string& params,
                      engine::Handle<engine::SceneObject> parentGo);
  /// A new page becomes the open one and the page's ZevHost.
  std::shared_ptr<PageSession> Attach(BundleInfo info);

  GameLinks links;
  bool hasInit = false;
  engine::ValueMap initParams;
  std::shared_ptr<PageSession> current;
  std::optional<PendingOpen> pendingOpen;
  // An open is under way, from the start of its report to its flush.
  bool reporting = false;
};

}  // namespace reacthost
