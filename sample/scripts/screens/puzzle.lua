-- The picture puzzle: a picture cut into four, one piece left blank, dealt in random order; click a piece beside
-- the blank to slide it. Two pictures, then the game-over view.
--
--   local Puzzle = require "screens.puzzle"
--   Puzzle.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local GameFrame = require "screens.GameFrame"

local Puzzle = {}

function Puzzle.open(onClose)
  local frame = GameFrame.new("Puzzle", "The picture puzzle", onClose)
  Puzzle.frame = frame
  local root = frame:content("Puzzle")
  local find = function(path) return GameFrame.find(root, path) end
  local gameView = find("Game"):GetComponent("GameView")
  local board = find("Game"):GetComponent("SetItems")
  local grid = find("Game/Grid")
  gameView:setTimeFunction(function(seconds) gameView.timeText.text = string.format("%d s", seconds) end)
  local main = root:GetComponent("MainCtrl")
  main.luaBehaviour = frame.behaviour
  main:SetMaxLevel(2)
  main:ClearPictureName()
  main:AddPictureName("lantern")
  main:AddPictureName("hills")
  main:setPassFunction(function() frame:show(string.format("Picture %d done", main.level - 1)) end)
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
