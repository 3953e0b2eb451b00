-- What the sample's screens share: the palette and the few ways they lay out their interface.
--
--   local look = require "screens.Look"
--   local title = look.label("Title", root, "Updates", 36, look.GOLD, nil, 0.04, 0.85, 0.6, 0.95)
local engine = Host.engine

local Look = {}

function Look.colour(hex, alpha)
  local r, g, b = hex:match("#(%x%x)(%x%x)(%x%x)")
  return engine.Color(tonumber(r, 16) / 255, tonumber(g, 16) / 255, tonumber(b, 16) / 255, alpha or 1)
end

-- The sample's palette: a valley at dusk, lit by lanterns.
Look.NIGHT, Look.INK, Look.SLATE = Look.colour("#10142b"), Look.colour("#1b2142"), Look.colour("#2f3868")
Look.EMBER, Look.GOLD = Look.colour("#f08a4b"), Look.colour("#f5c76b")
Look.PARCHMENT, Look.TEAL = Look.colour("#f7eedb"), Look.colour("#4fc3b5")

-- A canvas over the whole screen, under `parent` or at the top of the scene, drawn at `order` among the others, that
-- pointers reach.
function Look.overlay(name, parent, order)
  local object = engine.SceneObject(name)
  if parent then object.transform:SetParent(parent.transform, false) end
  local canvas = object:AddComponent(engine.Canvas)
  canvas.renderMode = engine.RenderMode.ScreenSpaceOverlay
  canvas.sortingOrder = order
  object:AddComponent(engine.GraphicRaycaster)
  return object
end

-- A child of `parent` that fills the part of it from (left, bottom) to (right, top), in fractions of its size.
function Look.place(name, parent, left, bottom, right, top)
  local object = engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(engine.RectTransform)
  rect.anchorMin, rect.anchorMax = engine.Vector2(left, bottom), engine.Vector2(right, top)
  rect.offsetMin, rect.offsetMax = engine.Vector2(0, 0), engine.Vector2(0, 0)
  return object
end

function Look.panel(name, parent, tint, ...)
  local object = Look.place(name, parent, ...)
  object:AddComponent(engine.Image).color = tint
  return object
end

function Look.label(name, parent, text, size, tint, alignment, ...)
  local object = Look.place(name, parent, ...)
  local component = object:AddComponent(engine.Text)
  component.text, component.fontSize, component.color = text, size, tint
  component.alignment = alignment or engine.TextAnchor.MiddleLeft
  return component
end

-- A button over the part of `parent` from (left, bottom) to (right, top): the main one wears gold with dark
-- lettering, the others are quieter.
function Look.button(name, parent, text, main, onClick, ...)
  local object = Look.panel(name, parent, main and Look.GOLD or Look.SLATE, ...)
  local control = object:AddComponent(engine.Button)
  local caption = Look.label("Label", object, text, 24, main and Look.NIGHT or Look.PARCHMENT,
    engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  caption.fontStyle = engine.FontStyle.Bold
  control.onClick:Add(onClick)
  return control
end

-- A material of that shader, tinted.
function Look.material(shader, tint)
  local made = engine.Material(engine.Shader.Find(shader))
  made.color = tint
  return made
end

-- A lit primitive mesh ("Cube", "Sphere"...) under `parent`, or at the top of the scene.
function Look.solid(name, parent, mesh, tint, position, scale)
  local object = engine.SceneObject(name)
  if parent then object.transform:SetParent(parent.transform, false) end
  object:AddComponent(engine.MeshFilter).mesh = engine.Mesh.Primitive(mesh)
  object:AddComponent(engine.MeshRenderer).sharedMaterial = Look.material("Lit/Diffuse", tint)
  object.transform.localPosition = position
  object.transform.localScale = scale or engine.Vector3(1, 1, 1)
  return object
end

return Look
