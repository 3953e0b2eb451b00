-- The dog rescue: draw one stroke across the field; when the finger lifts it turns solid, the dog drops onto its
-- ledge and the hive sends its bees at it. Keep them off until the countdown ends.
--
--   local Rescue = require "screens.rescue"
--   Rescue.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local Rescue = {}

local at = GameFrame.at

local function wall(name, parent, x, y, width, height)
  local object = at(name, parent, x, y, width, height)
  object.tag = "wall"
  object:AddComponent(engine.BoxCollider2D).size = engine.Vector2(width, height)
  return object
end

function Rescue.open(onClose)
  -- The field is measured in pixels.
  engine.Physics2D.unitsPerMeter = 100
  local frame = GameFrame.new("Rescue", "Save the dog", onClose)
  Rescue.frame = frame
  local field = at("PanelGame", frame.screen, 0, 0, 1280, 648)
  field:AddComponent(engine.Image).color = look.colour("#141a36")
  -- It draws into the field's first mesh stroke.
  field:AddComponent("DrawLine")

  local line = at("Line", field, 0, 0, 1280, 648)
  line:AddComponent(engine.PolygonCollider2D)
  line:AddComponent(engine.Rigidbody2D).bodyType = engine.RigidbodyType2D.Kinematic
  local stroke = line:AddComponent("LineByMesh")
  stroke.lineThickness, stroke.lineColor, stroke.raycastTarget = 9, look.GOLD, false
  Rescue.stroke = stroke

  local ledge = at("Ledge", field, 0, -200, 360, 24, look.SLATE)
  ledge:AddComponent(engine.BoxCollider2D).size = engine.Vector2(360, 24)
  wall("Floor", field, 0, -334, 1280, 20)
  wall("LeftWall", field, -650, 0, 20, 648)
  wall("RightWall", field, 650, 0, 20, 648)

  local dog = at("Dog", field, 0, -130, 70, 70, look.TEAL)
  dog.tag = "Dog"
  dog:AddComponent(engine.CircleCollider2D).radius = 35
  dog:AddComponent(engine.Rigidbody2D).freezeRotation = true
  dog:AddComponent("DogHead")
  at("Eye", dog, 14, 10, 12, 12, look.NIGHT)

  local bee = at("BeeTemplate", field, 0, 0, 22, 22, look.GOLD)
  bee.tag = "Bee"
  bee:AddComponent(engine.CircleCollider2D).radius = 11
  local body = bee:AddComponent(engine.Rigidbody2D)
  body.gravityScale, body.collisionDetectionMode = 0, engine.CollisionDetectionMode2D.Continuous
  bee:AddComponent("Bee").speed = 320
  bee:SetActive(false)
  local hive = at("Hive", field, 0, 250, 70, 60, look.EMBER)
  local cellular = hive:AddComponent("Cellular")
  cellular.spawnPos, cellular.beePre, cellular.beesCount, cellular.interval = hive.transform, bee, 5, 2.5

  local time = look.label("Time", frame.screen, "", 26, look.PARCHMENT, engine.TextAnchor.MiddleLeft,
    0.03, 0.82, 0.4, 0.9)
  time.raycastTarget = false
  local timer = time.sceneObject:AddComponent("Timer")
  timer.uiText, timer.prefix = time, " seconds to hold"

  local holder = engine.SceneObject("HelpDog")
  holder.transform:SetParent(frame.root.transform, false)
  local manager = holder:AddComponent("HelpDogManager")
  manager.luaBehaviour, manager.timer = frame.behaviour, timer
  timer.timeOutObject, timer.timeOutCallBack = holder, "Game_End"
  manager:initTime(6)
  Rescue.manager = manager
  frame.report = function(text)
    frame:show(text == "game_over_successu" and "The dog is safe" or "A bee got through")
  end
  frame:show("Draw a shield over the dog")
  print("rescue: open")
end

return Rescue
