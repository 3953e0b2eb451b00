-- Pin shooting: a tap fires the waiting pin into the turning board, where it sticks and turns with it. All pins of a
-- level in, the board leaves and the next comes; a pin that touches another loses the run.
--
--   local Pins = require "screens.pins"
--   Pins.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local GameFrame = require "screens.GameFrame"

local Pins = {}

function Pins.open(onClose)
  local frame = GameFrame.new("Pins", "The spinning board", onClose)
  Pins.frame = frame
  local root = frame:content("Pins")
  local text = function(path) return GameFrame.find(root, path):GetComponent(engine.Text) end
  Pins.win, Pins.finish, Pins.left = text("result/win"), text("result/Finish"), text("Left")
  local game = root:GetComponent("UIGame")
  game.luaBehaviour, game.ScoreText = frame.behaviour, frame.status
  game:ClearLevelData()
  game:AddLevelData(1, 4, 1)
  game:AddLevelData(3, 5, -1)
  Pins.game = game
  print("pins: open")
end

return Pins
