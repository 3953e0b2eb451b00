#include <csignal>

#include "support/ClientTest.h"
#include "support/Process.h"

namespace {

/// The sample's scripts against the sample's server, in the body mode that is the parameter.
class SampleServer : public test::ClientTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    ASSERT_TRUE(server.WaitForLine("ready")) << server.Output();
    Boot();
    for (const std::string name : {"GameServer", "ChatRoom", "base64"}) {
      Lua("package.preload['net." + name + "'] = assert(loadfile[[" + sample + "/scripts/net/" + name + ".lua]])");
    }
    for (const char* name : {"chat", "Look"})
      Lua(std::string("package.preload['screens.") + name + "'] = assert(loadfile[[" + sample + "/scripts/screens/" +
          name + ".lua]])");
    Lua("settings = require('rapidjson').decode([[" + persistent.Read("settings.json") + "]])");
    Lua("GameServer, ChatRoom, seen = require 'net.GameServer', require 'net.ChatRoom', {}");
    if (GetParam() == 2) Lua("GameServer.useCipher(settings.packetCipher)");
  }

  /// What the scripts have noted, once that is `count` things.
  std::string Seen(int count) {
    EXPECT_TRUE(WaitUntil([&] { return Lua<int>("return #seen") >= count; }));
    return Lua<std::string>("local all = table.concat(seen, ' / ') seen = {} return all");
  }

  const std::string sample = test::SourceFolder() + "/sample";
  test::Process server{{"node", sample + "/server/main.js", "--write-settings", persistent / "settings.json"}};
};

TEST_P(SampleServer, AHeroLogsInAndGoesShopping) {
  Lua(R"(game = GameServer.new(settings.gameUrl)
         function call(action, request)
           request.token = token
           game:call(action, request, function(reply, problem)
             token = reply and reply.token or token
             seen[1] = problem or ("%s %d %s"):format(reply.hero.name, reply.hero.gold, table.concat(reply.hero.items))
           end)
         end)");
  const std::pair<const char*, const char*> steps[] = {
      {"call('claim', {name = ''})", "Log in first."},
      {"call('login', {name = '艾拉'})", "艾拉 30 "},
      {"call('buy', {item = 'sword'})", "Not enough gold."},
      {"call('claim', {})", "艾拉 130 "},
      {"call('buy', {item = 'sword'})", "艾拉 10 sword"},
      {"call('dance', {})", "The server refused the request."},
      {"GameServer.useCipher('wrong') call('claim', {})", "The server refused the request."},
  };
  for (const auto& [chunk, outcome] : steps) {
    Lua(chunk);
    EXPECT_EQ(Seen(1), outcome) << chunk;
  }
}

TEST_P(SampleServer, TheVillagersAnswerAndHeartbeatsComeBack) {
  Lua(R"(room = ChatRoom.join(settings.chatHost, settings.chatPort, "Ayla", {
           onStatus = function(status) seen[#seen + 1] = status end,
           onMembers = function(names) seen[#seen + 1] = table.concat(names, ",") end,
           onLine = function(from, text) seen[#seen + 1] = from .. ": " .. text end,
         }))");
  EXPECT_EQ(Seen(3), "online / Marta,Odo,Ayla / Marta: Welcome to the square, Ayla!");
  Lua("room:say('Any work?')");
  EXPECT_EQ(Seen(2), "Ayla: Any work? / Marta: Something howls by the old mill. Take a lantern.");

  Lua("room.client:RegisterLuaChatMgr(function(frame) seen[1] = frame._cmdId .. frame._bytes .. frame.vcd end)");
  Step(1, 12);
  EXPECT_EQ(Seen(1), "1{}" + std::to_string(GetParam()));
  server.Signal(SIGKILL);
  EXPECT_EQ(Seen(1), "reconnecting");
}

TEST_P(SampleServer, TheChatScreenTalksWithTheSquareAndGoesBack) {
  Lua(R"(Chat, back = require 'screens.chat', 0
         Chat.open(function() back = back + 1 end, settings.chatHost, settings.chatPort)
         function plain(text) return (text:gsub('<[^>]*>', '')) end
         function talk() return plain(Chat.talk.text) end)");
  ASSERT_TRUE(WaitUntil([&] { return Lua<bool>("return Chat.status.text == 'online'"); }));
  ASSERT_TRUE(WaitUntil([&] { return Lua<bool>("return plain(Chat.members.text) == 'Marta\\nOdo\\nAyla'"); }));
  EXPECT_TRUE(WaitUntil([&] { return Lua<bool>("return talk() == 'Marta: Welcome to the square, Ayla!'"); }));

  Lua("Chat.send.onClick:Invoke()");
  Lua("Chat.input.text = 'Any work?' Chat.send.onClick:Invoke() assert(Chat.input.text == '')");
  EXPECT_TRUE(WaitUntil([&] {
    return Lua<bool>(R"(return talk() == "Marta: Welcome to the square, Ayla!\nAyla: Any work?\n" ..
                                                   "Marta: Something howls by the old mill. Take a lantern.")");
  }));

  Lua("Chat.back.onClick:Invoke()");
  EXPECT_EQ(Lua<int>("return back"), 1);
  Step();
  EXPECT_TRUE(Lua<bool>("return engine.SceneObject.Find('Chat') == nil and Chat.room.status == 'offline'"));
}

INSTANTIATE_TEST_SUITE_P(BodyModes, SampleServer, testing::Values(1, 2), testing::PrintToStringParamName());

}  // namespace
