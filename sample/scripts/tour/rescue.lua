-- The dog rescue by an injected drag: a stroke over the dog, held until the countdown ends and the dog is safe.
local engine = Host.engine
local Hub = require("hub.Hub")
local Rescue = require("screens.rescue")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("rescue"))
  tour:waitFor(function() return Rescue.manager ~= nil end, "the field is laid out")
  tour:frames(5)
  -- A shallow arch over the dog, drawn left to right.
  local centre = engine.Vector2(640, 324)
  local function point(t)
    return engine.Vector2(centre.x - 280 + 560 * t, centre.y - 40 + 70 * math.sin(math.pi * t))
  end
  engine.Input.InjectMouseMove(point(0))
  engine.Input.InjectMouseButton(0, true)
  tour:frames(1)
  for step = 1, 60 do
    engine.Input.InjectMouseMove(point(step / 60))
    tour:frames(1)
  end
  engine.Input.InjectMouseButton(0, false)
  tour:frames(2)
  tour:check(Rescue.stroke.points.Count > 30, "the stroke was drawn")
  tour:check(Rescue.manager.now_stage == 2, "it turned solid and the run began")  -- InGame
  tour:waitFor(function() return Rescue.frame.result ~= nil end, "the countdown ends", 500)
  tour:check(Rescue.frame.result == "game_over_successu", "the dog is safe")
  tour:frames(20)
end
