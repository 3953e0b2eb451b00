-- The timing needle: a needle turns round the lock; tap while its tip lies on the dot. Two levels of dots.
--
--   local Needle = require "screens.needle"
--   Needle.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local RADIUS = 180

local Needle = {}

local at = GameFrame.at

function Needle.open(onClose)
  local frame = GameFrame.new("Needle", "The lock", onClose)
  Needle.frame = frame
  local lock = at("Lock", frame.screen, 0, -20, 2 * RADIUS + 60, 2 * RADIUS + 60, look.INK)
  local clock = at("Dial", lock, 0, 0, 2 * RADIUS - 40, 2 * RADIUS - 40, look.SLATE)
  local count = look.label("Count", clock, "", 64, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  count.raycastTarget = false

  local dotPivot = at("DotPivot", lock, 0, 0, 1, 1)
  local dot = at("Dot", dotPivot, 0, RADIUS, 40, 40, look.GOLD)
  local needlePivot = at("NeedlePivot", lock, 0, 0, 1, 1)
  at("Shaft", needlePivot, 0, RADIUS / 2, 8, RADIUS, look.TEAL)
  local tip = at("Tip", needlePivot, 0, RADIUS, 16, 16, look.PARCHMENT)
  local result = look.panel("result", frame.screen, look.colour("#1b2142", 0.9), 0.3, 0.35, 0.7, 0.6)
  Needle.resultText = look.label("Text", result, "", 40, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  result:SetActive(false)

  local game = frame.root:AddComponent("Quenbry.Spindral.GameManager")
  game.levelCenterScreen, game.result, game.luaBehaviour = count, result, frame.behaviour
  local player = needlePivot:AddComponent("Quenbry.Spindral.Player")
  player.playerTransform = tip.transform
  local dotPosition = dotPivot:AddComponent("Quenbry.Spindral.DotPosition")
  dotPosition.dotTransform, dotPosition.dotRectTransform = dot.transform, dot:GetComponent(engine.RectTransform)
  Needle.game, Needle.player, Needle.dot = game, player, dotPosition

  game:setPassCall(function() frame:show("Level cleared") end)
  game:setFailCall(function() frame:show("The needle slipped") end)
  game:setOpenCall(function() frame:show(string.format("Score %d", game:GetScore())) end)
  frame.report = function(text)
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
