-- Whack-a-mole by injected presses: every mole that pops up is hit until the last second of the run. The tour keeps
-- its own tally of the hits, +5 for a common mole and -3 for a rare one but never below 0, and checks the game's score
-- and its report against it. Moles still score after the end, and the end panel then covers the middle one, so no
-- press may be on its way when the time runs out.
local Hub = require("hub.Hub")
local Mole = require("screens.mole")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("mole"))
  tour:waitFor(function() return Mole.holes ~= nil end, "the burrows are dug")

  local frame, manager = Mole.frame, Mole.manager

  tour:waitFor(function()
    for _, hole in ipairs(Mole.holes) do
      if hole.touch.touch_possible then return true end
    end
    return false
  end, "a mole pops up", 300)
  local tally, common, rare = 0, 0, 0
  for _ = 1, 900 do
    if manager.timer.tempTime <= 1 then break end
    for _, hole in ipairs(Mole.holes) do
      if hole.touch.touch_possible then
        -- A mole stays up for two seconds, so the press lands while it is up.
        if hole.touch.BedMole then
          tally, common = tally + 5, common + 1
        else
          tally, rare = math.max(0, tally - 3), rare + 1
        end
        tour:click(hole.object)
        break
      end
    end
    tour:frames(1)
  end
  tour:check(common + rare >= 4, string.format("moles were hit: %d common, %d rare", common, rare))
  tour:check(frame.result == nil, "the hits ended before the time")
  tour:waitFor(function() return frame.result ~= nil end, "the time runs out", 100)
  tour:check(manager:GetScore() == tally, string.format("the score %d is the tally of the hits", tally))
  tour:check(frame.result == "game_over_" .. tally, "the score is reported: " .. frame.result)
  tour:frames(15)
end
