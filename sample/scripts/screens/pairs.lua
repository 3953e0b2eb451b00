-- Find the pairs: the game's three stored scenes, "TessomiMissions", "TessomiLevels" and "TessomiGame", under a
-- frame that stays while they change. A mission opens its table of levels and a level its grid of face-down cards;
-- turn two at a time, and a matching pair stays open. Each level is played in two stages, and the stars and unlocks
-- are kept in the save file.
--
--   local Pairs = require "screens.pairs"
--   Pairs.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework
local GameFrame = require "screens.GameFrame"

local Pairs = {}

Pairs.BUNDLE = "scene_tessomi"
-- Seconds of each stage of a level.
Pairs.STAGES = { 45, 40 }

-- The object at `path`, whose first name is that of an active object; what lies below it may be hidden.
local function find(path)
  local first, rest = path:match("^([^/]+)/?(.*)$")
  local object = engine.SceneObject.Find(first)
  local found = object and (rest == "" and object.transform or object.transform:Find(rest))
  if not found then error("the scene has no " .. path) end
  return found.sceneObject
end
Pairs.find = find

local function events() return find("UIEvents"):GetComponent("UIEvents") end

-- Binds each button at its path to the scene's handler of that name.
local function bind(buttons)
  local handlers = events()
  for path, handler in pairs(buttons) do
    find(path):GetComponent(engine.Button).onClick:Add(function() handlers[handler](handlers) end)
  end
end

-- The buttons that hand themselves, or their slider, to the scene's handlers.
local function bindMissions()
  bind({ ResetButton = "ShowResetGameConfirmDialog", ExitButton = "ShowExitConfirmDialog" })
  local handlers = events()
  for _, dialog in ipairs({ "ResetGameConfirmDialog", "ExitConfirmDialog" }) do
    for _, name in ipairs({ "YesButton", "NoButton" }) do
      local button = find(dialog .. "/" .. name)
      button:GetComponent(engine.Button).onClick:Add(function()
        if dialog == "ExitConfirmDialog" then
          handlers:ExitConfirmDialogEvent(button)
        else
          handlers:ResetGameConfirmDialogEvent(button)
        end
        if dialog ~= "ExitConfirmDialog" then Pairs.frame:show("Progress " .. (name == "YesButton" and "reset" or "kept")) end
      end)
    end
  end
  local music = find("Options/Music"):GetComponent(engine.Slider)
  music.onValueChanged:Add(function() handlers:ChangeMusicLevel(music) end)
  local effects = find("Options/Effects"):GetComponent(engine.Slider)
  effects.onValueChanged:Add(function() handlers:ChangeEffectsLevel(effects) end)
  Pairs.frame:show("Two missions")
end

local function stars()
  local mission = Host.Mission.selectedMission
  local saved = Host.DataManager.FindMissionDataById(mission.ID, Host.DataManager.instance.filterdMissionsData)
  local level = saved and saved:FindLevelDataById(Host.LevelsTable.selectedLevelID)
  return level and level.starsNumber or 0
end

local function startGame()
  bind({
    ["GameScene/BackButton"] = "GameBackButtonEvent", ["GameScene/RefreshButton"] = "GameRefreshButtonEvent",
    ["GameScene/NextButton"] = "GameNextButtonEvent", ["GameScene/MenuButton"] = "GameMenuButtonEvent",
    ["GameScene/result/WinDialog/NextButton"] = "WinDialogNextButtonEvent", ["GameScene/result/WinDialog/MenuButton"] = "GameMenuButtonEvent",
    ["GameScene/result/TimeOutDialog/MenuButton"] = "GameMenuButtonEvent",
  })
  local scene = find("GameScene")
  local game = scene:GetComponent("PairsGameManager")
  Pairs.game = game
  local mission = Host.Mission.selectedMission
  find("GameScene/MissionTitle"):GetComponent(engine.Text).text = mission.missionTitle
  find("GameScene/Level"):GetComponent(engine.Text).text = string.format("Level %d  ·  %d stages",
    Host.LevelsTable.selectedLevelID, #Pairs.STAGES)
  game:setScoreCall(function() Pairs.frame:show(string.format("Score %d", game:GetScore())) end)
  scene:GetComponent("pz.framework.LuaBehaviour"):RegistButtonClick(function(_, text)
    print("pairs: " .. text)
    Pairs.result = text
    local score = text:match("game_over_(%d+)") or "0"
    local timeUp = find("GameScene/Time"):GetComponent("Timer"):GetTimeInSeconds() <= 0
    if timeUp then
      find("GameScene/result/TimeOutDialog/Score"):GetComponent(engine.Text).text = "Score " .. score
      find("GameScene/result/TimeOutDialog"):GetComponent("TimeOutDialog"):Show()
    else
      find("GameScene/result/WinDialog/Score"):GetComponent(engine.Text).text = "Score " .. score
      find("GameScene/result/WinDialog"):GetComponent("WinDialog"):Show(stars())
    end
    Host.BlackArea.Show()
    -- The next level starts again from its first stage.
    game:resetGame()
  end)
  game:ClearLevelData()
  for _, seconds in ipairs(Pairs.STAGES) do game:AddLevelData(seconds, 1) end
  game:SetMaxLevel(#Pairs.STAGES)
  game:StartGame()
  Pairs.frame:show("Score 0")
end

local function loaded(name)
  print("pairs: scene " .. name)
  Pairs.scene = name
  if name == "TessomiMissions" then
    bindMissions()
  elseif name == "TessomiLevels" then
    bind({ ["Canvas/BackButton"] = "LoadMissionsScene" })
    Pairs.frame:show("Choose a level")
  elseif name == "TessomiGame" then
    startGame()
  end
end

function Pairs.open(onClose)
  -- The hub waits, hidden, above the game's scenes.
  local Hub = require "hub.Hub"
  if Hub.root then Hub.root:KeepAcrossScenes() end
  framework.AssetBundleHelper.Inst:LoadAssetBundleSync(Pairs.BUNDLE, nil, true)
  local frame = GameFrame.new("Pairs", "Find the pairs", onClose, { kept = true })
  Pairs.frame, Pairs.game, Pairs.result, Pairs.scene = frame, nil, nil, nil
  engine.Scenes.loaded:Add(loaded)
  local close = frame.close
  frame.close = function(self)
    if self.closed then return end
    engine.Scenes.loaded:Remove(loaded)
    -- An empty scene takes the game's away; what is kept across scenes stays, but for the game's music.
    engine.Scenes.Load("Outside")
    local sources = Host.AudioSources.instance
    if sources then engine.SceneObject.Destroy(sources.sceneObject) end
    close(self)
  end
  engine.Scenes.Load("TessomiMissions")
  print("pairs: open")
end

return Pairs
