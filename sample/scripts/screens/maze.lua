-- The maze: a board of platforms on a hexagonal grid, laid out and joined by bridges, rises from below platform by
-- platform; each bridge slides out from the platform it starts at, and the clouds drift away as the way opens.
--
--   local Maze = require "screens.maze"
--   Maze.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework
local GameFrame = require "screens.GameFrame"

local COLUMNS, ROWS = 3, 3

local Maze = {}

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
  -- The clouds drift off under the bar, which hides them there.
  frame.root.transform:Find("Bar"):GetComponent(engine.Image).color = engine.Color(0.063, 0.078, 0.169, 1)
  Maze.frame, Maze.played, Maze.slid, Maze.finished = frame, 0, 0, false

  -- The board's stored world: its camera, its light and the board, asleep until it is laid out.
  local world = framework.PoolManager.Inst:GetItem("Maze", nil, GameFrame.BUNDLE, true)
  -- A pooled item comes far off, out of sight; the board stands at the origin.
  world.transform.position = engine.Vector3(0, 0, 0)
  Maze.world = world
  local holder = GameFrame.find(world, "Board")
  local board = GameFrame.find(world, "Board/Platforms")
  local layout = board:GetComponent("MigongPingTaiPositionSet")
  layout.gridIndexSize = engine.Vector2(COLUMNS, ROWS)
  layout:SetPosition()
  layout:SetQiaoPosition()
  Maze.layout, Maze.board = layout, board
  local registry = holder:GetComponent("PingTaiQiaoManager")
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
