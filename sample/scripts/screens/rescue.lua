-- The dog rescue: draw one stroke across the field; when the finger lifts it turns solid, the dog drops onto its
-- ledge and the hive sends its bees at it. Keep them off until the countdown ends.
--
--   local Rescue = require "screens.rescue"
--   Rescue.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local GameFrame = require "screens.GameFrame"

local Rescue = {}

function Rescue.open(onClose)
  -- The field is measured in pixels.
  engine.Physics2D.unitsPerMeter = 100
  local frame = GameFrame.new("Rescue", "Save the dog", onClose)
  Rescue.frame = frame
  local field = frame:content("Rescue")
  -- The stroke starts only over the field, which it knows by this name.
  field.name = "PanelGame"
  Rescue.stroke = GameFrame.find(field, "Line"):GetComponent("LineByMesh")
  local manager = GameFrame.find(field, "HelpDog"):GetComponent("HelpDogManager")
  manager.luaBehaviour = frame.behaviour
  manager:initTime(6)
  Rescue.manager = manager
  frame.report = function(text)
    frame:show(text == "game_over_successu" and "The dog is safe" or "A bee got through")
  end
  frame:show("Draw a shield over the dog")
  print("rescue: open")
end

return Rescue
