-- Pin shooting by injected taps: a pin every half second, so that they stick apart, through both levels to the win.
local engine = Host.engine
local Hub = require("hub.Hub")
local Pins = require("screens.pins")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("pins"))
  tour:waitFor(function() return Pins.game ~= nil and Pins.game.arrNum == 4 end, "the first level is set")
  for level = 1, 2 do
    tour:waitFor(function() return Pins.game._lv == level and not Pins.game._isOver end, "level " .. level, 200)
    while Pins.game.arrNum > 0 do
      tour:frames(25)
      engine.Input.InjectClick(engine.Vector2(640, 150))
      tour:frames(1)
    end
  end
  tour:waitFor(function() return Pins.frame.result ~= nil end, "the run ends", 300)
  tour:check(Pins.frame.result == "game_over_45", "nine pins in make 45")
  tour:check(Pins.win.sceneObject.activeSelf, "the board shows the win")
  tour:frames(20)
end
