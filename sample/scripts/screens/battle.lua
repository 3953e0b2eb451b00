-- The battle: three heroes against two raiders and their boss on a moonlit field. Units dash in and strike, the struck
-- flash and reel, numbers pop and stack over them, bars drain layer by layer, heroes call out, and the big skill dims
-- the field, slows time, zooms in on the boss and shakes the screen. The fallen dissolve and rise again.
--
--   local Battle = require "screens.battle"
--   Battle.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework
local vesk = Host.vesk

local look = require "screens.Look"
local colour, place, label, material, solid = look.colour, look.place, look.label, look.material, look.solid

local MOSS, STONE = colour("#27405a"), colour("#5d6690")

-- Label kinds of the head-up numbers.
local DAMAGE, CRITICAL, HEAL, KILL = 0, 1, 2, 8
-- Units in the black-screen state are drawn on this layer, over the dimmed field.
local SPOTLIT = 14

local Battle = {}

-- The head-up parts take their bars, digits and words from these packed atlases, loaded by name while the battle
-- is open.
local ATLASES = { "battle_ui", "language_zh_cn" }

local function atlases()
  for _, name in ipairs(ATLASES) do
    assert(framework.SpriteAtlasHelper.LoadSpriteAtlas(name), "the atlas " .. name .. " is not packed")
  end
end

-- A shake of `strength` units that dies away over `seconds`; `depth` pushes the camera in as well.
local function shakeCurves(strength, seconds, depth)
  local curves = Host.Curve3()
  local steps = 8
  for i = 0, steps do
    local t = seconds * i / steps
    local left = strength * (1 - i / steps)
    curves.x_curve:AddKey(t, (i % 2 == 0 and 1 or -1) * left)
    curves.y_curve:AddKey(t, (i % 3 == 1 and 0.6 or -0.4) * left)
  end
  if depth then
    curves.z_curve:AddKey(0, 0)
    curves.z_curve:AddKey(seconds / 10 * 0.3, depth)
    curves.z_curve:AddKey(seconds / 10, 0)
  end
  return curves
end

local function scenery(root)
  local sun = engine.SceneObject("Moon")
  sun.transform:SetParent(root.transform, false)
  local light = sun:AddComponent(engine.Light)
  light.type = engine.LightType.Directional
  light.color = engine.Color(0.85, 0.85, 1, 1)
  sun.transform.eulerAngles = engine.Vector3(48, -25, 0)
  for _, fire in ipairs({ { -9.5, 6.5 }, { 9.5, 6.5 } }) do
    local glow = engine.SceneObject("Brazier")
    glow.transform:SetParent(root.transform, false)
    glow.transform.position = engine.Vector3(fire[1], 1.4, fire[2])
    local point = glow:AddComponent(engine.Light)
    point.type = engine.LightType.Point
    point.color = look.EMBER
    point.range = 9
    solid("Pillar", root, "Cube", STONE, engine.Vector3(fire[1], 0.6, fire[2]), engine.Vector3(0.5, 1.2, 0.5))
    local flame = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/campfire"), root.transform, false)
    flame.transform.position = engine.Vector3(fire[1], 1.25, fire[2])
    flame.transform.localScale = engine.Vector3(0.45, 0.45, 0.45)
    local made = material("Particles/Additive", look.PARCHMENT)
    made.mainTexture = engine.Resources.Load("Battle/glow")
    flame:GetComponent("engine.ParticleSystemRenderer").sharedMaterial = made
  end
  solid("Ground", root, "Plane", MOSS, engine.Vector3(0, 0, 6), engine.Vector3(4, 1, 2.4))
  -- The sky: dusk at the hills, night above, and the moon.
  local size = 64
  local sky = engine.Texture(1, size)
  for y = 0, size - 1 do
    local t = y / (size - 1)
    local low, high = look.colour("#6a4a86"), look.NIGHT
    local k = math.min(1, t * 1.6)
    sky:SetPixel(0, y, engine.Color(low.r + (high.r - low.r) * k, low.g + (high.g - low.g) * k,
      low.b + (high.b - low.b) * k, 1))
  end
  sky:Apply()
  local back = engine.SceneObject("Sky")
  back.transform:SetParent(root.transform, false)
  back.transform.localPosition = engine.Vector3(0, 6, 17)
  back.transform.localScale = engine.Vector3(60, 16, 1)
  back:AddComponent(engine.MeshFilter).mesh = engine.Mesh.Primitive("Quad")
  local skyMaterial = material("Unlit/Texture", engine.Color(1, 1, 1, 1))
  skyMaterial.mainTexture = sky
  back:AddComponent(engine.MeshRenderer).sharedMaterial = skyMaterial
  local moon = solid("MoonDisc", root, "Sphere", look.PARCHMENT, engine.Vector3(-8, 6.4, 16), engine.Vector3(1.4, 1.4, 0.2))
  moon:GetComponent("engine.MeshRenderer").sharedMaterial = material("Unlit/Color", look.colour("#f7eedb"))
  for i, hill in ipairs({ { -14, 2.2 }, { -5, 1.4 }, { 6, 1.9 }, { 15, 2.6 } }) do
    solid("Hill" .. i, root, "Sphere", look.INK, engine.Vector3(hill[1], 0, 15), engine.Vector3(14, hill[2] * 2, 4))
  end
  -- Standing stones round the field, and a ring where the boss waits.
  for i, stone in ipairs({ { -9, 7, 1.4 }, { -4, 9, 1.1 }, { 2, 9.5, 1.6 }, { 9, 7.5, 1.2 }, { 11, 2, 1.3 } }) do
    local block = solid("Stone" .. i, root, "Cube", STONE, engine.Vector3(stone[1], stone[3] / 2, stone[2]),
      engine.Vector3(0.9, stone[3], 0.7))
    block.transform.localEulerAngles = engine.Vector3(0, 15 * i, 4 * (i % 3 - 1))
  end
  solid("Ring", root, "Sphere", look.SLATE, engine.Vector3(4.3, 0, 1.9), engine.Vector3(3.4, 0.04, 3.4))
