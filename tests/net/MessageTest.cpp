#include <thread>

#include "engine/reflect/Class.h"
#include "engine/scene/SceneObject.h"
#include "net/http/HttpRequest.h"
#include "net/http/HttpRequestMessage.h"
#include "net/message/Connection.h"
#include "net/message/MsgManager.h"
#include "net/message/Server.h"
#include "support/ClientTest.h"
#include "support/Peer.h"

namespace {

using namespace std::literals;
using namespace pz::framework;
using engine::Ref;

struct EchoMessage : MsgBase {
  static void Reflect(engine::Class<EchoMessage>& type) {
    type.With(MsgBindAttribute::kName, 3).Field("number", &EchoMessage::number).Field("text", &EchoMessage::text);
  }

  void OnResponse() override {
    ++responses;
    Send();
  }

  Ref<NetInt> number;
  Ref<NetString> text;
  int responses = 0;
};

struct ScoreForm : HttpRequestMessage {
  static void Reflect(engine::Class<ScoreForm>& type) {
    type.Field("name", &ScoreForm::name).Field("won", &ScoreForm::won).Field("score", &ScoreForm::score);
  }

  void ReceiveFromServer(HttpReceiveData& received) override { outcomes.push_back(isSuccess(received)); }

  Ref<NetString> name;
  Ref<NetBool> won;
  Ref<NetLong> score;
  std::vector<bool> outcomes;
};

std::string Padded(std::string bytes) { return bytes.append(132 - bytes.size(), '\0'); }

class Messages : public test::ClientTest {
 protected:
  Messages() {
    RegisterOnce([] {
      engine::Register<EchoMessage, MsgBase>("test.EchoMessage");
      engine::Register<ScoreForm, HttpRequestMessage>("test.ScoreForm");
    });
  }

