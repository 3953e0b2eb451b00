-- The sample's entry: the hub, and with the setting "tour" the tour of one screen.
local engine = Host.engine
local Hub = require("hub.Hub")

GameMain = {}

-- The platform library answers through the object that carries the SDK component, by its name.
local platform = engine.SceneObject("PlatformSdk")
platform:KeepAcrossScenes()
platform:AddComponent(Host.SdkComponent)

local tour
local tourName = engine.Application.GetSetting("tour")
if type(tourName) == "string" and tourName ~= "" then tour = require("tour.Tour").new(tourName) end

function GameMain.update(dt, unscaledDt)
  if tour then tour:update(unscaledDt) end
end

function GameMain.onApplicationFocus(focused) end

function GameMain.onApplicationQuit() end

Hub.open()
