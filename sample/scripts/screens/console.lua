-- The console screen: a small scene under the developer overlays. The debugger's window lists the console and the
-- game masters' panel slides in with the same entries by kind; two labels count the frames.
--
--   local Console = require "screens.console"
--   Console.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework

local Console = {}

local look = require "screens.Look"
local place, panel, label = look.place, look.panel, look.label

local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL

-- The main button wears gold with dark lettering, as on the other screens; the others are quieter.
local function button(name, parent, text, main, ...)
  local object = panel(name, parent, main and GOLD or SLATE, ...)
  local caption = label("Label", object, text, 20, main and NIGHT or PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  caption.fontStyle = engine.FontStyle.Bold
  return object:AddComponent(engine.Button)
end

-- A box that always shows, with a mark inside while the toggle is on.
local function toggle(name, parent, text, on, ...)
  local object = panel(name, parent, INK, ...)
  local box = panel("Box", object, SLATE, 0.08, 0.5, 0.08, 0.5)
  local boxRect = box:GetComponent(engine.RectTransform)
  boxRect.sizeDelta, boxRect.anchoredPosition = engine.Vector2(22, 22), engine.Vector2(11, 0)
  local mark = panel("Mark", box, TEAL, 0.2, 0.2, 0.8, 0.8)
  label("Label", object, text, 16, PARCHMENT, nil, 0.42, 0, 1, 1)
  local control = object:AddComponent(engine.Toggle)
  control.graphic = mark:GetComponent(engine.Image)
  control:SetIsOnWithoutNotify(on)
  return control
end

-- The scene under the overlays: a night sky with stars, hills and a lantern on its post.
local function scenery(screen)
  panel("Sky", screen, NIGHT, 0, 0, 1, 1)
  -- The debugger's window covers the upper left quarter, so the stars keep below it.
  for i, star in ipairs({ {0.03, 0.48}, {0.09, 0.45}, {0.12, 0.49}, {0.44, 0.48}, {0.4, 0.44}, {0.38, 0.37} }) do
    panel("Star" .. i, screen, PARCHMENT, star[1], star[2], star[1] + 0.004, star[2] + 0.007)
  end
  panel("FarHill", screen, SLATE, 0, 0, 0.7, 0.35)
  panel("FarHillTop", screen, SLATE, 0.05, 0.35, 0.3, 0.37)
  panel("NearHill", screen, INK, 0.3, 0, 1, 0.22)
  panel("Post", screen, INK, 0.155, 0.22, 0.165, 0.35)
  panel("Lantern", screen, EMBER, 0.14, 0.35, 0.18, 0.43)
  panel("Glow", screen, GOLD, 0.15, 0.37, 0.17, 0.41)
end

-- The game masters' panel: four kind toggles, the stack toggle, Clear and a list that slides in with Show.
local function logPanel(screen)
  local frame = panel("LogPanel", screen, INK, 0.52, 0.04, 0.98, 0.82)
  panel("Edge", frame, GOLD, 0, 0.995, 1, 1)
  local controls = place("Controls", frame, 0.01, 0.87, 0.99, 0.985)
  local all = toggle("All", controls, "All", false, 0.0, 0, 0.16, 1)
  local info = toggle("Info", controls, "Info", true, 0.17, 0, 0.33, 1)
  local warning = toggle("Warning", controls, "Warn", true, 0.34, 0, 0.5, 1)
  local error = toggle("Error", controls, "Error", true, 0.51, 0, 0.67, 1)
  local detail = toggle("Detail", controls, "Stack", false, 0.68, 0, 0.84, 1)
  local clear = button("Clear", controls, "Clear", false, 0.85, 0, 1, 1)

  -- The list fills the frame below the controls and waits far above it until Show slides it in. Its light page
  -- keeps the entries' own dark colours readable.
  local well = place("Well", frame, 0.015, 0.02, 0.985, 0.855)
  local view = panel("View", well, PARCHMENT, 0, 0, 1, 1)
  local viewRect = view:GetComponent(engine.RectTransform)
  view.transform.localPosition = engine.Vector3(0, 1289, 0)
  -- Rows scroll within a margin of the page and are cut off at its edge.
  local port = place("Viewport", view, 0, 0, 1, 1)
  local portRect = port:GetComponent(engine.RectTransform)
  portRect.offsetMin, portRect.offsetMax = engine.Vector2(0, 6), engine.Vector2(0, -8)
  port:AddComponent(engine.RectMask2D)
  local scroll = view:AddComponent(engine.ScrollRect)
  scroll.horizontal, scroll.viewport = false, portRect
  local content = place("Content", port, 0, 1, 1, 1)
  local contentRect = content:GetComponent(engine.RectTransform)
  contentRect.pivot = engine.Vector2(0.5, 1)
  scroll.content = contentRect
  local list = view:AddComponent(engine.RecyclingList)
  local rows = view:AddComponent(Host.UIGMLogContent)

  -- The cell template waits, hidden, beside the list.
  local row = engine.SceneObject("Row")
  row.transform:SetParent(frame.transform, false)
  row:SetActive(false)
  -- As wide as the rows, so that the heights measured on it fit them; the text keeps a margin on either side.
  row:AddComponent(engine.RectTransform).sizeDelta = engine.Vector2(viewRect.rect.width, 24)
  local item = row:AddComponent(Host.UIGMLogItem)
  local inset = place("Text", row, 0, 0, 1, 1):GetComponent(engine.RectTransform)
  inset.offsetMin, inset.offsetMax = engine.Vector2(12, 0), engine.Vector2(-12, 0)
  local text = inset.sceneObject:AddComponent(engine.Text)
  text.fontSize, text.color, text.supportRichText = 16, NIGHT, true
  text.horizontalOverflow = engine.HorizontalWrapMode.Wrap
  item.logLabel = text
  rows.m_ItemTemplate = item
  rows.m_Scroller = list

  local show = button("Show", screen, "Show log", true, 0.52, 0.84, 0.7, 0.92)
  local controller = frame:AddComponent(Host.LogController)
  controller.allLogToggle, controller.infoLogToggle, controller.warningLogToggle = all, info, warning
  controller.errorLogToggle, controller.detailToggle, controller.btnClear, controller.showBtn = error, detail, clear, show
  controller.content = rows
  Console.panel, Console.list, Console.show = controller, list, show
  Console.toggles = { all = all, info = info, warning = warning, error = error, detail = detail }
end

-- Three entries, one of each kind, for both consoles to catch.
function Console.tell()
  engine.Log.Info("console: the lantern is lit")
  engine.Log.Warning("console: the wind is rising")
  engine.Log.Error("console: the lantern went out")
end

function Console.open(onClose)
  local root = look.overlay("Console", nil, 10)
  Console.root, Console.onClose = root, onClose

  local screen = place("Screen", root, 0, 0, 1, 1)
  scenery(screen)
  label("Title", screen, "Consoles", 36, GOLD, nil, 0.22, 0.38, 0.5, 0.47)
  local fps = screen:AddComponent(Host.FPSSetting)
  fps.showText = label("Fps", screen, "FPS:", 22, TEAL, engine.TextAnchor.MiddleRight, 0.72, 0.92, 0.98, 0.98)
  local frames = place("Frames", screen, 0.72, 0.86, 0.98, 0.92)
  local frameText = frames:AddComponent(engine.Text)
  frameText.fontSize, frameText.color, frameText.alignment = 20, GOLD, engine.TextAnchor.MiddleRight
  frames:AddComponent(Host.FrameUI)
  Console.fps, Console.frames = fps, frameText
  logPanel(screen)
  Console.back = button("Back", screen, "Back", false, 0.04, 0.03, 0.2, 0.11)
  Console.back.onClick:Add(function() Console.close() end)

  -- The debugger stays open over every screen once asked for, as the launch opens it.
  Host.LuaGameLaunch.Instance:OpenDebugger()
  Console.debugger = engine.SceneObject.FindObjectOfType(framework.CustomDebugger)
  Console.debugger._expansion = true

  Console.write = button("Write", screen, "Write to the log", true, 0.22, 0.03, 0.46, 0.11)
  Console.write.onClick:Add(Console.tell)
  print("console: open")
end

function Console.close()
  if Console.root then engine.SceneObject.Destroy(Console.root) end
  Console.root = nil
  local back = Console.onClose
  Console.onClose = nil
  if back then back() end
end

return Console
