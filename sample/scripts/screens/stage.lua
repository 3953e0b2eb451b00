-- The stage: a figure that walks round a standing stone by a campfire, stopping now and then to rest, a wisp that
-- hovers on three tracks at once, and a title that pops in.
--
--   local Stage = require "screens.stage"
--   Stage.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework

local look = require "screens.Look"
local colour, place, label, material, solid = look.colour, look.place, look.label, look.material, look.solid

local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL
local MOSS, STONE = colour("#27405a"), colour("#5d6690")

-- How long the walker rests at each corner.
local REST_SECONDS = 1.2

local Stage = {}

-- A soft round dot, brightest at its centre, for flames and sparks.
local function glow()
  if Stage.glow then return Stage.glow end
  local size = 32
  local texture = engine.Texture(size, size)
  for y = 0, size - 1 do
    for x = 0, size - 1 do
      local dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
      local fade = math.max(0, 1 - math.sqrt(dx * dx + dy * dy))
      texture:SetPixel(x, y, engine.Color(1, 1, 1, fade * fade))
    end
  end
  texture:Apply()
  Stage.glow = texture
  return texture
end

local function particles(tint)
  local made = material("Particles/Additive", tint)
  made.mainTexture = glow()
  return made
end

-- The walker is a skinned model from the art generator, whose clips the controller names.
local function figure(root)
  local hero = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/Walker"), root.transform, false)
  hero.name = "Hero"
  local animator = hero:AddComponent(engine.Animator)
  animator.runtimeAnimatorController = engine.Resources.Load("Stage/stroll")
  return hero, animator
end