  /// All that the server answers to one block.
  static std::string Exchange(BlockingSocket& socket, std::string_view bytes) {
    socket.Send(bytes);
    char answer[1024];
    return {answer, socket.Receive(answer)};
  }
  /// The same, or empty when the server has cut the connection.
  static std::string TryExchange(BlockingSocket& socket, std::string_view bytes) {
    try {
      return Exchange(socket, bytes);
    } catch (const engine::Error&) {
      return {};
    }
  }
};

TEST_F(Messages, FieldsHaveTheirLayoutAndRefuseWhatDoesNotFit) {
  const std::tuple<Ref<NetDataBase>, engine::Value, std::string> cases[] = {
      {engine::New<NetBool>(), true, "\1"},
      {engine::New<NetShort>(), -2, "\xfe\xff"},
      {engine::New<NetLong>(), int64_t{1} << 32, "\0\0\0\0\1\0\0\0"s},
      {engine::New<NetFloat>(), 1.0f, "\0\0\x80\x3f"s},
      {engine::New<NetString>(), "a中", "\4\0\0\0a\0\x2d\x4e"s},
  };
  for (const auto& [field, value, bytes] : cases) {
    std::string buffer(bytes.size() + 1, '.');
    EXPECT_EQ(field->Read("." + bytes, 1), buffer.size());
    EXPECT_EQ(field->Value(), value);
    EXPECT_EQ(field->Write(buffer, 1), buffer.size());
    EXPECT_THROW(field->Write(buffer, 2), std::exception);
    EXPECT_EQ(buffer, "." + bytes);
    EXPECT_THROW(field->Read(bytes.substr(0, bytes.size() - 1), 0), std::exception);
  }

  const auto message = engine::New<EchoMessage>();
  message->Init(3);
  message->number->SetValue(7);
  message->text->SetValue("ab");
  message->Bind("");
  EXPECT_EQ(message->responses, 1);
  EXPECT_EQ(message->GetData(), Padded("\3\0\0\0\7\0\0\0\4\0\0\0a\0b\0"s));
  EXPECT_TRUE(message->ShowData().starts_with("3,0,0,0,7,0,0,0,4,0,0,0,97,0,98,0,0,"));
  message->text->SetValue(std::string(61, 'x'));
  EXPECT_THROW(message->Send(), std::exception);
}

TEST_F(Messages, TheServerAnswersEachClientWithItsOwnDataAndDropsOnlyBadOnes) {
  ServerConnect server("127.0.0.1", 0);
  server.Start();
  std::vector<std::jthread> clients;
  for (char id = 1; id <= 4; ++id) {
    clients.emplace_back([&, id] {
      BlockingSocket socket;
      socket.Connect(server.LocalEndPoint());
      const std::string message = Padded("\3\0\0\0"s + id + "\0\0\0\2\0\0\0"s + id);
      for (int i = 0; i < 100; ++i) ASSERT_EQ(Exchange(socket, message), message);
    });
  }
  for (const std::string& bad : {"\3\0"s, "\3\0\0\0\7"s, Padded("\3\0\0\0\7\0\0\0\xff\xff\xff\x7f"s), Padded("\4")}) {
    BlockingSocket socket;
    socket.Connect(server.LocalEndPoint());
    ASSERT_EQ(Exchange(socket, Padded("\3")), Padded("\3"));
    EXPECT_EQ(Exchange(socket, bad), "");
  }
  EXPECT_EQ(Logged("消息未注册4"), 1);
}

TEST_F(Messages, TheServerCutsClientsPastItsMostAndTakesOthersOnceOneHasGone) {
  ServerConnect server("127.0.0.1", 0);
  server.Start();
  const std::string message = Padded("\3\0\0\0\1\0\0\0\2\0\0\0\1"s);
  std::vector<std::unique_ptr<BlockingSocket>> kept;
  for (size_t i = 0; i < ServerManager::kMostClients; ++i) {
    kept.push_back(std::make_unique<BlockingSocket>());
    kept.back()->Connect(server.LocalEndPoint());
    ASSERT_EQ(Exchange(*kept.back(), message), message) << i;
  }
  for (int i = 0; i < 3; ++i) {
    BlockingSocket refused;
    refused.Connect(server.LocalEndPoint());
    EXPECT_EQ(TryExchange(refused, message), "") << i;
  }
  EXPECT_EQ(Logged("the server has 64 clients already"), 3);
  kept.pop_back();
  // The server notices the close on its client's thread; a connect before that is still one too many.
  ASSERT_TRUE(WaitUntil([&] {
    BlockingSocket again;
    again.Connect(server.LocalEndPoint());
    return TryExchange(again, message) == message;
  }));
  for (const auto& socket : kept) EXPECT_EQ(Exchange(*socket, message), message);
}

TEST_F(Messages, AFormIsPostedUnderItsKeyAndToldTheOutcome) {
  const test::HttpPeer peer([](const test::HttpRequest& request, test::Connection& connection) {
    if (request.path == "/stall") return connection.WaitForClose();
    connection.Send(test::HttpAnswer(request.path == "/down" ? 500 : 200, request.path.substr(1)));
  });
  HttpRequest& http = HttpRequest::Inst();
  http.StartHttpEngine(nullptr, peer.Url());
  EXPECT_EQ(http.ServerUrl(), "");
  EXPECT_THROW(http.SendMsg(peer.Url(), "t", "", "GET", 1, nullptr), std::exception);
  Boot();
  http.StartHttpEngine(engine::SceneObject::Find("Boot")->GetTransform(), peer.Url());

  const auto form = engine::Cast<ScoreForm>(http.GetMessage(engine::ClassOf<ScoreForm>()));
  form->name->SetValue("A&B");
  form->won->SetValue(true);
  form->messageKey = "stall";
  http.StartCor(*form);
  http.StopCor(*form);
  for (const char* key : {"OK", "down", "ok"}) {
    const size_t before = form->outcomes.size();
    form->messageKey = key;
    http.SendHttpMessage(*form);
    ASSERT_TRUE(WaitUntil([&] { return form->outcomes.size() > before; }));
  }
  EXPECT_EQ(form->outcomes, (std::vector{false, false, true}));
  EXPECT_EQ(peer.Requests().back().body, "name=A%26B&won=True&score=0");
  EXPECT_EQ(TakeError("test.ScoreForm 发生错误 HTTP status 500"), 1);
}

TEST_F(Messages, PooledArgumentsCarryTheCompletionOnlyWhileTheyAreOut) {
  SocketAsyncEventArgsPool pool;
  int completions = 0;
  pool.wComplete.Add([&](engine::Object&, SocketAsyncEventArgs&) { ++completions; });
  const auto arguments = pool.Pop();
  arguments->completed(*arguments, *arguments);
  arguments->count = 3;
  pool.Push(*arguments);
  arguments->completed(*arguments, *arguments);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(pool.Pop(), arguments);
  EXPECT_EQ(arguments->count, 1024u);
  EXPECT_EQ(test::ErrorOf([] { engine::New<TcpConnection>("127.0.0.1", 80)->Send(); }), "not implemented");
}

}  // namespace
