-- Whack-a-mole: three holes whose moles pop up and hide; a press on one that is up swings the hammer. The common
-- moles earn 5, the rare red ones cost 3. The run lasts twelve seconds.
--
--   local Mole = require "screens.mole"
--   Mole.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local Mole = {}

local COMMON, RARE, HOLE = look.GOLD, look.EMBER, look.colour("#0a0d1e")

function Mole.open(onClose)
  local frame = GameFrame.new("Moles", "The burrows", onClose)
  Mole.frame = frame
  local data = engine.Resources.Load("Minigames/mole")
  local manager = frame.root:AddComponent("Mole_Manager")
  manager.luaBehaviour, manager.moleA, manager.moleB = frame.behaviour, data, data
  manager:SetWaitTimes(0.3, 1.4)
  manager:SetLimitTime(12)
  Mole.manager = manager

  local bar = look.panel("Slider", frame.screen, look.INK, 0.1, 0.82, 0.9, 0.86)
  local fill = look.panel("Fill", bar, look.TEAL, 0, 0, 1, 1)
  local slider = bar:AddComponent(engine.Slider)
  slider.fillRect = fill:GetComponent(engine.RectTransform)
  slider.interactable = false
  manager.slider = slider
  local time = look.label("Time", frame.screen, "", 28, look.PARCHMENT, engine.TextAnchor.MiddleCenter,
    0.3, 0.74, 0.7, 0.81)
  local timer = time.sceneObject:AddComponent("Timer")
  timer.uiText, timer.slider, timer.prefix = time, slider, " seconds left"
  timer.timeOutObject, timer.timeOutCallBack = frame.root, "Game_End"
  manager.timer = timer

  local over = look.panel("End", frame.screen, look.colour("#1b2142", 0.92), 0.3, 0.3, 0.7, 0.55)
  Mole.endText = look.label("Text", over, "", 40, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  manager.End_GUI = over

  Mole.holes = {}
  for i = 1, 3 do
    local left = 0.08 + (i - 1) * 0.3
    local hole = look.panel("Hole" .. i, frame.screen, HOLE, left, 0.18, left + 0.24, 0.62)
    hole:AddComponent(engine.SkeletonAnimation).skeletonData = data
    local hammer = engine.SceneObject("hammer")
    hammer.transform:SetParent(hole.transform, false)
    hammer:AddComponent(engine.SkeletonAnimation).skeletonData = data
    local face = look.panel("Mole", hole, COMMON, 0.15, 0.05, 0.85, 0.75)
    face:GetComponent(engine.Image).raycastTarget = false
    local bonk = look.panel("Bonk", hole, look.PARCHMENT, 0.6, 0.7, 0.95, 0.95)
    bonk:GetComponent(engine.Image).raycastTarget = false
    Mole.holes[i] = { object = hole, touch = hole:AddComponent("Mole_Touch"), face = face, bonk = bonk }
  end
  over.transform:SetAsLastSibling()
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
    for _, hole in ipairs(Mole.holes) do
      hole.face:SetActive(hole.touch.touch_possible)
      hole.face:GetComponent(engine.Image).color = hole.touch.BedMole and COMMON or RARE
      hole.bonk:SetActive(hole.touch.hammer.sceneObject.activeSelf)
    end
  end)
  print("mole: open")
end

return Mole
