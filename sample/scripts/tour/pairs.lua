-- Find the pairs by injected clicks: a wrong pair turns back, then every pair is found, over both stages, to the
-- report; the cleared level's stars are saved.
local Hub = require("hub.Hub")
local Pairs = require("screens.pairs")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("pairs"))
  tour:waitFor(function() return Pairs.game ~= nil end, "the cards are dealt")
  local function card(index) return Pairs.game.gridCells[index].sceneObject end
  for stage = 1, 2 do
    tour:waitFor(function() return Pairs.game.enableClick end, "stage " .. stage .. " is shown", 200)
    local level = Pairs.game.currentLevel
    if stage == 1 then
      -- Two cards of different pairs turn back.
      tour:click(card(level.pairs[0].firstElement.index))
      tour:click(card(level.pairs[1].firstElement.index))
      tour:waitFor(function() return Pairs.game.enableClick end, "a wrong pair turns back", 100)
      tour:check(Pairs.game:GetScore() == 0, "and scores nothing")
    end
    for i = 0, level.pairs.Count - 1 do
      tour:click(card(level.pairs[i].firstElement.index))
      tour:click(card(level.pairs[i].secondElement.index))
    end
    tour:frames(5)
  end
  tour:waitFor(function() return Pairs.frame.result ~= nil end, "the game reports", 100)
  tour:check(Pairs.frame.result == "game_over_40", "eight pairs make 40")
  local saved = Host.DataManager.FindMissionDataById(1, Pairs.data.filterdMissionsData)
  tour:check(saved.levelsData[0].starsNumber == 3, "three stars are saved for the level")
  tour:frames(20)
end
