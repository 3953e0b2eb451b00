-- The timing needle by injected taps: each dot is hit as the needle's tip crosses it, through both levels, to the
-- report of the score.
local engine = Host.engine
local Hub = require("hub.Hub")
local Needle = require("screens.needle")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("needle"))
  tour:waitFor(function() return Needle.game ~= nil and Needle.game.gameIsStarted end, "the needle turns")
  local hits = 0
  while hits < 7 do
    tour:waitFor(function()
      return Needle.game.gameIsStarted and not Needle.game.isSuccess and Needle.gap() < 12
    end, "the tip meets dot " .. (hits + 1), 600)
    engine.Input.InjectClick(engine.Vector2(640, 200))
    tour:frames(2)
    hits = hits + 1
  end
  tour:waitFor(function() return Needle.frame.result ~= nil end, "the run reports", 120)
  tour:check(Needle.frame.result == "game_over_35", "seven dots make 35")
  tour:check(Needle.game.result.activeSelf, "the result panel shows")
  tour:frames(30)
end
