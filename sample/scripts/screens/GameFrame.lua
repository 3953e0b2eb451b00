-- What the mini-game screens share: an overlay canvas with a title, a status line, a way back and the layout's
-- LuaBehaviour, through which each game reports "game_over_" and its result.
--
--   local frame = GameFrame.new("Needle", "The lock", onClose)
--   frame.report = function(text) ... end      -- the game's report
--   frame:close()
local engine = Host.engine
local look = require "screens.Look"

local GameFrame = {}
GameFrame.__index = GameFrame

function GameFrame.new(name, title, onClose)
  local self = setmetatable({ onClose = onClose, closed = false }, GameFrame)
  local root = engine.SceneObject(name)
  self.root = root
  local canvas = root:AddComponent(engine.Canvas)
  canvas.renderMode = engine.RenderMode.ScreenSpaceOverlay
  canvas.sortingOrder = 10
  root:AddComponent(engine.GraphicRaycaster)
  self.screen = look.panel("Background", root, look.NIGHT, 0, 0, 1, 1)
  -- The heading lies in the top tenth, where the tap games take no taps.
  look.label("Title", self.screen, title, 30, look.GOLD, nil, 0.03, 0.91, 0.5, 0.99).raycastTarget = false
  self.status = look.label("Status", self.screen, "", 22, look.PARCHMENT, engine.TextAnchor.MiddleRight,
    0.45, 0.91, 0.84, 0.99)
  self.status.raycastTarget = false
  self.back = look.button("Back", self.screen, "Back", false, function() self:close() end, 0.86, 0.92, 0.98, 0.985)
  self.behaviour = root:AddComponent("pz.framework.LuaBehaviour")
  self.behaviour:RegistButtonClick(function(_, text)
    print(name:lower() .. ": " .. text)
    self.result = text
    if self.report then self.report(text) end
  end)
  return self
end

-- A child of a fixed size whose centre lies at (x, y) from its parent's centre; with a tint it is a plain image that
-- takes no pointer.
function GameFrame.at(name, parent, x, y, width, height, tint)
  local object = engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(engine.RectTransform)
  rect.sizeDelta = engine.Vector2(width, height)
  rect.anchoredPosition = engine.Vector2(x, y)
  if tint then
    local image = object:AddComponent(engine.Image)
    image.color, image.raycastTarget = tint, false
  end
  return object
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
