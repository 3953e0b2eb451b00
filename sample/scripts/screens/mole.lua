-- Whack-a-mole: three holes whose moles pop up and hide; a press on one that is up swings the hammer. The common
-- brown moles earn 5, the rare red ones cost 3. The run lasts twelve seconds.
--
--   local Mole = require "screens.mole"
--   Mole.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local GameFrame = require "screens.GameFrame"

local Mole = {}

-- How high a mole stands in its pit: down below it when hidden, up to its shoulders when out.
local DOWN, RISE = -190, 176

function Mole.open(onClose)
  local frame = GameFrame.new("Moles", "The burrows", onClose)
  Mole.frame = frame
  local root = frame:content("Mole")
  local find = function(path) return GameFrame.find(root, path) end
  local manager = root:GetComponent("Mole_Manager")
  manager.luaBehaviour = frame.behaviour
  manager:SetWaitTimes(0.3, 1.4)
  manager:SetLimitTime(12)
  Mole.manager = manager
  Mole.endText = find("End/Text"):GetComponent(engine.Text)

  Mole.holes = {}
  for i = 1, 3 do
    local hole = find("Hole" .. i)
    Mole.holes[i] = {
      object = hole, touch = hole:GetComponent("Mole_Touch"), skeleton = hole:GetComponent(engine.SkeletonAnimation),
      common = find("Hole" .. i .. "/Pit/Mole"), rare = find("Hole" .. i .. "/Pit/Rare"),
    }
  end
  manager:setScoreCall(function() frame:show(string.format("Score %d", manager:GetScore())) end)
  frame.report = function(text) Mole.endText.text = "Score " .. text:match("game_over_(%d+)") end

  local started = false
  frame:everyFrame(function()
    -- The moles join the manager when they first run; the run starts once they have.
    if not started then
      started = true
      manager:StartGame()
      frame:show("Score 0")
      return
    end
    -- Each mole's picture follows its skeleton, which rises from -0.5 to 0 as it pops up.
    for _, hole in ipairs(Mole.holes) do
      local kind, other = hole.common, hole.rare
      if not hole.touch.BedMole then kind, other = hole.rare, hole.common end
      local height = math.max(0, math.min(1, (hole.skeleton:BoneWorldPosition("root").y + 0.5) / 0.5))
      kind:SetActive(height > 0)
      other:SetActive(false)
      kind:GetComponent(engine.RectTransform).anchoredPosition = engine.Vector2(0, DOWN + RISE * height)
    end
  end)
  print("mole: open")
end

return Mole
