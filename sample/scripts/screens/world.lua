-- The world map: a valley seen from above, where a tap on the grass walks the traveller there, round the rocks in its
-- middle, and a tap on a lit shrine, well or gate walks it to that place, which the map then reports as reached. With
-- "Look around" the traveller is let go and a drag moves the view; "Follow" takes it back.
--
--   local World = require "screens.world"
--   World.open(function() ... end)   -- called when the player goes back
local engine = Host.engine

local look = require "screens.Look"
local label, place = look.label, look.place

local World = {}

-- The places of the valley by the ids of their event points, as the scripts name them.
local PLACES = { [101] = "the shrine", [102] = "the well", [103] = "the gate" }
local START = engine.Vector3(-4.6, 0, 0.6)

local function say(text)
  if World.status then World.status.text = text end
end

-- The traveller: the walker of the art generator, on the valley's navigation mesh, writing its place back to its
-- table as the map's figures do.
local function traveller(root)
  local hero = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/Walker"), root.transform, false)
  hero.name = "Traveller"
  World.animator = hero:AddComponent(engine.Animator)
  World.animator.runtimeAnimatorController = engine.Resources.Load("Stage/stroll")
  World.agent = hero:AddComponent(engine.NavMeshAgent)
  World.agent.speed, World.agent.angularSpeed = 3, 720
  World.agent:Warp(START)
  local view = hero:AddComponent("WorldMapPlayerLuaViewHelper")
  -- The view writes slots 1 to 3; it must not read them back as a target.
  view.isSetPosition, view.isSetRotation = false, false
  World.slots = { 0, 0, 0, 0, 0, 1, 0, 0, 0, 0 }
  local access = engine.PinnedArray()
  lua_safe_pin_bind(World.slots, access)
  view:PinTable(access)
  return hero
end

-- A name over each event point, hidden while its point is out of view.
local function labels(root, points)
  local ui = look.overlay("Labels", root, 5)
  local watcher = ui:AddComponent("SceneObjectInCameraView")
  watcher.m_camera = World.rig:GetCamera()
  watcher.delayTime, watcher.loopTime = 0.1, 0.2
  for _, point in ipairs(points) do
    local object = engine.SceneObject("Label" .. point.id)
    object.transform:SetParent(ui.transform, false)
    local rect = object:AddComponent(engine.RectTransform)
    rect.sizeDelta = engine.Vector2(220, 40)
    local text = object:AddComponent(engine.Text)
    text.text, text.fontSize, text.color = PLACES[point.id], 22, look.PARCHMENT
    text.alignment, text.fontStyle = engine.TextAnchor.MiddleCenter, engine.FontStyle.Bold
    text.raycastTarget = false
    local follow = object:AddComponent("WorldPointUI")
    follow.target, follow.offset = point.transform, engine.Vector3(0, 2.3, 0)
  end
end

local function setFollowing(following)
  World.following = following
  World.rig:SetFollow(following and World.hero.transform or nil)
  World.modeButton.transform:Find("Label"):GetComponent("engine.Text").text = following and "Look around" or "Follow"
  say(following and "Tap the grass to walk, or a light to go there" or "Drag to look around the valley")
end

local function interface(root)
  local ui = look.overlay("WorldUI", root, 10)
  local banner = look.panel("Banner", ui, look.INK, 0.32, 0.88, 0.68, 0.97)
  label("Title", banner, "The valley", 34, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  local strip = look.panel("Strip", ui, look.INK, 0, 0, 1, 0.1)
  World.status = label("Status", strip, "", 22, look.TEAL, engine.TextAnchor.MiddleLeft, 0.03, 0, 0.6, 1)
  World.modeButton = look.button("Mode", strip, "Look around", false, function() setFollowing(not World.following) end,
    0.62, 0.15, 0.8, 0.85)
  World.backButton = look.button("Back", strip, "Back", true, function() World.close() end, 0.82, 0.15, 0.97, 0.85)
end

-- Once the traveller has stopped by the place it was sent to, asking for that place again reports the arrival.
local function watchWalk()
  if World.closed then return end
  local moving = World.agent.velocity.magnitude > 0.05
  if moving ~= World.walking then
    World.walking = moving
    World.animator:SetBool("walking", moving)
  end
  local at = World.hero.transform.position
  World.nearest = math.min(World.nearest, math.max(math.abs(at.x) / 2.2, math.abs(at.z) / 1.6))
  if World.goal and not moving and World.agent.remainingDistance < 0.1 then
    World.rig:AutoFindPathById(World.goal, 0, nil)
  end
end

function World.open(onClose)
  World.onClose, World.closed = onClose, false
  World.clicks, World.arrivals, World.starts, World.walking, World.nearest = {}, {}, 0, false, math.huge
  local root = engine.SceneObject("World")
  World.root = root
  World.valley = engine.Resources.Load("World/paths")
  World.valley:Activate()
  World.map = engine.SceneObject.Instantiate(engine.Resources.Load("World/Valley"), root.transform, false)
  World.rig = Host.WorldCamera.Inst
  World.bridge = engine.SceneObject.Find("SceneEvent"):GetComponent("WorldSceneLuaBehaiour")
  World.hero = traveller(root)

  World.bridge:Register("ClickObj", function(id)
    local point = tonumber(id)
    World.clicks[#World.clicks + 1] = point
    if not World.following then return end
    World.goal = point
    World.rig:AutoFindPathById(point, 0, nil)
    World.bridge:StartMove(id)
  end)
  World.bridge:Register("StartMove", function(id)
    World.starts = World.starts + 1
    say("On the way to " .. PLACES[tonumber(id)])
  end)
  World.bridge:Register("StopMove", function(text)
    local x, z, id, radius, mode, value = text:match("^([^,]*),([^,]*),([^,]*),([^,]*),([^,]*),(.*)$")
    World.arrivals[#World.arrivals + 1] = { id = tonumber(id), mode = tonumber(mode), value = value }
    World.goal = nil
    say(string.format("Reached %s at %.1f, %.1f  ·  %s", PLACES[tonumber(id)], tonumber(x), tonumber(z), value))
  end)
  -- A tap on the grass walks there; a tap on a point reaches the bridge through the point's own listener.
  local ground = engine.SceneObject.Find("WorldSceneTrigger")
  ground:GetComponent("GameObjectMouseEventListener").onClick = function()
    if not World.following then return end
    World.goal = nil
    World.bridge:SetMoveing(false)
    World.rig:GetRayClickPoint()
    say(string.format("Walking to %.1f, %.1f", World.rig.moveTarget.x, World.rig.moveTarget.z))
  end

  local points = {}
  for _, id in ipairs({ 101, 102, 103 }) do points[#points + 1] = World.bridge:GetWorldPointById(id) end
  labels(root, points)
  interface(root)
  setFollowing(true)
  root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(watchWalk, 0)
  print("world: open")
end

function World.close()
  if World.closed then return end
  World.closed = true
  engine.SceneObject.Destroy(World.root)
  World.hero = nil
  if World.onClose then World.onClose() end
end

return World
