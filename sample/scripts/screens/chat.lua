-- The chat screen: the village square's talk, who is there, a field to type in and a button that says it.
--
--   local Chat = require "screens.chat"
--   Chat.open(function() ... end)   -- called when the player goes back
--
-- The room is at the settings "chatHost" and "chatPort", which the sample's server publishes, unless `open` is given
-- a host and a port after the function.
local engine = Host.engine
local ChatRoom = require "net.ChatRoom"

local PLAYER = "Ayla"
local SHOWN_LINES = 12

local look = require "screens.Look"
local colour, place, panel, label, button = look.colour, look.place, look.panel, look.label, look.button
local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL

-- Hints and headings, not yet text: parchment, faded.
local HINT = colour("#f7eedb", 0.45)
-- Names as the talk shows them: the player's own in teal, everyone else's in gold.
local PLAYER_NAME, OTHER_NAME = "#4fc3b5", "#f5c76b"

local STATUS_COLOURS = {connecting = GOLD, online = TEAL, reconnecting = GOLD, offline = EMBER}

local Chat = {}


-- The newest lines that fit the talk's panel. Wrapped lines take more room, and a text too tall for its rectangle
-- loses its last lines, which here are the newest, so the oldest make room instead.
local function showLines()
  local height = Chat.talk.sceneObject:GetComponent(engine.RectTransform).rect.height
  local first = math.max(1, #Chat.lines - SHOWN_LINES + 1)
  repeat
    Chat.talk.text = table.concat(Chat.lines, "\n", first)
    first = first + 1
  until first > #Chat.lines or Chat.talk.preferredHeight <= height
end

local function say()
  local text = Chat.input.text
  if text:match("^%s*$") or not Chat.room:say(text) then return end
  Chat.input.text = ""
end

function Chat.open(onClose, host, port)
  Chat.lines = {}
  local root = look.overlay("Chat", nil, 10)
  Chat.root = root

  local screen = panel("Background", root, NIGHT, 0, 0, 1, 1)
  label("Title", screen, "The village square", 36, GOLD, nil, 0.04, 0.88, 0.6, 0.97)
  Chat.status = label("Status", screen, "connecting", 22, GOLD, engine.TextAnchor.MiddleRight, 0.6, 0.88, 0.96, 0.97)

  local talk = panel("Talk", screen, INK, 0.04, 0.16, 0.7, 0.86)
  Chat.talk = label("Lines", talk, "", 22, PARCHMENT, engine.TextAnchor.LowerLeft, 0.03, 0.03, 0.97, 0.97)
  Chat.talk.supportRichText = true
  local present = panel("Present", screen, INK, 0.72, 0.16, 0.96, 0.86)
  label("Heading", present, "Present", 20, HINT, nil, 0.08, 0.88, 0.92, 0.98)
  Chat.members = label("Members", present, "", 22, PARCHMENT, engine.TextAnchor.UpperLeft, 0.08, 0.04, 0.92, 0.86)
  Chat.members.supportRichText = true

  local field = panel("Field", screen, SLATE, 0.04, 0.04, 0.7, 0.13)
  Chat.input = field:AddComponent(engine.InputField)
  Chat.input.textComponent = label("Text", field, "", 22, PARCHMENT, nil, 0.03, 0, 0.97, 1)
  Chat.input.placeholder = label("Placeholder", field, "Say something to the square", 22, HINT, nil, 0.03, 0, 0.97, 1)
  Chat.input.characterLimit = 200
  Chat.send = button("Send", screen, "Say", true, say, 0.72, 0.04, 0.84, 0.13)
  Chat.back = button("Back", screen, "Back", false, function() Chat.close() end, 0.86, 0.04, 0.96, 0.13)
  Chat.onClose = onClose

  host = host or engine.Application.GetSetting("chatHost")
  port = port or engine.Application.GetSetting("chatPort")
  Chat.room = ChatRoom.join(host or "127.0.0.1", port or 0, PLAYER, {
    onStatus = function(status)
      Chat.status.text = status
      Chat.status.color = STATUS_COLOURS[status] or GOLD
    end,
    onMembers = function(names)
      local shown = {}
      for i, name in ipairs(names) do
        shown[i] = ("<color=%s>%s</color>"):format(name == PLAYER and PLAYER_NAME or OTHER_NAME, name)
      end
      Chat.members.text = table.concat(shown, "\n")
    end,
    onLine = function(from, text)
      local name = from == PLAYER and PLAYER_NAME or OTHER_NAME
      Chat.lines[#Chat.lines + 1] = ("<color=%s>%s</color>: %s"):format(name, from, text)
      showLines()
    end,
  })
  print("chat: open")
end

function Chat.close()
  if not Chat.root then return end
  Chat.room:leave()
  engine.SceneObject.Destroy(Chat.root)
  Chat.root = nil
  print("chat: closed")
  if Chat.onClose then Chat.onClose() end
end

return Chat