end

-- The camera rig: the 3D camera with its shake, a second camera that draws the spotlit units over the black cover,
-- and the head-up canvas that the units' bars and numbers go under.
local function rig(root)
  local object = engine.SceneObject("CameraRig")
  object.transform:SetParent(root.transform, false)
  object:SetActive(false)
  local eye = engine.SceneObject("Camera3D")
  eye.transform:SetParent(object.transform, false)
  eye.transform.localPosition = engine.Vector3(0, 4.6, -9.8)
  eye.transform:LookAt(engine.Vector3(0, 2.15, 2))
  local camera = eye:AddComponent(engine.Camera)
  camera.backgroundColor = look.NIGHT
  camera.fieldOfView = 42
  camera.cullingMask = -1 ~ (1 << SPOTLIT)
  local shake = eye:AddComponent(Host.CameraShake)
  eye:AddComponent(Host.ScreenEffect)

  local over = engine.SceneObject("SpotlitCamera")
  over.transform:SetParent(eye.transform, false)
  local spot = over:AddComponent(engine.Camera)
  spot.clearFlags = engine.CameraClearFlags.Depth
  spot.cullingMask = 1 << SPOTLIT
  spot.depth = camera.depth + 1
  spot.fieldOfView = camera.fieldOfView

  local cover = engine.SceneObject("BlackScreen")
  cover.transform:SetParent(eye.transform, false)
  cover.transform.localPosition = engine.Vector3(0, 0, 1.2)
  cover.transform.localScale = engine.Vector3(4, 3, 1)
  cover:AddComponent(engine.MeshFilter).mesh = engine.Mesh.Primitive("Quad")
  cover:AddComponent(engine.MeshRenderer).sharedMaterial = material("Unlit/Transparent", engine.Color(0.02, 0.02, 0.06, 0.78))
  cover:SetActive(false)

  local hud = look.overlay("BattleHud", root, 5)

  local centre = engine.SceneObject("SceneCenter")
  centre.transform:SetParent(root.transform, false)
  centre.transform.position = engine.Vector3(0, 0, 2)

  local controller = object:AddComponent(Host.CameraController)
  controller.Camera_3D = camera
  controller.hpContent = hud.transform
  controller.sceneCenter = centre.transform
  controller.blackScreen = cover
  object:SetActive(true)
  Battle.rig, Battle.camera, Battle.spot, Battle.shake, Battle.hud = controller, camera, spot, shake, hud
end

