-- What the mini-game screens share: a stored frame with a title, a status line, a way back and the layout's
-- LuaBehaviour, through which each game reports "game_over_" and its result. Each game's own tree is a stored
-- template of the bundle "ui_minigames", put into the frame's "Screen".
--
--   local frame = GameFrame.new("Needle", "The lock", onClose)
--   local game = frame:content("Needle")          -- the game's template, under the frame
--   frame.report = function(text) ... end          -- the game's report
--   frame:close()
local engine = Host.engine
local framework = Host.pz.framework

local GameFrame = {}
GameFrame.__index = GameFrame

GameFrame.BUNDLE = "ui_minigames"

local function take(name, parent)
  local object = framework.PoolManager.Inst:GetItem(name, parent, GameFrame.BUNDLE, true)
  if not object then error("the template " .. name .. " is missing from the bundle " .. GameFrame.BUNDLE) end
  return object
end

-- `options.kept`: the frame stays across scene loads and lets the scenes below show through.
function GameFrame.new(name, title, onClose, options)
  local self = setmetatable({ onClose = onClose, closed = false }, GameFrame)
  local root = take("GameFrame", nil)
  root.name = name
  self.root = root
  self.screen = root.transform:Find("Screen").sceneObject
  root.transform:Find("Bar/Title"):GetComponent(engine.Text).text = title
  self.status = root.transform:Find("Bar/Status"):GetComponent(engine.Text)
  if options and options.kept then
    root:KeepAcrossScenes()
    root:GetComponent(engine.Canvas).sortingOrder = 40
    root.transform:Find("Background").sceneObject:SetActive(false)
  end
  local back = root.transform:Find("Bar/Back")
  self.back = back:GetComponent(engine.Button)
  self.back.onClick:Add(function() self:close() end)
  self.behaviour = root:GetComponent("pz.framework.LuaBehaviour")
  self.behaviour:RegistButtonClick(function(_, text)
    print(name:lower() .. ": " .. text)
    self.result = text
    if self.report then self.report(text) end
  end)
  return self
end

-- The game's stored tree, filling the frame below its bar.
function GameFrame:content(template)
  local object = take(template, self.screen)
  local rect = object:GetComponent(engine.RectTransform)
  rect.anchorMin, rect.anchorMax = engine.Vector2(0, 0), engine.Vector2(1, 1)
  rect.offsetMin, rect.offsetMax = engine.Vector2(0, 0), engine.Vector2(0, 0)
  return object
end

-- The object at `path` below `root`, which must be there.
function GameFrame.find(root, path)
  local found = root.transform:Find(path)
  if not found then error(root.name .. " has no " .. path) end
  return found.sceneObject
end

function GameFrame:show(text)
  self.status.text = text
end

-- Calls `update` every frame while the screen is open.
function GameFrame:everyFrame(update)
  self.root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(function()
    if not self.closed then update() end
  end, 0)
end

function GameFrame:close()
  if self.closed then return end
  self.closed = true
  engine.SceneObject.Destroy(self.root)
  if self.onClose then self.onClose() end
end

return GameFrame
