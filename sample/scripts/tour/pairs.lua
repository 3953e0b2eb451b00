-- Find the pairs by injected clicks, through its three scenes: the missions' dialogs answer, a mission opens its
-- levels and a level its cards; a wrong pair turns back, then every pair is found over both stages, to the report
-- and the win dialog's stars; its next button deals the next level, and the table shows the stars and the unlock.
-- Back in the hub and in again, the mission shows its stars.
local Hub = require("hub.Hub")
local Pairs = require("screens.pairs")
local engine = Host.engine

return function(tour)
  local function find(path)
    local ok, object = pcall(Pairs.find, path)
    if not ok then tour:fail(object) end
    return object
  end
  local function inScene(name)
    -- A scene is read on another thread, which a busy machine may hold up for many quick frames.
    tour:waitFor(function() return Pairs.scene == name end, "the scene " .. name .. " is open", 1000)
    tour:frames(20)
  end

  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("pairs"))
  inScene("TessomiMissions")
  tour:click(find("ExitButton"))
  tour:frames(25)
  tour:click(find("ExitConfirmDialog/NoButton"))
  tour:frames(15)
  tour:check(Pairs.scene == "TessomiMissions", "no leaves the game running")
  tour:click(find("ResetButton"))
  tour:frames(25)
  tour:click(find("ResetGameConfirmDialog/YesButton"))
  tour:frames(15)
  tour:check(Pairs.frame.status.text == "Progress reset", "yes resets the progress")

  tour:click(find("Mission-1"))
  inScene("TessomiLevels")
  tour:check(find("Level-2/Lock").activeSelf, "level 2 starts locked")
  tour:click(find("Level-1"))
  inScene("TessomiGame")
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
  tour:waitFor(function() return Pairs.result ~= nil end, "the game reports", 100)
  tour:check(Pairs.result == "game_over_40", "eight pairs make 40")
  local saved = Host.DataManager.FindMissionDataById(1, Host.DataManager.instance.filterdMissionsData)
  tour:check(saved.levelsData[0].starsNumber == 3, "three stars are saved for the level")
  tour:check(not saved.levelsData[1].isLocked, "and level 2 is open")
  tour:frames(90)
  tour:check(find("GameScene/result/WinDialog/Stars/ThirdStar/ThirdStarFading").transform.localScale.x > 0.9,
    "the win dialog has lit its three stars")

  tour:click(find("GameScene/result/WinDialog/NextButton"))
  tour:waitFor(function() return Host.LevelsTable.selectedLevelID == 2 end, "the next button deals level 2")
  tour:check(Pairs.game.currentLevel.numberOfRows == 3, "a grid of three rows")
  tour:frames(30)
  tour:click(find("GameScene/MenuButton"))
  inScene("TessomiLevels")
  tour:check(find("Level-1"):GetComponent("TableLevel").starsNumber == 3, "the table shows the three stars")
  tour:check(not find("Level-2/Lock").activeSelf, "and level 2 unlocked")

  -- Back to the hub, and in again: the progress was kept.
  tour:click(Pairs.frame.back.sceneObject)
  tour:waitFor(function() return Hub.root.activeSelf end, "back takes the player to the hub")
  tour:check(Host.HostObjectExtention.IsNull(Host.AudioSources.instance), "and the game's music stops")
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("pairs"))
  inScene("TessomiMissions")
  tour:check(find("Mission-1/Score/StarsCount"):GetComponent(engine.Text).text == "3/6", "the mission shows its stars")
  tour:frames(20)
end
