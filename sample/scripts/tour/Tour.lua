-- Plays one screen's steps with injected input, checks them, and quits: 0 when all held, 1 at the first that did not.
local engine = Host.engine

local Tour = {}
Tour.__index = Tour

-- The seed of every source of random numbers that the scripts reach, from the setting "tourSeed": the same tour with
-- the same seed plays the same game on the stepped clock, and its checks hold whatever the seed.
local function seed()
  local value = tonumber(engine.Application.GetSetting("tourSeed")) or 1
  value = math.tointeger(value) or math.floor(value)
  engine.Random.Seed(value)
  math.randomseed(value)
  return value
end

function Tour.new(name)
  local seeded = seed()
  local ok, steps = pcall(require, "tour." .. name)
  -- The frame in which the scripts started.
  local self = setmetatable({ name = name, waiting = 0, startFrame = engine.Time.frameCount }, Tour)
  if not ok then
    self.routine = coroutine.create(function() self:fail("there is no tour of \"" .. name .. "\": " .. tostring(steps)) end)
  else
    self.routine = coroutine.create(function()
      steps(self)
      print("tour: done " .. name .. " in " .. engine.Time.frameCount .. " frames")
      engine.Application.Quit(0)
    end)
  end
  print("tour: start " .. name .. " with the seed " .. seeded)
  return self
end

function Tour:update(dt)
  if self.finished or coroutine.status(self.routine) == "dead" then return end
  local ok, message = coroutine.resume(self.routine, dt)
  if not ok then self:stop(tostring(message)) end
end

function Tour:stop(message)
  self.finished = true
  engine.Log.Error("tour: failed: " .. message)
  engine.Application.Quit(1)
end

-- Inside the steps: stops them for good.
function Tour:fail(message)
  self:stop(message)
  while true do coroutine.yield() end
end

function Tour:frames(count)
  for _ = 1, count do coroutine.yield() end
end

function Tour:check(condition, what)
  if not condition then self:fail(what) end
  print("tour: ok " .. what)
end

-- Checks `condition` once a frame for as long as `going()` says so.
local function wait(tour, condition, what, going)
  while going() do
    if condition() then
      print("tour: ok " .. what)
      return
    end
    coroutine.yield()
  end
  tour:fail("timed out waiting for " .. what)
end

-- Waits up to `frames` frames for `condition`.
function Tour:waitFor(condition, what, frames)
  local left = frames or 200
  wait(self, condition, what, function()
    left = left - 1
    return left >= 0
  end)
end

-- Waits for `condition` up to `seconds` on the wall clock, for what keeps its own pace: threads of their own, and
-- page timers, which keep the wall clock's time. The frames go on meanwhile, as many as pass.
function Tour:waitForSeconds(condition, what, seconds)
  local deadline = os.time() + seconds + 1
  wait(self, condition, what, function() return os.time() <= deadline end)
end

-- The first object of that name below `transform`, depth first.
function Tour.find(transform, name)
  for i = 0, transform.childCount - 1 do
    local child = transform:GetChild(i)
    if child.sceneObject.name == name then return child.sceneObject end
    local found = Tour.find(child, name)
    if found then return found end
  end
  return nil
end

-- The centre of an object's rectangle on the screen.
function Tour:centre(object)
  local r = object:GetComponent("engine.RectTransform").rect
  -- On an overlay canvas the world is the screen, in pixels.
  local centre = object.transform:TransformPoint(engine.Vector3(r.x + r.width / 2, r.y + r.height / 2, 0))
  return engine.Vector2(centre.x, centre.y)
end

function Tour:click(object)
  local point = self:centre(object)
  print(string.format("tour: click %s at %.0f, %.0f", object.name, point.x, point.y))
  engine.Input.InjectClick(point)
  self:frames(3)
end

return Tour
