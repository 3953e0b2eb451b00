-- The connection to the sample's chat room. It joins again by itself after a reconnect. One at a time.
--
--   local room = ChatRoom.join(chatHost, chatPort, "Ayla", {
--     onLine = function(from, text) ... end,
--     onMembers = function(names) ... end,
--     onStatus = function(status) ... end,  -- "online", "reconnecting" or "offline"
--   })
--   room:say("Hello!")
--   room:leave()
local json = require "rapidjson"

local HEARTBEAT, JOIN, SAY = 1, 2, 3

local ChatRoom = {}
ChatRoom.__index = ChatRoom

local function tell(room, handler, ...)
  if room.listener[handler] then room.listener[handler](...) end
end

local function setStatus(room, status)
  if room.status == status then return end
  room.status = status
  tell(room, "onStatus", status)
end

local function onEvent(room, event)
  if event == "connect_success" or event == "reconnect_success" then
    room.client:SendMsg(json.encode {name = room.name}, JOIN)
    setStatus(room, "online")
  elseif event == "disconnect" then
    setStatus(room, "reconnecting")
  elseif event == "change_address" then
    room:leave() -- The sample has no second address to try.
  end
end

local function onFrame(room, frame)
  if frame._cmdId == SAY then
    local line = json.decode(frame._bytes)
    tell(room, "onLine", line.from, line.text)
  elseif frame._cmdId == JOIN then
    tell(room, "onMembers", json.decode(frame._bytes).members)
  end
end

--- Every handler of `listener` is optional.
function ChatRoom.join(host, port, name, listener)
  local client = Host.ChatClient.Instance
  local room = setmetatable({client = client, name = name, listener = listener, status = "connecting"}, ChatRoom)
  client:CloseChatSocket()
  client:RegisterLuaChatMgr(function(frame) onFrame(room, frame) end)
  client:Connect(host, port, function(event) onEvent(room, event) end)
  client:SetHeartbeatByte("{}", HEARTBEAT)
  return room
end

--- False when the room is not online. The line comes back through `onLine`, as everyone else's do.
function ChatRoom:say(text)
  if self.status ~= "online" then return false end
  self.client:SendMsg(json.encode {text = text}, SAY)
  return true
end

function ChatRoom:leave()
  if self.status == "offline" then return end
  self.client:CloseChatSocket()
  setStatus(self, "offline")
end

return ChatRoom
