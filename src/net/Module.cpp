/*
 * Publishes the net module's types to the reflection registry under fixed names and reads its
 * settings at start-up. RegisterNetTypes makes the classes known by name, and InstallNet touches
 * the two services that depend on settings.
 */
#include "net/Module.h"

#include "engine/reflect/Class.h"
#include "net/codec/LuaZipHelper.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestMessage.h"
#include "net/message/MsgBase.h"
#include "net/tcp/ChatClient.h"
#include "net/tcp/CmdBuffer.h"

namespace pz::framework {

using engine::Register;

// The strings are the names by which these types are looked up, so they must stay as they are even
// if a C++ class is renamed. CmdBuffer and ChatClient are registered without the namespace prefix
// that the others carry.
void RegisterNetTypes() {
  Register<LuaZipHelper, IHelper>("pz.framework.LuaZipHelper");

  Register<NetDataBase>("pz.framework.NetDataBase")
      .Property("Value", &NetDataBase::Value, &NetDataBase::SetValue)
      .Field("dataName", &NetDataBase::dataName);
  Register<NetBool, NetDataBase>("pz.framework.NetBool");
  Register<NetShort, NetDataBase>("pz.framework.NetShort");
  Register<NetInt, NetDataBase>("pz.framework.NetInt");
  Register<NetLong, NetDataBase>("pz.framework.NetLong");
  Register<NetFloat, NetDataBase>("pz.framework.NetFloat");
  Register<NetString, NetDataBase>("pz.framework.NetString");
  Register<MsgBase>("pz.framework.MsgBase");

  Register<HttpReceiveData>("pz.framework.HttpReceiveData")
      .Field("dataBytes", &HttpReceiveData::dataBytes)
      .Field("receiveData", &HttpReceiveData::receiveData)
      .Field("error", &HttpReceiveData::error);
  // HttpRequest::RegisterMessage finds message classes through the registry as direct subclasses
  // of this one, so such a class must be registered before the HTTP service is started.
  Register<HttpRequestMessage>("pz.framework.HttpRequestMessage");
  Register<HttpRequest>("pz.framework.HttpRequest");
  engine::RegisterEnum<ErrorCode>("pz.framework.ErrorCode", {{"Server_Not_Open", ErrorCode::Server_Not_Open}});
  Register<ErrorHandler>("pz.framework.ErrorHandler").Static("Handler", &ErrorHandler::Handler);

  Register<CmdBuffer>("CmdBuffer");
  Register<ChatClient, engine::Component>("ChatClient");
}

void InstallNet() {
  // Both read settings, and a wrong one should stop the start rather than the first connection.
  HttpRequest::Inst();
  // Called for its effect of reading the setting; the value itself is dropped.
  CmdBuffer::MaxLength();
}

}  // namespace pz::framework
