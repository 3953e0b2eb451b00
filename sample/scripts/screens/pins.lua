-- Pin shooting: a tap fires the waiting pin into the turning board, where it sticks and turns with it. All pins of a
-- level in, the board leaves and the next comes; a pin that touches another loses the run.
--
--   local Pins = require "screens.pins"
--   Pins.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local Pins = {}

local at = GameFrame.at

-- A pin: a shaft that reaches up from its foot, with a sensor at the foot.
local function pinTemplate(parent)
  local pin = at("PinTemplate", parent, 0, 0, 10, 122, look.PARCHMENT)
  pin:GetComponent(engine.RectTransform).pivot = engine.Vector2(0.5, 0)
  local head = at("Head", pin, 0, -61, 24, 24, look.TEAL)
  head:GetComponent(engine.RectTransform).anchorMin = engine.Vector2(0.5, 0.5)
  local sensor = at("Shit", pin, 0, -61, 1, 1)
  local collider = sensor:AddComponent(engine.CircleCollider2D)
  collider.isTrigger, collider.radius = true, 12
  local body = sensor:AddComponent(engine.Rigidbody2D)
  body.gravityScale = 0
  sensor:AddComponent("Shit")
  pin:AddComponent("Pin")
  pin:SetActive(false)
  return pin
end

function Pins.open(onClose)
  local frame = GameFrame.new("Pins", "The spinning board", onClose)
  Pins.frame = frame
  local root = look.place("Game", frame.screen, 0, 0, 1, 1)
  at("StartPos", root, 0, -220, 1, 1)
  at("GeneratePos", root, 0, -330, 1, 1)
  at("MoveWhirl", root, 0, 0, 1, 1)
  at("arr", root, 0, 0, 1, 1)
  local level = look.label("level", root, "", 26, look.GOLD, engine.TextAnchor.MiddleLeft, 0.05, 0.85, 0.3, 0.95)
  level.raycastTarget = false
  local board = at("Whirl", root, 0, 110, 160, 160)
  at("Image", board, 0, 0, 160, 160, look.SLATE)
  at("parent", board, 0, 0, 1, 1)
  at("1", board, 0, 0, 60, 60, look.GOLD)
  at("3", board, 0, 0, 90, 30, look.EMBER)
  board:AddComponent("Whirl").Speed = 90
  pinTemplate(root)
  local result = look.panel("result", root, look.colour("#1b2142", 0.92), 0.3, 0.3, 0.7, 0.6)
  Pins.win = look.label("win", result, "Every pin is in", 34, look.TEAL, engine.TextAnchor.UpperCenter, 0, 0.5, 1, 0.95)
  look.label("lose", result, "Two pins touched", 34, look.EMBER, engine.TextAnchor.UpperCenter, 0, 0.5, 1, 0.95)
  Pins.finish = look.label("Finish", result, "", 30, look.PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0.05, 1, 0.5)
  Pins.left = look.label("Left", root, "", 26, look.PARCHMENT, engine.TextAnchor.MiddleRight, 0.7, 0.85, 0.95, 0.95)

  local animation = root:AddComponent(engine.Animation)
  animation:AddClip(engine.Resources.Load("Minigames/whirl_move"), "whirl_move")
  -- The controller finds its parts when it wakes, so it comes last.
  local game = root:AddComponent("UIGame")
  game.luaBehaviour, game.ScoreText, game.finishScoreText, game.arrCount = frame.behaviour, frame.status, Pins.finish,
    Pins.left
  game:ClearLevelData()
  game:AddLevelData(1, 4, 1)
  game:AddLevelData(3, 5, -1)
  Pins.game = game
  print("pins: open")
end

return Pins
