-- The timing needle: a needle turns round the lock; tap while its tip lies on the dot. Two levels of dots.
--
--   local Needle = require "screens.needle"
--   Needle.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local GameFrame = require "screens.GameFrame"

local Needle = {}

function Needle.open(onClose)
  local frame = GameFrame.new("Needle", "The lock", onClose)
  Needle.frame = frame
  local root = frame:content("Needle")
  local find = function(path) return GameFrame.find(root, path) end
  local game = root:GetComponent("Quenbry.Spindral.GameManager")
  game.luaBehaviour = frame.behaviour
  Needle.game = game
  Needle.player = find("Lock/NeedlePivot"):GetComponent("Quenbry.Spindral.Player")
  Needle.dot = find("Lock/DotPivot"):GetComponent("Quenbry.Spindral.DotPosition")
  local heading = find("result/Heading"):GetComponent(engine.Text)
  Needle.resultText = find("result/Text"):GetComponent(engine.Text)

  local function level() game.levelTopScreen.text = string.format("Level %d of %d", game:GetCurrentLevel(), game:GetMaxLevel()) end
  game:setLockNumCall(level)
  -- Each cleared level turns the sky to another colour of the palette, which the next visit starts from.
  local colours = root:GetComponent("Quenbry.Spindral.ColorManager")
  game:setPassCall(function()
    frame:show("Level cleared")
    colours:ChangeColor()
  end)
  game:setFailCall(function()
    frame:show("The needle slipped")
    heading.text = "The lock holds"
  end)
  game:setOpenCall(function() frame:show(string.format("Score %d", game:GetScore())) end)
  frame.report = function(text)
    if not game.isGameOver then heading.text = "Unlocked!" end
    Needle.resultText.text = string.format("Score %s", text:match("game_over_(%d+)") or "?")
  end
  game:ClearLevelData()
  game:AddLevelData(3, 2.6)
  game:AddLevelData(4, 2.2)
  game:SetMaxLevel(2)
  game:resetGame()
  game:FirstStartGame()
  frame:show("Tap when the needle meets the dot")
  print("needle: open")
end

-- How far the needle's tip is from the dot's centre, on the screen.
function Needle.gap()
  local tip = Needle.player:GetTransform().position
  local dot = Needle.dot:GetPosition()
  return math.sqrt((tip.x - dot.x) ^ 2 + (tip.y - dot.y) ^ 2)
end

return Needle