local function unit(root, spec)
  local model = engine.SceneObject.Instantiate(engine.Resources.Load("Stage/Walker"), root.transform, false)
  model.name = spec.name
  -- The anchors that the view and its head-up parts look for.
  for name, height in pairs({ head = 2.8, body = 1.25, shadow = 0.02, effectpoint0 = 0.05, effectpoint2 = 1.2 }) do
    local anchor = engine.SceneObject(name)
    anchor.transform:SetParent(model.transform, false)
    anchor.transform.localPosition = engine.Vector3(0, height, 0)
  end
  model.transform.localScale = engine.Vector3(spec.scale, spec.scale, spec.scale)
  model:AddComponent(engine.Animator).runtimeAnimatorController = engine.Resources.Load("Battle/fighter")
  local view = model:AddComponent(vesk.PlayerLuaViewHelper)
  view.camp = spec.camp
  view:SetBossTag(spec.boss or false)
  view:InitAll()
  if spec.tint then
    -- The view keeps each renderer's own materials, so a tint of those reaches its flash and dissolve too.
    local renderers = Host.LuaTransformHelper.GetComponentsInChildren(model, "engine.SkinnedMeshRenderer")
    for i = 0, renderers.Count - 1 do
      local made = renderers[i].materials
      for k = 0, made.Count - 1 do
        local base = made[k].color
        made[k].color = engine.Color(base.r * spec.tint.r, base.g * spec.tint.g, base.b * spec.tint.b, 1)
      end
    end
  end
  local slots, access = {}, engine.PinnedArray()
  for i = 1, 25 do slots[i] = 0 end
  local facing = spec.camp == 1 and 1 or -1
  slots[1], slots[2], slots[3] = spec.x, 0, spec.z
  slots[4], slots[5], slots[6] = facing, 0, -0.45
  slots[7], slots[8], slots[9], slots[10], slots[11], slots[12] = 8, 1, 10, 1, 1, 1
  slots[20], slots[21], slots[22], slots[23], slots[24], slots[25] = 1, spec.hp, spec.hp, 1, 20, 100
  lua_safe_pin_bind(slots, access)
  view:PinTable(access)
  view:SetStartTransform(spec.x, 0, spec.z, facing, 0, -0.45)
  local ui = view.m_ui
  local self = {
    name = spec.name, model = model, view = view, slots = slots, ui = ui, camp = spec.camp, boss = spec.boss,
    home = { x = spec.x, z = spec.z }, hp = spec.hp, alive = true,
  }
  self.bar = ui:CreateHpBar(spec.camp, spec.hp, view.head, spec.boss or false)
  self.talk = ui:CreateTalk(view.head)
  self.talk:SetScale(spec.boss and 0.9 or 1)
  return self
end

local function play(self, state, fade)
  self.model:GetComponent("engine.Animator"):CrossFadeInFixedTime(state, fade or 0.12)
end

local function moveTo(self, x, z)
  self.slots[1], self.slots[3] = x, z
end

local function setHp(self, hp, direct)
  self.hp = math.max(0, math.min(hp, self.slots[22]))
  self.slots[20], self.slots[21] = direct and 1 or 0, self.hp
end

local function effect(self, name, seconds)
  Battle.effects = Battle.effects + 1
  self.view.m_effect:PlayEffect(name, "effectpoint2", "world", "world", "parentWorldOffset", false, seconds or 1.2,
    false, 0, 0, -0.3, 0, 0, 0, 1, 1, 1, self.model, "", nil, false)
end

local function number(self, text, kind)
  Battle.labels = Battle.labels + 1
  local made = self.ui:CreateHpLabel(text, kind, 1)
  Battle.previous, Battle.lastLabel, Battle.lastTarget = Battle.lastTarget == self and Battle.lastLabel or nil, made, self
  return made
end

-- What a script of the battle waits on: seconds of the game's scaled clock.
local function wait(seconds)
  local left = seconds
  while left > 0 do left = left - coroutine.yield() end
end

