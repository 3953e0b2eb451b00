-- The sample's entry: the hub, and with the setting "tour" the tour of one screen.
local engine = Host.engine
local Hub = require("hub.Hub")

GameMain = {}

local tour
local tourName = engine.Application.GetSetting("tour")
if type(tourName) == "string" and tourName ~= "" then tour = require("tour.Tour").new(tourName) end

function GameMain.update(dt, unscaledDt)
  if tour then tour:update(unscaledDt) end
end

function GameMain.onApplicationFocus(focused) end

function GameMain.onApplicationQuit() end

Hub.open()