-- The walker crosses from corner to corner of the field; the stone stands between, so its way leads round it.
local function waypoint(index)
  local corners = { { 3, 3 }, { -3, -3 }, { -3, 3 }, { 3, -3 } }
  local corner = corners[index % #corners + 1]
  return engine.Vector3(corner[1], 0, corner[2])
end

-- Rests a while at each corner, then sets off for the next.
local function walkOn()
  local hero = Stage.hero
  if not hero or Stage.closed then return end
  Stage.legs = Stage.legs + 1
  Stage.agent:SetDestination(waypoint(Stage.legs))
  Stage.resting = false
  Stage.animator:SetBool("walking", true)
  Stage.crossFades = Stage.crossFades + 1
end

local function watchWalk()
  if Stage.closed or Stage.resting then return end
  local stone = Stage.hero.transform.position
  Stage.nearest = math.min(Stage.nearest, math.sqrt(stone.x * stone.x + stone.z * stone.z))
  if Stage.agent.hasPath and Stage.agent.remainingDistance > 0.05 then return end
  Stage.resting = true
  Stage.animator:SetBool("walking", false)
  Stage.crossFades = Stage.crossFades + 1
  -- A still scale tween is the pause: it completes after its time and moves nothing.
  framework.TweenTool.ScaleTo(Stage.hero, Stage.hero.transform.localScale, REST_SECONDS, false, true,
    framework.TweenEaseType.Linear, walkOn)
end

local function scenery(root)
  local eye = engine.SceneObject("StageCamera")
  eye.transform:SetParent(root.transform, false)
  local camera = eye:AddComponent(engine.Camera)
  camera.backgroundColor = NIGHT
  camera.fieldOfView = 50
  eye.transform.position = engine.Vector3(0, 6.5, -11)
  eye.transform:LookAt(engine.Vector3(0, 1, 0))
  local sun = engine.SceneObject("Moon")
  sun.transform:SetParent(root.transform, false)
  local light = sun:AddComponent(engine.Light)
  light.type = engine.LightType.Directional
  light.color = engine.Color(0.85, 0.85, 1, 1)
  sun.transform.eulerAngles = engine.Vector3(50, 30, 0)
  local glow = engine.SceneObject("Fireglow")
  glow.transform:SetParent(root.transform, false)
  glow.transform.position = engine.Vector3(0, 1, -2.2)
  local fireLight = glow:AddComponent(engine.Light)
  fireLight.type = engine.LightType.Point
  fireLight.color = EMBER
  fireLight.range = 6

  solid("Ground", root, "Plane", MOSS, engine.Vector3(0, 0, 0), engine.Vector3(2, 1, 2))
  solid("Stone", root, "Cube", STONE, engine.Vector3(0, 1, 0), engine.Vector3(1.2, 2, 1.2))

  local fire = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/campfire"), root.transform, false)
  fire.transform.position = engine.Vector3(0, 0.1, -2.2)
  fire:GetComponent("engine.ParticleSystemRenderer").sharedMaterial = particles(PARCHMENT)
  local sparks = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/sparks"), fire.transform, false)
  local sparkRenderer = sparks:GetComponent("engine.ParticleSystemRenderer")
  sparkRenderer.sharedMaterials = { particles(GOLD), material("Particles/Additive", EMBER) }
  Stage.fire = fire:GetComponent("engine.ParticleSystem")
  Stage.sparks = sparks:GetComponent("engine.ParticleSystem")
  for _, log in ipairs({ { -25 }, { 35 } }) do
    local wood = solid("Log", fire, "Cube", INK, engine.Vector3(0, 0.08, 0), engine.Vector3(0.9, 0.14, 0.16))
    wood.transform.localEulerAngles = engine.Vector3(0, log[1], 0)
  end
end

local function wisp(root)
  local object = engine.SceneObject("Wisp")
  object.transform:SetParent(root.transform, false)
  object.transform.position = engine.Vector3(-3.6, 2.4, -1)
  object.transform.localScale = engine.Vector3(0.9, 0.9, 0.9)
  -- Its face turns to the camera, which looks along +z.
  local skeleton = object:AddComponent(engine.SkeletonAnimation)
  skeleton.skeletonData = engine.Resources.Load("Stage/wisp")
  skeleton:SetAnimation(0, "hover", true)
  skeleton:SetAnimation(1, "flap", true)
  Stage.completions = 0
  skeleton:AddCompleteHandler(function(track, name)
    Stage.completions = Stage.completions + 1
    -- A nod now and then, queued on a track of its own.
    if track == 1 and Stage.completions % 6 == 0 then skeleton:SetAnimation(2, "nod", false) end
  end)
  Stage.wisp = skeleton
end

local function interface(root)
  local ui = look.overlay("StageUI", root, 10)
  local banner = place("Banner", ui, 0.3, 0.86, 0.7, 0.97)
  banner:AddComponent(engine.Image).color = INK
  label("Title", banner, "The standing stone", 34, GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  -- The banner pops in, as a panel does when it opens.
  local pop = framework.UIAnimDefault()
  pop.mOwner = banner
  Stage.opened = false
  pop:Open(function() Stage.opened = true end)
  Stage.status = label("Status", ui, "", 22, TEAL, engine.TextAnchor.MiddleLeft, 0.03, 0.03, 0.6, 0.1)
  local back = place("Back", ui, 0.86, 0.03, 0.97, 0.11)
  back:AddComponent(engine.Image).color = SLATE
  label("Label", back, "Back", 22, PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  back:AddComponent(engine.Button).onClick:Add(function() Stage.close() end)

  -- A lantern in a little window, from the sample's video, humming softly on its own sound track.
  -- The window keeps the video's three by two, so that the lantern stays round.
  local frame = place("Lantern", ui, 0.74, 0.14, 0.97, 0.42)
  frame:AddComponent(engine.Image).color = GOLD
  local screen = place("Picture", frame, 0.04, 0.04, 0.96, 0.96)
  local picture = screen:AddComponent(engine.RawImage)
  picture.color = engine.Color(1, 1, 1, 1)
  local player = screen:AddComponent(engine.VideoPlayer)
  player.url = engine.Application.readOnlyFolder .. "/video/Lantern.avi"
  player.isLooping = true
  player.audioOutputMode = engine.VideoAudioOutputMode.Direct
  player:SetDirectAudioVolume(0, 0.5)
  player.prepareCompleted:Add(function() picture.texture = player.texture end)
  player.errorReceived:Add(function(_, message) Stage.status.text = "the lantern is out: " .. message end)
  player:Play()
  Stage.video = player
end

function Stage.open(onClose)
  Stage.onClose, Stage.closed = onClose, false
  Stage.legs, Stage.crossFades, Stage.resting, Stage.nearest = 0, 0, false, math.huge
  local root = engine.SceneObject("Stage")
  Stage.root = root
  scenery(root)
  Stage.field = engine.Resources.Load("Stage/field")
  Stage.field:Activate()
  Stage.hero, Stage.animator = figure(root)
  Stage.agent = Stage.hero:AddComponent(engine.NavMeshAgent)
  Stage.agent.speed, Stage.agent.angularSpeed = 2.2, 540
  Stage.agent:Warp(waypoint(0))
  wisp(root)
  interface(root)
  walkOn()
  -- The stage's tune, faded in on the music bus.
  framework.ResourcesHelper.LoadBank("AudioSettings")
  framework.ResourcesHelper.LoadBank("UI_SoundBank")
  Stage.music = framework.AudioHelper.Instance:PostEvtBGM("Play_Stage_Music", false)
  local updater = root:AddComponent("pz.framework.LuaGameObjectUpdater")
  root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(watchWalk, 0)
  updater:RegistLuaUpdate(function()
    if Stage.closed then return end
    Stage.status.text = string.format("%s  ·  %d flames  ·  %d sparks", Stage.animator.currentStateName,
      Stage.fire.particleCount, Stage.sparks.particleCount)
  end, 0.25)
  print("stage: open")
end

function Stage.close()
  if Stage.closed then return end
  Stage.closed = true
  framework.TweenTool.KillAll()
  framework.AudioHelper.Instance:PostEvt("Stop_Stage_Music")
  framework.ResourcesHelper.UnLoadBank("UI_SoundBank")
  framework.ResourcesHelper.UnLoadBank("AudioSettings")
  engine.SceneObject.Destroy(Stage.root)
  Stage.hero = nil
  if Stage.onClose then Stage.onClose() end
end

return Stage
