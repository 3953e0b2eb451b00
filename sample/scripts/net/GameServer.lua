-- Calls to the sample's game server: a table goes out as JSON, and a table comes back.
--
--   local game = GameServer.new(gameUrl)
--   game:call("login", {name = "Ayla"}, function(reply, problem) ... end)
local json = require "rapidjson"
local base64 = require "net.base64"

local http = Host.pz.framework.HttpRequest.Inst

local PLAIN, ENCIPHERED = 1, 2
local TIMEOUT_SECONDS = 10
local PROBLEMS = {
  is_http_error = "The server refused the request.",
  is_network_error = "The server cannot be reached.",
  is_http_request_time_out = "The server did not answer in time.",
}

local GameServer = {}
GameServer.__index = GameServer

--- Enciphers all game and chat traffic from now on; without a configuration, makes it plain again.
function GameServer.useCipher(configuration)
  if configuration then
    assert(Host.pz.framework.LuaZipHelper.Inst:PcxClientSdkInit(configuration), "the cipher cannot be set up")
  end
  http.vcd = configuration and ENCIPHERED or PLAIN
end

function GameServer.new(url)
  return setmetatable({url = url}, GameServer)
end

--- Calls `done(reply)` or `done(nil, problem)`, where the problem is a sentence for the player.
function GameServer:call(action, request, done)
  local plain = http.vcd ~= ENCIPHERED
  local url = ("%s/%s?vcd=%d"):format(self.url, action, http.vcd)
  local text = json.encode(request)

  http:SendMsg(url, action, plain and base64.encode(text) or text, "POST", TIMEOUT_SECONDS, function(ok, data)
    if not ok then return done(nil, PROBLEMS[data]) end
    local readable, reply = pcall(json.decode, plain and base64.decode(data) or data)
    if not readable or type(reply) ~= "table" then return done(nil, "The server's answer makes no sense.") end
    if reply.error then return done(nil, reply.error) end
    done(reply)
  end)
end

return GameServer
