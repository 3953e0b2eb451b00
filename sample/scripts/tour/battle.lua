-- The battle: bars sit over their units, blows land and their numbers stack, a hero calls out, the big skill dims
-- the field, slows time, zooms in and shakes the screen, a raider falls and dissolves, and the speed can be doubled.
local Hub = require("hub.Hub")
local Battle = require("screens.battle")

local function near(a, b)
  return math.abs(a.x - b.x) < 0.5 and math.abs(a.y - b.y) < 0.5
end

-- Whether every living unit's bar stands where its head shows on the screen.
local function barsOver()
  for _, one in ipairs(Battle.units) do
    if not near(one.bar.m_obj.transform.position, Battle.rig:worldToUI(one.view.head.position)) then return false end
  end
  return true
end

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("battle"))
  tour:waitFor(function() return Battle.units ~= nil end, "the battle is open")
  tour:frames(3)
  tour:check(barsOver(), "each unit's bar stands over its head")
  tour:waitFor(function() return Battle.hits >= 2 end, "the first blows land", 300)
  tour:check(Battle.lastLabel.m_obj ~= nil, "the blow's number floats over its target")
  tour:check(barsOver(), "the bars follow the units as they dash in and back")
  tour:waitFor(function() return Battle.heroes[3].talk.m_curTime > 0 end, "the healer calls out", 300)
  tour:waitFor(function() return Battle.spotlit end, "the big skill dims the field", 900)
  tour:check(Battle.rig.FocusTarget ~= nil, "the camera closes in on the boss")
  tour:check(Host.vesk.TimeManager.Inst.TimeScale < 1, "and time slows")
  tour:waitFor(function() return Battle.camera.fieldOfView < 30 end, "the view narrows on the boss", 60)
  tour:check(barsOver(), "the bars stay over their units through the focus")
  tour:waitFor(function()
    return Battle.lastTarget == Battle.boss and Battle.previous and Battle.previous.m_index == 1 and
      Battle.previous.offsetPos.y > 0
  end, "the blows on the boss stack their numbers", 120)
  tour:waitFor(function() return Battle.shake.shaking end, "the screen shakes", 120)
  tour:waitFor(function() return not Battle.spotlit end, "the field lights up again", 200)
  tour:waitFor(function() return Battle.rig.FocusTarget == nil and Battle.camera.fieldOfView > 41 end,
    "the camera returns to its view", 120)
  tour:check(Battle.deaths >= 1, "a raider has fallen and dissolved")
  tour:click(Battle.speedButton)
  tour:check(Host.vesk.TimeManager.Inst.TimeSpeed == 2, "the speed doubles")
  local hits = Battle.hits
  tour:waitFor(function() return Battle.hits > hits end, "and the battle goes on at double speed", 200)
  tour:click(Battle.speedButton)
  -- The picture: the second round, as the healer calls out and mends the ranger under a fresh blow.
  tour:waitFor(function() return Battle.rounds >= 1 and Battle.heroes[3].talk.m_curTime > 0 end,
    "a second round begins", 1200)
  tour:frames(30)
end
