-- The maze: a board of platforms on a hexagonal grid, laid out and joined by bridges, rises from below platform by
-- platform; each bridge slides out from the platform it starts at, and the clouds drift away as the way opens.
--
--   local Maze = require "screens.maze"
--   Maze.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local look = require "screens.Look"
local GameFrame = require "screens.GameFrame"

local COLUMNS, ROWS = 3, 3

local Maze = {}

local function material(tint)
  local made = engine.Material(engine.Shader.Find("Lit/Diffuse"))
  made.color = tint
  return made
end

local function solid(name, parent, mesh, tint, scale)
  local object = engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  object:AddComponent(engine.MeshFilter).mesh = engine.Mesh.Primitive(mesh)
  object:AddComponent(engine.MeshRenderer).sharedMaterial = material(tint)
  object.transform.localScale = scale
  return object
end

-- The three templates, each a piece with its look below it.
local function templates(board)
  local platform = engine.SceneObject("PingTai")
  platform.transform:SetParent(board.transform, false)
  solid("Top", platform, "Cube", look.SLATE, engine.Vector3(10, 1.5, 10))
  local piece = platform:AddComponent("MiGongPingTai")
  local lamp = solid("Lamp", platform, "Sphere", look.GOLD, engine.Vector3(1.5, 1.5, 1.5))
  lamp.transform.localPosition = engine.Vector3(0, 1.5, 0)
  lamp:SetActive(false)
  piece.mlinkObjs = { lamp }
  platform:SetActive(false)

  local bridge = engine.SceneObject("Qiao")
  bridge.transform:SetParent(board.transform, false)
  solid("Deck", bridge, "Cube", look.EMBER, engine.Vector3(2, 0.5, 7))
  bridge:AddComponent("MiGongQiao")
  bridge:SetActive(false)

  local cloud = engine.SceneObject("Yun")
  cloud.transform:SetParent(board.transform, false)
  solid("Puff", cloud, "Sphere", look.PARCHMENT, engine.Vector3(9, 3, 8))
  cloud:AddComponent("MiGongYun")
  cloud:SetActive(false)
  return platform, bridge, cloud
end

-- Plays the platforms in grid order, each one's bridges after it, and sends its cloud away.
local function animate(registry)
  local steps = {}
  for x = 0, COLUMNS - 1 do
    for y = 0, ROWS - 1 do
      local name = string.format("map_scene_%d_%d", x, y)
      steps[#steps + 1] = function(done)
        local cloud = registry:FindYun(string.format("yun_%d_%d", x, y))
        cloud:StartMove(registry:FindPingTaiObject(name).transform.position + engine.Vector3(4, 0, -3), false)
        registry:FindPingTai(name):Play(function()
          Maze.played = Maze.played + 1
          done()
        end)
      end
      for _, other in ipairs({ { x, y + 1 }, { x + 1, y }, { x + 1, y + 1 }, { x + 1, y - 1 } }) do
        local bridgeName = string.format("map_qiao_%d_%d_%d_%d", x, y, other[1], other[2])
        steps[#steps + 1] = function(done)
          local bridge = registry:FindQiao(bridgeName)
          if not bridge then return done() end
          bridge:Play(registry:FindPingTaiObject(name), function()
            Maze.slid = Maze.slid + 1
            done()
          end)
        end
      end
    end
  end
  local index = 0
  local function nextStep()
    index = index + 1
    if steps[index] then steps[index](nextStep) else Maze.finished = true end
  end
  nextStep()
end

function Maze.open(onClose)
  local frame = GameFrame.new("Maze", "The sky maze", onClose)
  -- The board's camera draws the sky.
  frame.root.transform:Find("Background").sceneObject:SetActive(false)
  Maze.frame, Maze.played, Maze.slid, Maze.finished = frame, 0, 0, false

  local world = engine.SceneObject("MazeWorld")
  Maze.world = world
  local eye = engine.SceneObject("MazeCamera")
  eye.transform:SetParent(world.transform, false)
  local camera = eye:AddComponent(engine.Camera)
  camera.backgroundColor, camera.fieldOfView = look.NIGHT, 45
  eye.transform.position = engine.Vector3(16, 70, -42)
  eye.transform:LookAt(engine.Vector3(16, 0, 20))
  local sun = engine.SceneObject("Sun")
  sun.transform:SetParent(world.transform, false)
  sun:AddComponent(engine.Light).type = engine.LightType.Directional
  sun.transform.eulerAngles = engine.Vector3(55, 20, 0)

  -- The registry reads the board when it wakes, so the board is laid out while it sleeps.
  local holder = engine.SceneObject("Board")
  holder.transform:SetParent(world.transform, false)
  holder:SetActive(false)
  local board = engine.SceneObject("Platforms")
  board.transform:SetParent(holder.transform, false)
  local layout = board:AddComponent("MigongPingTaiPositionSet")
  layout.pingtai_template, layout.qiao_template, layout.yun_template = templates(board)
  local clouds = engine.SceneObject("Clouds")
  clouds.transform:SetParent(holder.transform, false)
  layout.yun_root = clouds
  layout.gridOffset, layout.gridIndexSize, layout.mode = engine.Vector2(16, 18), engine.Vector2(COLUMNS, ROWS), 0
  layout:SetPosition()
  layout:SetQiaoPosition()
  Maze.layout, Maze.board = layout, board
  local registry = holder:AddComponent("PingTaiQiaoManager")
  holder:SetActive(true)
  Maze.registry = registry
  registry:ResetAll(-40, -40, 10, 0.6, 0.7)
  animate(registry)
  frame:show("The way opens")
  local close = frame.close
  frame.close = function(self)
    engine.SceneObject.Destroy(Maze.world)
    close(self)
  end
  print("maze: open")
end

-- The bridges on the board; they share the platforms' parent.
function Maze.bridgeCount()
  local count, parent = 0, Maze.board.transform
  for i = 0, parent.childCount - 1 do
    if parent:GetChild(i).sceneObject.name:find("^map_qiao_") then count = count + 1 end
  end
  return count
end

return Maze
