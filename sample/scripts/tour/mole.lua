-- Whack-a-mole by injected presses: every mole that pops up is hit until the time runs out, and the score is
-- reported.
local Hub = require("hub.Hub")
local Mole = require("screens.mole")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("mole"))
  tour:waitFor(function() return Mole.holes ~= nil end, "the burrows are dug")
  tour:waitFor(function()
    for _, hole in ipairs(Mole.holes) do
      if hole.touch.touch_possible then return true end
    end
    return false
  end, "a mole pops up", 300)
  local hits = 0
  for _ = 1, 900 do
    if Mole.frame.result then break end
    for _, hole in ipairs(Mole.holes) do
      if hole.touch.touch_possible then
        tour:click(hole.object)
        hits = hits + 1
        break
      end
    end
    tour:frames(1)
  end
  tour:check(hits >= 4, "moles were hit: " .. hits)
  tour:waitFor(function() return Mole.frame.result ~= nil end, "the time runs out", 900)
  tour:check(Mole.manager:GetScore() > 0, "the common moles scored")
  tour:check(Mole.frame.result == "game_over_" .. Mole.manager:GetScore(), "the score is reported")
  tour:frames(20)
end
