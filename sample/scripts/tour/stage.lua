-- The stage: the figure walks and rests with cross-fades, the fire burns, the wisp plays on several tracks and the
-- banner pops in.
local Hub = require("hub.Hub")
local Stage = require("screens.stage")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("stage"))
  tour:waitFor(function() return Stage.hero ~= nil end, "the stage is open")
  tour:waitFor(function() return Stage.opened end, "the banner has popped in", 30)
  tour:waitFor(function() return Stage.animator.currentStateName == "walk" end, "the figure walks", 60)
  local start = Stage.hero.transform.position
  tour:waitFor(function() return Stage.resting and Stage.animator.currentStateName == "idle" end,
    "the figure stops to rest and fades to idle", 600)
  tour:waitFor(function() return not Stage.resting and Stage.animator.currentStateName == "walk" end,
    "and fades back into its walk", 200)
  tour:frames(40)
  local now = Stage.hero.transform.position
  tour:check((now - start).magnitude > 1, "it has gone on round the stone")
  tour:check(Stage.nearest > 0.9, "its way leads round the stone, never through it")
  tour:check(Stage.fire.particleCount > 20 and Stage.fire:IsAlive(), "the fire burns")
  tour:check(Stage.sparks.particleCount > 0, "sparks fly")
  tour:check(Stage.completions > 4, "the wisp's tracks complete their laps")
  tour:check(Stage.music ~= 0, "the tune plays")
  tour:waitFor(function() return Stage.video.isPlaying and Stage.video.time > 0 end, "the lantern flickers", 100)
  tour:check(Stage.video.audioTrackCount == 1, "and hums on its own sound track")
  tour:frames(30)
end
