-- The widgets screen: the valley's workshop, a page written in JSX with every widget that a page can use, opened by
-- the publisher SDK's page service inside the game. The game's bar below it holds a slot that the page puts a note
-- into, and says when the page has closed.
--
--   local Widgets = require "screens.widgets"
--   Widgets.open(function() ... end)   -- called when the page has closed
local engine = Host.engine
local QSDK, RXSDK = Host.QSDK, Host.RXSDK

local URL = "vesksa10001://rhpage?rctModule=widgets"

local look = require "screens.Look"
local place, panel, label = look.place, look.panel, look.label
local INK, GOLD, PARCHMENT, SLATE = look.INK, look.GOLD, look.PARCHMENT, look.SLATE

local Widgets = {}

local function show(text) Widgets.status.text = text end

local function openPage()
  Widgets.page = QSDK.ReactNativePage.Custom(1, URL, "widgets")
  Widgets.page:Open(nil, function(result)
    if result.Error ~= 0 then
      show("The workshop did not open: " .. tostring(result.Error))
      return
    end
    Widgets.opened = true
    show("The workshop is open. Every widget says what it heard.")
    print("widgets: open")
  end, function() Widgets.close() end)
end

function Widgets.open(onClose)
  Widgets.onClose, Widgets.page = onClose, nil
  local root = look.overlay("WidgetsScreen", nil, 10)
  Widgets.root = root
  panel("Backdrop", root, INK, 0, 0, 1, 1)
  Widgets.frame = place("WidgetsFrame", root, 0, 0, 1, 1)
  Widgets.frame:GetComponent(engine.RectTransform).offsetMin = engine.Vector2(0, 64)
  -- The bar draws over the page, so that the page's note shows in its slot.
  local bar = panel("Bar", root, INK, 0, 0, 1, 0)
  bar:GetComponent(engine.RectTransform).offsetMax = engine.Vector2(0, 64)
  panel("Edge", bar, GOLD, 0, 1, 1, 1):GetComponent(engine.RectTransform).offsetMin = engine.Vector2(0, -2)
  Widgets.status = label("Status", bar, "Opening the workshop...", 20, PARCHMENT, nil, 0.02, 0, 0.7, 1)
  -- The game's slot for the page's note, at the right of the bar.
  Widgets.slot = panel("WidgetsSlot", bar, SLATE, 0.72, 0.15, 0.98, 0.85)

  RXSDK.RXReactNativeMgr.instance.SDK:SetGameGoParent(Widgets.frame)
  -- The page host asks the Android side once where the page packages lie; the page opens when it knows.
  local host = RXSDK.RXReactHostMgr.instance
  root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(function()
    if not Widgets.page and host.preBundlePath ~= "" then openPage() end
  end, 0)
end

function Widgets.close()
  if not Widgets.root then return end
  engine.SceneObject.Destroy(Widgets.root)
  Widgets.root, Widgets.opened = nil, false
  print("widgets: closed")
  if Widgets.onClose then Widgets.onClose() end
end

return Widgets
