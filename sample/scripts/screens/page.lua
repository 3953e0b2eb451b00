-- The page screen: the valley's events, a page written in JSX that the publisher SDK's page service opens inside the
-- game. The game lends it a parent, a font and its word, and hears of every reward that the player claims; the bar
-- below the page is the game's own.
--
--   local Page = require "screens.page"
--   Page.open(function() ... end)   -- called when the page has closed
local engine = Host.engine
local QSDK, RXSDK = Host.QSDK, Host.RXSDK

local URL = "vesksa10001://rhpage?rctModule=events"

local look = require "screens.Look"
local place, panel, label, button = look.place, look.panel, look.label, look.button
local INK, GOLD, PARCHMENT = look.INK, look.GOLD, look.PARCHMENT

-- What the valley says when asked, in turn.
local WORDS = {
  "The river lanterns are lit.",
  "The mill is open until the moon sets.",
  "A traveller is asking for you at the bridge.",
}

local Page = {}

local function show(text) Page.status.text = text end

-- The page's messages: a claim names its task and its reward.
local function onMessage(message)
  if message.Type ~= "claim" then return end
  local reward = message.Parameters:match('"reward":"([^"]*)"') or "a reward"
  Page.claims[#Page.claims + 1] = message.Message
  show(("The page claimed %s for \"%s\""):format(reward, message.Message))
  print("page: claimed " .. message.Message)
end

-- The page lies in a frame that the game can make narrower; the page follows it.
local function resize()
  Page.narrow = not Page.narrow
  local rect = Page.frame:GetComponent(engine.RectTransform)
  rect.offsetMax = engine.Vector2(Page.narrow and -360 or 0, 0)
  Page.resizeButton.sceneObject.transform:Find("Label"):GetComponent(engine.Text).text = Page.narrow and "Widen" or "Narrow"
end

local function speak()
  Page.said = Page.said % #WORDS + 1
  Page.sdk:sendMessageToPelvra(WORDS[Page.said])
  show("The game said: " .. WORDS[Page.said])
end

local function openPage()
  -- The page fetches a picture from the content server, which it is told of in its parameters.
  local server = engine.Application.GetSetting("contentUrl")
  local url = server and (URL .. "&rctModuleParams=" .. server) or URL
  Page.page = QSDK.ReactNativePage.Custom(1, url, "events")
  Page.page:Open(nil, function(result)
    if result.Error ~= 0 then
      show("The festival page did not open: " .. tostring(result.Error))
      return
    end
    Page.opened = true
    show("The festival page is open. Claim a reward, or send it a word.")
    print("page: open")
  end, function() Page.close() end)
end

function Page.open(onClose)
  Page.onClose, Page.claims, Page.said, Page.narrow, Page.page = onClose, {}, 0, false, nil
  local root = look.overlay("PageScreen", nil, 10)
  Page.root = root
  -- The game's own ground, a shade lighter than the page, shows where a narrower frame ends.
  panel("Backdrop", root, INK, 0, 0, 1, 1)
  local bar = panel("Bar", root, INK, 0, 0, 1, 0)
  local barRect = bar:GetComponent(engine.RectTransform)
  barRect.offsetMax = engine.Vector2(0, 64)
  panel("Edge", bar, GOLD, 0, 1, 1, 1):GetComponent(engine.RectTransform).offsetMin = engine.Vector2(0, -2)
  Page.status = label("Status", bar, "Opening the festival page...", 20, PARCHMENT, nil, 0.02, 0, 0.62, 1)
  Page.speakButton = button("Speak", bar, "Send word", true, speak, 0.64, 0.15, 0.8, 0.85)
  Page.resizeButton = button("Resize", bar, "Narrow", false, resize, 0.82, 0.15, 0.98, 0.85)

  Page.frame = place("PageFrame", root, 0, 0, 1, 1)
  Page.frame:GetComponent(engine.RectTransform).offsetMin = engine.Vector2(0, 64)

  Page.sdk = RXSDK.RXReactNativeMgr.instance.SDK
  Page.sdk:SetGameGoParent(Page.frame)
  -- The page's title asks for the game's festival face; the game lends it once.
  if not Page.fontLent then
    Page.sdk:SetGameFont("Festival", engine.Font.Find("Arial.ttf"))
    Page.fontLent = true
  end
  Page.listener = onMessage
  QSDK.ReactNative.Service.OnMessageReceived:Add(Page.listener)
  -- The page host asks the Android side once where the page packages lie; the page opens when it knows.
  local host = RXSDK.RXReactHostMgr.instance
  root:AddComponent("pz.framework.LuaGameObjectUpdater"):RegistLuaUpdate(function()
    if not Page.page and host.preBundlePath ~= "" then openPage() end
  end, 0)
end

function Page.close()
  if not Page.root then return end
  QSDK.ReactNative.Service.OnMessageReceived:Remove(Page.listener)
  engine.SceneObject.Destroy(Page.root)
  Page.root, Page.opened = nil, false
  print("page: closed")
  if Page.onClose then Page.onClose() end
end

return Page
