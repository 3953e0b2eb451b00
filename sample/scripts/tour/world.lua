-- The world map: a tap on the grass walks the traveller round the rocks to the far side, a tap on the shrine walks it
-- there and the map reports the click and the arrival, the labels follow their places, and with the traveller let go
-- a drag moves the view.
local engine = Host.engine
local Hub = require("hub.Hub")
local World = require("screens.world")

local function screenOf(point)
  local at = World.rig:GetCamera():WorldToScreenPoint(point)
  return engine.Vector2(at.x, at.y)
end

local function tap(tour, point, what)
  local at = screenOf(point)
  print(string.format("tour: tap %s at %.0f, %.0f", what, at.x, at.y))
  engine.Input.InjectClick(at)
  tour:frames(3)
end

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("world"))
  tour:waitFor(function() return World.hero ~= nil end, "the world map is open")
  tour:frames(5)

  local far = engine.Vector3(3.4, 0, -0.4)
  tap(tour, far, "the grass beyond the rocks")
  tour:check((World.rig.moveTarget - far).magnitude < 0.3, "the tap finds the ground under the pointer")
  tour:waitFor(function() return World.walking end, "the traveller sets off", 30)
  tour:waitFor(function()
    return not World.walking and (World.hero.transform.position - far).magnitude < 0.3
  end, "the traveller reaches the tapped point", 400)
  tour:check(World.nearest > 1.1, "its way led round the rocks, never through them")
  local rig = World.rig.transform.position
  tour:check(math.abs(rig.x - far.x) < 0.2, "the view follows the traveller")
  tour:check(World.slots[1] == math.floor(World.hero.transform.position.x * 10000 + 0.5) or
    math.abs(World.slots[1] / 10000 - World.hero.transform.position.x) < 0.001,
    "the traveller's place is written back to its table")

  local shrine = World.bridge:GetWorldPointById(101).transform.position
  tap(tour, shrine + engine.Vector3(0, 1, 0), "the shrine")
  tour:check(World.clicks[#World.clicks] == 101, "the click on the shrine reaches the scripts as ClickObj")
  tour:check(World.starts == 1, "and starts the move once")
  tour:waitFor(function() return #World.arrivals == 1 end, "the arrival reaches the scripts as StopMove", 400)
  tour:check(World.arrivals[1].id == 101 and World.arrivals[1].value == "pray", "with the shrine's id and value")
  tour:check(engine.SceneObject.Find("Quan").transform.position.y > 1, "the ring marks the chosen place")

  local fog = Host.FogOfWarEffect
  tour:check(fog.IsVisibleInMap(shrine) and fog.IsVisibleInMap(far), "the fog has lifted where the traveller went")
  local corner = engine.SceneObject.Find("Finds/Find1")
  tour:check(not fog.IsVisibleInMap(corner.transform.position), "the far corner is still under the fog")
  tour:check(not corner.transform:Find("Chest").sceneObject.activeSelf, "and so is the chest there")

  -- What was explored is still explored on the next visit.
  tour:click(World.backButton)
  tour:waitFor(function() return World.closed end, "the map is closed")
  tour:frames(5)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("world"))
  tour:waitFor(function() return not World.closed and World.hero ~= nil end, "the map is open again")
  tour:frames(5)
  tour:check(fog.IsVisibleInMap(shrine) and fog.IsVisibleInMap(far), "the explored ground is kept")
  corner = engine.SceneObject.Find("Finds/Find1")
  tour:check(not fog.IsVisibleInMap(corner.transform.position), "and the unexplored too")

  tour:click(World.modeButton)
  tour:check(World.rig.canMove, "let go, the view may be dragged")
  local before = World.rig.transform.position
  -- On open grass, away from the lit places, whose own listeners would take the drag.
  local from = screenOf(before + engine.Vector3(-3, 0, -1.5))
  engine.Input.InjectMouseMove(from)
  engine.Input.InjectMouseButton(0, true)
  tour:frames(1)
  for step = 1, 8 do
    engine.Input.InjectMouseMove(from + engine.Vector2(step * 25, 0))
    tour:frames(1)
  end
  engine.Input.InjectMouseButton(0, false)
  tour:frames(2)
  tour:check(World.rig.transform.position.x < before.x - 1, "dragging to the right moves the view to the left")
  tour:click(World.modeButton)
  tour:check(not World.rig.canMove, "following again")
  -- The picture: the traveller setting off from the shrine for the gate, into the fog.
  local gate = World.bridge:GetWorldPointById(103).transform.position + engine.Vector3(0, 1, 0)
  local at = screenOf(gate)
  tour:check(at.x > 0 and at.x < engine.Screen.width and at.y > 0 and at.y < engine.Screen.height, "the gate is in view")
  tap(tour, gate, "the gate")
  tour:check(World.clicks[#World.clicks] == 103, "the click on the gate reaches the scripts")
  tour:frames(100)
end
