-- The world map: a valley at night seen from above, under a fog that lifts where the traveller goes and stays lifted
-- from one visit to the next. A tap on the grass walks the traveller there, round the rocks, the houses and the
-- stream, and a tap on a lit shrine, well or gate walks it to that place, which the map then reports as reached.
-- Chests wait in the fog, and places go unnamed, until it lifts over them. With "Look around" the traveller is let
-- go and a drag moves the view; "Follow" takes it back. A small map in the corner shows the ground explored so far.
--
--   local World = require "screens.world"
--   World.open(function() ... end)   -- called when the player goes back
local engine = Host.engine

local look = require "screens.Look"
local label, place = look.label, look.place

local World = {}

-- The places of the valley by the ids of their event points, as the scripts name them.
local PLACES = { [101] = "the shrine", [102] = "the well", [103] = "the gate" }
local NAMES = { [101] = "Moon Shrine", [102] = "Old Well", [103] = "North Gate" }
local START = engine.Vector3(-4.6, 0, 0.6)
-- The fog's rectangle, wider than the map so that the hills around it lie under the fog too, in cells of half a unit.
local FOG_SIZE, FOG_CELLS = engine.Vector2(40, 32), 2
local FOG_SAVE, FOG_SAVED = "valley.fog", "world.fogSaved"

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
  -- The traveller's lantern, and the fog it lifts around it as it goes.
  local lantern = engine.SceneObject("Lantern")
  lantern.transform:SetParent(hero.transform, false)
  lantern.transform.localPosition = engine.Vector3(0, 2.6, 0.9)
  local light = lantern:AddComponent(engine.Light)
  light.type, light.color, light.range, light.intensity = engine.LightType.Point, look.GOLD, 4.5, 1
  hero:AddComponent("FogOfWarExplorer").radius = 3.2
  return hero
end

-- The fog of war over the map camera's picture, with what earlier visits uncovered.
local function fog(camera)
  local eye = camera.sceneObject
  eye:SetActive(false)
  local effect = eye:AddComponent("FogOfWarEffect")
  effect.m_FogMaskType = engine.FogMaskType.Circular
  effect.m_FogColor = engine.Color(0.24, 0.27, 0.44, 0.95)
  effect.m_XSize, effect.m_ZSize = FOG_SIZE.x, FOG_SIZE.y
  effect.m_TexWidth, effect.m_TexHeight = FOG_SIZE.x * FOG_CELLS, FOG_SIZE.y * FOG_CELLS
  effect.m_CenterPosition = engine.Vector3(0, 0, 0)
  effect.m_BlurOffset, effect.m_BlurInteration = 1, 2
  effect.effectShader = engine.Shader.Find("Hidden/FogOfWar")
  effect.blurShader = engine.Shader.Find("Hidden/FogOfWarBlur")
  effect.minimapRenderShader = engine.Shader.Find("Hidden/FogOfWarMinimap")
  eye:SetActive(true)
  if engine.Preferences.GetInt(FOG_SAVED) == 1 then effect:LoadData(FOG_SAVE) end
  -- The village and its well are known ground from the start.
  effect:RefreshExplorer(engine.Vector3(-8, 0, -1), 5)
  return effect
end