local function strike(attacker, target, amount, critical)
  if not attacker.alive or not target.alive then return end
  local side = attacker.camp == 1 and -1 or 1
  play(attacker, "walk")
  local from, steps = attacker.home, 10
  for i = 1, steps do
    local t = i / steps
    moveTo(attacker, from.x + (target.home.x + side * 1.3 - from.x) * t, from.z + (target.home.z - from.z) * t)
    wait(0.025)
  end
  play(attacker, "attack", 0.05)
  wait(0.2)
  target.view:BeHit()
  target.view:InjureAnim()
  effect(target, critical and "fx_crit" or "fx_hit", 0.9)
  number(target, "-" .. amount, critical and CRITICAL or DAMAGE)
  setHp(target, target.hp - amount)
  if critical then Host.CameraShake.Shake(Battle.lightShake) end
  Battle.hits = Battle.hits + 1
  wait(0.3)
  play(attacker, "walk")
  for i = 1, steps do
    local t = i / steps
    moveTo(attacker, target.home.x + side * 1.3 + (from.x - target.home.x - side * 1.3) * t,
      target.home.z + (from.z - target.home.z) * t)
    wait(0.025)
  end
  play(attacker, "idle", 0.2)
end

local function heal(healer, target, amount)
  if not healer.alive or not target.alive then return end
  play(healer, "attack", 0.1)
  wait(0.25)
  effect(target, "fx_heal", 1.4)
  number(target, "+" .. amount, HEAL)
  setHp(target, target.hp + amount)
  wait(0.3)
end

local function fall(target)
  target.alive = false
  setHp(target, 0)
  number(target, "", KILL)
  target.view:Dead()
  Battle.deaths = Battle.deaths + 1
end

local function rise(target)
  target.view:Spawn()
  target.alive = true
  setHp(target, target.slots[22], true)
  play(target, "idle", 0)
end

-- The big skill: the field goes dark but for the caster and the boss, time slows, the camera closes in on the boss,
-- and three blows land on it in a row before the screen shakes.
local function ultimate(caster, boss)
  caster.talk:talk("Starfall!", 1.6)
  caster.view:StartBlackTime()
  boss.view:StartBlackTime()
  Battle.rig:BlackScreen(true)
  Battle.rig:Focus(boss.model.transform)
  Battle.spotlit = true
  local clock = vesk.TimeManager.Inst
  clock.TimeScale = 0.35
  engine.Time.timeScale = 0.35
  play(caster, "attack", 0.05)
  wait(0.25)
  effect(boss, "fx_nova", 1.6)
  for _, blow in ipairs({ 812, 944, 2370 }) do
    boss.view:BeHit()
    number(boss, "-" .. blow, blow > 2000 and CRITICAL or DAMAGE)
    setHp(boss, boss.hp - blow)
    wait(0.12)
  end
  clock.TimeScale = 1
  engine.Time.timeScale = Battle.speed
  Host.CameraShake.Shake(Battle.heavyShake)
  wait(0.5)
  caster.view:OverBlackTime()
  boss.view:OverBlackTime()
  Battle.rig:BlackScreen(false)
  Battle.spotlit = false
  Battle.ultimates = Battle.ultimates + 1
end

-- The course of one round; it repeats for as long as the screen is open.
local function round()
  local h, e = Battle.heroes, Battle.enemies
  local boss = Battle.boss
  wait(0.4)
  strike(h[1], e[1], 1288)
  strike(e[2], h[2], 734)
  h[3].talk:talk("Hold the line!", 2.2)
  heal(h[3], h[2], 560)
  strike(h[2], boss, 4096, true)
  strike(e[1], h[1], 512)
  strike(h[1], e[1], 1460, true)
  if e[1].hp <= 0 then fall(e[1]) end
  boss.talk:talk("You will kneel!", 2)
  strike(boss, h[3], 1250, true)
  ultimate(h[1], boss)
  wait(0.6)
  strike(h[3], e[2], 980)
  wait(1.2)
  rise(e[1])
  setHp(e[2], e[2].slots[22])
  if boss.hp < boss.slots[22] * 0.2 then setHp(boss, boss.slots[22]) end
  Battle.rounds = Battle.rounds + 1
end

