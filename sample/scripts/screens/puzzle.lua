-- The picture puzzle: a picture cut into four, one piece left blank, dealt in random order; click a piece beside
-- the blank to slide it. Two pictures, then the game-over view.
--
--   local Puzzle = require "screens.puzzle"
--   Puzzle.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local Puzzle = {}

local function fixed(name, parent, x, y, width, height)
  local object = engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(engine.RectTransform)
  rect.sizeDelta = engine.Vector2(width, height)
  rect.anchoredPosition = engine.Vector2(x, y)
  return object
end

local function view(name, parent, component)
  local object = look.place(name, parent, 0, 0, 1, 0.9)
  return object, object:AddComponent(component)
end

function Puzzle.open(onClose)
  local frame = GameFrame.new("Puzzle", "The picture puzzle", onClose)
  Puzzle.frame = frame
  local root = look.place("PuzzleGame", frame.screen, 0, 0, 1, 1)
  -- The controller and its views wake together, once every part is in place.
  root:SetActive(false)

  local home, homeView = view("Home", root, "HomeView")
  look.label("Hint", home, "Slide the pieces back into their picture", 28, look.PARCHMENT,
    engine.TextAnchor.MiddleCenter, 0.1, 0.55, 0.9, 0.7)
  homeView.quickStart = look.button("QuickStart", home, "Start", true, function() end, 0.4, 0.35, 0.6, 0.47)

  local game, gameView = view("Game", root, "GameView")
  local grid = fixed("Grid", game, 0, -10, 410, 410)
  local layout = grid:AddComponent(engine.GridLayoutGroup)
  layout.cellSize, layout.spacing = engine.Vector2(200, 200), engine.Vector2(10, 10)
  layout.constraint, layout.constraintCount = engine.GridLayoutGroup.Constraint.FixedColumnCount, 2
  local piece = fixed("Piece", game, 0, 0, 200, 200)
  piece:AddComponent(engine.Image)
  piece:AddComponent(engine.Button)
  piece:SetActive(false)
  local board = game:AddComponent("SetItems")
  board.gridTransform, board.gridGroup, board.ItemTemplate = grid.transform, layout, piece
  gameView.setItems = board
  gameView.ResetButton = look.button("Reset", game, "Deal again", false, function() end, 0.05, 0.1, 0.22, 0.2)
  gameView.PrevireButton = look.button("Preview", game, "Count down", false, function() end, 0.78, 0.1, 0.95, 0.2)
  gameView.timeText = look.label("Time", game, "", 26, look.PARCHMENT, engine.TextAnchor.MiddleLeft, 0.05, 0.8, 0.3, 0.9)
  gameView.logText = look.label("Log", game, "", 22, look.GOLD, engine.TextAnchor.MiddleRight, 0.6, 0.8, 0.95, 0.9)
  gameView:setTimeFunction(function(seconds) gameView.timeText.text = string.format("%d s", seconds) end)

  local over, overView = view("GameOver", root, "GameOverView")
  over:AddComponent(engine.Image).color = look.colour("#10142b", 0.9)
  look.label("Done", over, "Every picture is whole", 36, look.GOLD, engine.TextAnchor.MiddleCenter, 0.1, 0.55, 0.9, 0.7)
  overView.ResurgeBtn = look.button("Revive", over, "Play on", false, function() end, 0.3, 0.35, 0.48, 0.47)
  overView.HomeBtn = look.button("Home", over, "Home", true, function() end, 0.52, 0.35, 0.7, 0.47)

  local tips = look.panel("Tips", frame.screen, look.colour("#1b2142", 0.9), 0.35, 0.02, 0.65, 0.09)
  local tip = tips:AddComponent("TipManager")
  tip.displayText = look.label("Text", tips, "", 24, look.PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)

  local main = root:AddComponent("MainCtrl")
  main.homeView, main.gameView, main.gameOverView, main.luaBehaviour = homeView, gameView, over, frame.behaviour
  main:SetMaxLevel(2)
  main:ClearPictureName()
  main:AddPictureName("lantern")
  main:AddPictureName("hills")
  main:setPassFunction(function() frame:show(string.format("Picture %d done", main.level - 1)) end)
  root:SetActive(true)
  Puzzle.main, Puzzle.view, Puzzle.board, Puzzle.grid = main, gameView, board, grid
  frame:show("Two pictures")
  print("puzzle: open")
end

-- The pieces in grid order, by name, with the blank as "".
function Puzzle.arrangement()
  local names, grid = {}, Puzzle.grid.transform
  local blank = Puzzle.board.null_Img
  for i = 0, grid.childCount - 1 do
    local object = grid:GetChild(i).sceneObject
    if object.activeSelf then
      names[#names + 1] = (blank and object == blank.sceneObject) and "" or object.name
    end
  end
  return names
end

return Puzzle