-- A name over each event point, hidden while its point is out of view and until the fog has lifted over it.
local function labels(root, points)
  local ui = look.overlay("Labels", root, 5)
  local watcher = ui:AddComponent("SceneObjectInCameraView")
  watcher.m_camera = World.rig:GetCamera()
  watcher.delayTime, watcher.loopTime = 0.1, 0.2
  for _, point in ipairs(points) do
    local object = engine.SceneObject("Label" .. point.id)
    object.transform:SetParent(ui.transform, false)
    local rect = object:AddComponent(engine.RectTransform)
    rect.sizeDelta = engine.Vector2(190, 40)
    local plate = object:AddComponent(engine.Image)
    plate.color, plate.raycastTarget = look.colour("#10142b", 0.82), false
    local edge = look.panel("Edge", object, look.GOLD, 0, 0, 1, 0.06)
    edge:GetComponent(engine.Image).raycastTarget = false
    local text = label("Name", object, NAMES[point.id], 22, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0.06, 1, 1)
    text.fontStyle, text.raycastTarget = engine.FontStyle.Bold, false
    local follow = object:AddComponent("WorldPointUI")
    follow.target, follow.offset = point.transform, engine.Vector3(0, 2.7, 0)
    local shown = { plate, edge:GetComponent(engine.Image), text }
    for _, graphic in ipairs(shown) do graphic.enabled = false end
    World.unknown[#World.unknown + 1] = { point = point, shown = shown }
  end
end

-- Names the places that the fog no longer hides.
local function discover()
  for i = #World.unknown, 1, -1 do
    local place = World.unknown[i]
    if Host.FogOfWarEffect.IsVisibleInMap(place.point.transform.position) then
      for _, graphic in ipairs(place.shown) do graphic.enabled = true end
      table.remove(World.unknown, i)
    end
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
  local banner = look.panel("Banner", ui, look.INK, 0.015, 0.885, 0.25, 0.968)
  look.panel("Edge", banner, look.GOLD, 0, 0, 1, 0.05)
  label("Title", banner, "The valley", 32, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0.05, 1, 1)
  local strip = look.panel("Strip", ui, look.INK, 0, 0, 1, 0.1)
  World.status = label("Status", strip, "", 22, look.TEAL, engine.TextAnchor.MiddleLeft, 0.03, 0, 0.6, 1)
  World.modeButton = look.button("Mode", strip, "Look around", false, function() setFollowing(not World.following) end,
    0.62, 0.15, 0.8, 0.85)
  World.backButton = look.button("Back", strip, "Back", true, function() World.close() end, 0.82, 0.15, 0.97, 0.85)

  -- The small map: the ground explored so far, and where the traveller stands on it.
  local frame = look.panel("Minimap", ui, look.GOLD, 0.835, 0.752, 0.985, 0.968)
  local inner = look.panel("Ground", frame, look.colour("#2f6f62"), 0.02, 0.025, 0.98, 0.975)
  -- The fog's small mask darkens what is still unexplored.
  local unexplored = look.place("Unexplored", inner, 0, 0, 1, 1)
  World.minimap = unexplored:AddComponent(engine.RawImage)
  World.minimap.color, World.minimap.raycastTarget = look.colour("#10142b"), false
  World.dot = look.panel("Traveller", inner, look.EMBER, 0, 0, 0, 0)
  World.dot:GetComponent(engine.RectTransform).sizeDelta = engine.Vector2(10, 10)
  label("Caption", frame, "Explored", 16, look.PARCHMENT, engine.TextAnchor.MiddleCenter, 0, -0.17, 1, -0.02)
end

-- Keeps the small map's picture and the traveller's dot up to date.
local function updateMinimap()
  local mask = World.fog.minimapMask
  if mask and World.minimap.texture ~= mask then World.minimap.texture = mask end
  local at = Host.FogOfWarEffect.WorldPositionTo2DLocal(World.hero.transform.position)
  local rect = World.dot:GetComponent(engine.RectTransform)
  rect.anchorMin, rect.anchorMax = at, at
end

-- Once the traveller has stopped by the place it was sent to, asking for that place again reports the arrival.
local function watchWalk()
  if World.closed then return end
  updateMinimap()
  discover()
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
  World.unknown = {}
  local root = engine.SceneObject("World")
  World.root = root
  World.valley = engine.Resources.Load("World/paths")
  World.valley:Activate()
  World.map = engine.SceneObject.Instantiate(engine.Resources.Load("World/Valley"), root.transform, false)
  World.rig = Host.WorldCamera.Inst
  World.fog = fog(World.rig:GetCamera())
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
  -- A fog that could not start (no graphics) has nothing to keep.
  if World.fog.fowMaskTexture then
    World.fog:SaveData(FOG_SAVE)
    engine.Preferences.SetInt(FOG_SAVED, 1)
  end
  engine.SceneObject.Destroy(World.root)
  World.hero = nil
  if World.onClose then World.onClose() end
end

return World