local function interface(root)
  local ui = look.overlay("BattleUI", root, 10)
  local banner = place("Banner", ui, 0.36, 0.9, 0.64, 0.98)
  banner:AddComponent(engine.Image).color = colour("#1b2142", 0.85)
  label("Title", banner, "The raid on the stones", 28, look.GOLD, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  Battle.status = label("Status", ui, "", 20, look.TEAL, engine.TextAnchor.MiddleLeft, 0.02, 0.02, 0.6, 0.08)
  local function button(name, text, left, action)
    local object = place(name, ui, left, 0.02, left + 0.075, 0.09)
    object:AddComponent(engine.Image).color = look.SLATE
    label("Label", object, text, 20, look.PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
    object:AddComponent(engine.Button).onClick:Add(action)
    return object
  end
  Battle.speedButton = button("Speed", "×1", 0.66, function() Battle.setSpeed(Battle.speed == 1 and 2 or 1) end)
  Battle.pauseButton = button("Pause", "Pause", 0.745, function() Battle.setPaused(not Battle.paused) end)
  Battle.backButton = button("Back", "Back", 0.9, function() Battle.close() end)
end

function Battle.setSpeed(speed)
  Battle.speed = speed
  vesk.TimeManager.Inst.TimeSpeed = speed
  if not Battle.paused then engine.Time.timeScale = speed end
  Battle.speedButton.transform:Find("Label"):GetComponent("engine.Text").text = "×" .. speed
end

function Battle.setPaused(paused)
  Battle.paused = paused
  vesk.TimeManager.Inst.TimePause = paused and 0 or 1
  engine.Time.timeScale = paused and 0 or Battle.speed
  Battle.pauseButton.transform:Find("Label"):GetComponent("engine.Text").text = paused and "Play" or "Pause"
end

local function update()
  if Battle.closed then return end
  Battle.spot.fieldOfView = Battle.camera.fieldOfView
  if coroutine.status(Battle.script) == "dead" then Battle.script = coroutine.create(function() while true do round() end end) end
  local ok, message = coroutine.resume(Battle.script, engine.Time.deltaTime)
  if not ok then error(message) end
  Battle.status.text = string.format("round %d  ·  %d hits  ·  %d numbers  ·  %d effects  ·  speed ×%d%s",
    Battle.rounds + 1, Battle.hits, Battle.labels, Battle.effects, Battle.speed, Battle.paused and "  ·  paused" or "")
end

function Battle.open(onClose)
  Battle.onClose, Battle.closed = onClose, false
  Battle.rounds, Battle.hits, Battle.labels, Battle.effects, Battle.deaths, Battle.ultimates = 0, 0, 0, 0, 0, 0
  Battle.speed, Battle.paused = 1, false
  atlases()
  local root = engine.SceneObject("Battle")
  Battle.root = root
  scenery(root)
  rig(root)
  Battle.lightShake = shakeCurves(0.12, 0.3)
  Battle.heavyShake = shakeCurves(0.35, 0.6, 0.4)
  local raider = engine.Color(0.55, 0.6, 1.05, 1)
  Battle.heroes = {
    unit(root, { name = "Warden", camp = 1, x = -2.1, z = 0.6, hp = 6400, scale = 1 }),
    unit(root, { name = "Ranger", camp = 1, x = -4.4, z = 3.6, hp = 5200, scale = 1 }),
    unit(root, { name = "Healer", camp = 1, x = -5.6, z = 1.2, hp = 4800, scale = 0.95 }),
  }
  Battle.enemies = {
    unit(root, { name = "Raider", camp = 2, x = 2.4, z = 0.2, hp = 2400, scale = 1, tint = raider }),
    unit(root, { name = "Cutthroat", camp = 2, x = 1.2, z = 3.6, hp = 3600, scale = 1, tint = raider }),
  }
  Battle.boss = unit(root, { name = "Warlord", camp = 2, x = 4.3, z = 1.9, hp = 36000, scale = 1.55, boss = true,
    tint = engine.Color(1.15, 0.55, 0.7, 1) })
  Battle.units = { Battle.heroes[1], Battle.heroes[2], Battle.heroes[3], Battle.enemies[1], Battle.enemies[2], Battle.boss }
  interface(root)
  Battle.script = coroutine.create(function() while true do round() end end)
  root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(update, 0)
  -- After the first frame the bars take their values as they change, not at once.
  for _, one in ipairs(Battle.units) do one.slots[23] = 0 end
  print("battle: open")
end

function Battle.close()
  if Battle.closed then return end
  Battle.closed = true
  Battle.setPaused(false)
  Battle.setSpeed(1)
  vesk.TimeManager.Inst.TimeScale = 1
  for _, one in ipairs(Battle.units) do one.ui:Destroy() end
  engine.SceneObject.Destroy(Battle.root)
  for _, name in ipairs(ATLASES) do framework.SpriteAtlasHelper.Clear(name) end
  Battle.units = nil
  if Battle.onClose then Battle.onClose() end
end

return Battle
