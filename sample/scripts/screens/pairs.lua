-- Find the pairs: eight cards face down; turn two at a time, and a matching pair stays open. Two stages on one level
-- of one mission, with the player's stars and unlocks kept in the save file.
--
--   local Pairs = require "screens.pairs"
--   Pairs.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local Pairs = {}

local FACES = { look.GOLD, look.TEAL, look.EMBER, look.colour("#d9777f") }

-- A sprite of one colour, with a lighter frame.
local function plain(colour)
  local texture = engine.Texture(32, 32)
  for y = 0, 31 do
    for x = 0, 31 do
      local edge = x < 2 or y < 2 or x > 29 or y > 29
      texture:SetPixel(x, y, edge and look.PARCHMENT or colour)
    end
  end
  texture:Apply()
  return engine.Sprite.Create(texture, engine.Rect(0, 0, 32, 32))
end

local function child(name, parent, left, bottom, right, top)
  local object = look.place(name, parent, left, bottom, right, top)
  object:AddComponent(engine.Image).raycastTarget = false
  return object
end

-- The card that the grid copies: its back, the face shown through "Content", and the matched mark.
local function cardTemplate(parent)
  local card = engine.SceneObject("Card")
  card.transform:SetParent(parent.transform, false)
  card:AddComponent(engine.RectTransform)
  card:AddComponent(engine.Image)
  card:AddComponent(engine.Button)
  child("Blured", card, 0, 0, 1, 1):GetComponent(engine.Image).color = engine.Color(1, 1, 1, 0.15)
  child("Content", card, 0.08, 0.08, 0.92, 0.92)
  child("GridCell_sp", card, 0.4, 0.05, 0.6, 0.2):GetComponent(engine.Image).color = look.PARCHMENT
  card:SetActive(false)
  return card
end

-- The missions scene's one mission: a level of 2 x 4 cards, shuffled on every build.
local function mission(parent)
  local object = engine.SceneObject("Mission-1")
  object.tag = "Mission"
  object.transform:SetParent(parent.transform, false)
  local levels = object:AddComponent("LevelsManager")
  levels.initialDelay, levels.delayBetweenCells, levels.randomShuffleOnBuild = 1.2, 0.05, true
  local level = Host["Level"]()
  level.numberOfRows, level.numberOfColumns = 2, 4
  local back, hidden = plain(look.SLATE), plain(look.INK)
  local pairs = {}
  for i, colour in ipairs(FACES) do
    local pair = Host["Level+Pair"]()
    pair.backgroundSprite, pair.normalSprite, pair.onClickSprite = back, hidden, plain(colour)
    pairs[i] = pair
  end
  level.pairs = pairs
  levels.levels = { level }
  local component = object:AddComponent("Mission")
  component.missionTitle = "The orchard"
  return component
end

function Pairs.open(onClose)
  local frame = GameFrame.new("Pairs", "Find the pairs", onClose)
  Pairs.frame = frame
  -- The progress lives as long as the client; the first opening makes its keeper.
  if not Host.DataManager.instance then engine.SceneObject("DataManager"):AddComponent("DataManager") end
  local data = Host.DataManager.instance
  local chosen = mission(frame.root)
  data:InitGameData()
  chosen:Select()
  Host.LevelsTable.SelectLevel(0)
  Pairs.data = data

  local gameScene = look.place("GameScene", frame.screen, 0, 0, 1, 0.9)
  local grid = look.place("Grid", gameScene, 0.1, 0.12, 0.9, 0.82)
  local time = look.label("Time", gameScene, "", 26, look.PARCHMENT, engine.TextAnchor.MiddleCenter, 0.3, 0.86, 0.7, 0.97)
  time.raycastTarget = false
  local timer = time.sceneObject:AddComponent("Timer")
  timer.uiText, timer.prefix = time, " seconds"
  local result = look.panel("result", gameScene, look.colour("#1b2142", 0.92), 0.3, 0.3, 0.7, 0.6)
  Pairs.resultText = look.label("Text", result, "", 36, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  result:SetActive(false)

  local game = gameScene:AddComponent("PairsGameManager")
  game.gridCellTemplate, game.gridRectTransform = cardTemplate(gameScene), grid:GetComponent(engine.RectTransform)
  -- It finds its countdown as "Time".
  game.result, game.luaBehaviour = result, frame.behaviour
  timer.timeOutObject, timer.timeOutCallBack = gameScene, "OnTimeOut"
  game:setScoreCall(function() frame:show(string.format("Score %d", game:GetScore())) end)
  frame.report = function(text)
    Pairs.resultText.text = "Score " .. text:match("game_over_(%d+)")
    result:SetActive(true)
    result.transform:SetAsLastSibling()
  end
  game:ClearLevelData()
  game:AddLevelData(45, 1)
  game:AddLevelData(40, 1)
  game:SetMaxLevel(2)
  game:StartGame()
  Pairs.game = game
  frame:show("Score 0")
  print("pairs: open")
end

return Pairs
