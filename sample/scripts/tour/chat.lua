-- The chat screen by injected input: the room is joined, a line typed into the field is said with the Say button,
-- comes back from the server into the talk and is answered by a villager.
local engine = Host.engine
local Hub = require("hub.Hub")
local Chat = require("screens.chat")

local LINE = "Is there any work in the village?"

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("chat"))
  tour:waitFor(function() return Chat.root ~= nil end, "the chat screen is open")
  tour:waitFor(function() return Chat.status.text == "online" end, "the room is joined", 500)
  tour:waitFor(function() return Chat.members.text:find("Ayla", 1, true) ~= nil end, "the player is among those present", 200)
  tour:waitFor(function() return Chat.talk.text:find("Welcome to the square, Ayla!", 1, true) ~= nil end,
    "the innkeeper welcomes the player", 200)

  -- A click focuses the field, which then takes the typing.
  tour:click(Chat.input.sceneObject)
  tour:waitFor(function() return Chat.input.isFocused end, "the field has the focus", 20)
  engine.Input.InjectText(LINE)
  tour:waitFor(function() return Chat.input.text == LINE end, "the typing reached the field", 20)

  tour:click(Chat.send.sceneObject)
  tour:waitFor(function() return Chat.input.text == "" end, "Say empties the field", 20)
  tour:waitFor(function() return Chat.talk.text:find("Ayla</color>: " .. LINE, 1, true) ~= nil end,
    "the line comes back from the server into the talk", 300)
  tour:waitFor(function() return Chat.talk.text:find("howls by the old mill", 1, true) ~= nil end,
    "the innkeeper answers it", 1000)

  -- Long lines wrap; the talk keeps the newest of them in its panel and drops the oldest.
  local long = "My lantern went out by the mill, and something with bright eyes watched me from the reeds "
    .. "while I fumbled for my flint; tell me, what sword would you sell a traveller who means to go back?"
  for turn = 1, 5 do
    tour:click(Chat.input.sceneObject)
    engine.Input.InjectText(long .. " " .. turn)
    tour:frames(2)
    tour:click(Chat.send.sceneObject)
    tour:waitFor(function() return Chat.talk.text:find(long .. " " .. turn, 1, true) ~= nil end,
      "long line " .. turn .. " comes back", 300)
  end
  tour:waitFor(function() return select(2, Chat.talk.text:gsub("not a coin less", "")) > 0 and #Chat.lines == 13 end,
    "the smith answers the last of them", 1000)
  local talk = Chat.talk.sceneObject:GetComponent(engine.RectTransform).rect
  tour:check(Chat.talk.preferredHeight <= talk.height, "the talk fits its panel")
  tour:check(Chat.talk.text:sub(-#"not a coin less.") == "not a coin less.", "the newest line is shown last")
  tour:check(Chat.talk.text:find("Welcome to the square", 1, true) == nil, "the oldest lines made room")
  tour:frames(20)
end
