-- The toolkit screen: a long list with gestures, a carousel, emoji and vertical text, a gradient, a grey fade, a tip
-- and a guide's spotlight, all from the client's UI toolkit.
--
--   local Toolkit = require "screens.toolkit"
--   Toolkit.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local framework = Host.pz.framework

local ROWS = 10000

local look = require "screens.Look"
local colour, place, panel = look.colour, look.place, look.panel

-- The sample's palette, and the toolkit's own shades.
local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL
local DUSK, ROSE, FROST = colour("#6a4a86"), colour("#d9777f"), colour("#bcd8f0")

local Toolkit = {}

-- A child of a fixed size, its centre at a fraction of the parent.
local function fixed(name, parent, x, y, width, height)
  local object = engine.SceneObject(name)
  object.transform:SetParent(parent.transform, false)
  local rect = object:AddComponent(engine.RectTransform)
  rect.anchorMin, rect.anchorMax = engine.Vector2(x, y), engine.Vector2(x, y)
  rect.sizeDelta = engine.Vector2(width, height)
  return object
end

local function label(name, parent, text, size, tint, alignment, ...)
  local object = place(name, parent, ...)
  local component = object:AddComponent(engine.Text)
  component.text, component.fontSize, component.color = text, size, tint
  component.alignment = alignment or engine.TextAnchor.MiddleLeft
  component.raycastTarget = false
  return component
end

local function button(name, parent, text, onClick, ...)
  local object = panel(name, parent, SLATE, ...)
  local control = object:AddComponent(engine.Button)
  label("Label", object, text, 22, PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  control.onClick:Add(onClick)
  return control
end

function Toolkit.show(text)
  Toolkit.status.text = text
end

-- The emoji atlas: four 32 pixel pictures in a 64 pixel square, painted here.
local function emojiAtlas()
  local texture = engine.Texture(64, 64)
  local clear = engine.Color(0, 0, 0, 0)
  local paint = {
    -- lower left: a heart
    function(u, v)
      local x, y = (u - 0.5) * 2.4, (v - 0.45) * 2.4
      local a = x * x + y * y - 1
      return a * a * a - x * x * y * y * y <= 0 and ROSE or clear
    end,
    -- lower right: a leaf
    function(u, v)
      local d = math.abs(u - v)
      return (d < 0.22 * math.sin(math.pi * math.min(u + v, 2) / 2) and u + v > 0.3 and u + v < 1.7) and TEAL or clear
    end,
    -- upper left: a gift
    function(u, v)
      if u < 0.12 or u > 0.88 or v < 0.1 or v > 0.78 then return clear end
      if math.abs(u - 0.5) < 0.07 or math.abs(v - 0.6) < 0.06 then return GOLD end
      return EMBER
    end,
    -- upper right: a star
    function(u, v)
      local x, y = u - 0.5, v - 0.5
      local r = math.sqrt(x * x + y * y)
      local angle = math.atan(y, x)
      local edge = 0.22 + 0.2 * math.cos(5 * (angle - math.pi / 2)) ^ 2
      return r < edge and GOLD or clear
    end,
  }
  for py = 0, 63 do
    for px = 0, 63 do
      local cell = (py >= 32 and 2 or 0) + (px >= 32 and 1 or 0) + 1
      local u, v = (px % 32 + 0.5) / 32, (py % 32 + 0.5) / 32
      texture:SetPixel(px, py, paint[cell](u, v))
    end
  end
  texture:Apply()
  return texture
end

local function buildList(screen)
  local frame = panel("ListFrame", screen, INK, 0.02, 0.05, 0.31, 0.86)
  local object = place("List", frame, 0, 0, 1, 1)
  local rect = object:GetComponent(engine.RectTransform)
  rect.offsetMin, rect.offsetMax = engine.Vector2(8, 8), engine.Vector2(-8, -8)
  rect.pivot = engine.Vector2(0, 0)
  object:AddComponent(engine.Image).color = INK
  object:AddComponent(engine.RectMask2D)
  local content = engine.SceneObject("Content")
  content.transform:SetParent(object.transform, false)
  local contentRect = content:AddComponent(engine.RectTransform)
  contentRect.anchorMin, contentRect.anchorMax, contentRect.pivot = engine.Vector2(0, 0), engine.Vector2(0, 0), engine.Vector2(0, 0)
  local width = rect.rect.width
  contentRect.sizeDelta = engine.Vector2(width, 100)
  local scroll = object:AddComponent(engine.ScrollRect)
  scroll.content = contentRect
  scroll.horizontal, scroll.vertical = false, true

  local row = engine.SceneObject("Row")
  row.transform:SetParent(screen.transform, false)
  row:AddComponent(engine.RectTransform).sizeDelta = engine.Vector2(width, 56)
  local back = place("Back", row, 0, 0, 1, 1)
  local backRect = back:GetComponent(engine.RectTransform)
  backRect.offsetMin, backRect.offsetMax = engine.Vector2(0, 3), engine.Vector2(0, -3)
  back:AddComponent(engine.Image).color = SLATE
  back:GetComponent(engine.Image).raycastTarget = false
  row:AddComponent(engine.Image).color = engine.Color(0, 0, 0, 0)
  label("Name", row, "", 22, PARCHMENT, engine.TextAnchor.MiddleLeft, 0.06, 0, 0.7, 1)
  label("Note", row, "", 16, FROST, engine.TextAnchor.MiddleRight, 0.6, 0, 0.95, 1)
  local gestures = row:AddComponent("ScrollRectClick")
  gestures.horizontal, gestures.vertical, gestures.openLongClick = false, true, true
  gestures.scrollRect = scroll

  local heights = {48, 64, 80}
  local view = object:AddComponent(framework.LoopScrollView)
  view.padding.top, view.padding.bottom = 4, 4
  view:SetCellSizeForIndexDelegate(function(index) return engine.Vector2(width, heights[index % 3 + 1]) end)
  local codes = {"tapped", "held", "swiped", "tapped after a swipe"}
  view:Initialize(function(_, event, index, cell)
    if event == 1 then
      local item = cell:GetComponent("ScrollRectClick")
      item:RegistClickCallBack(function(code, at)
        Toolkit.lastGesture = {code = code, index = at}
        Toolkit.show(string.format("Row %d %s", at + 1, codes[code]))
        if code == 1 then Toolkit.tips:ShowMessage(string.format("Row %d", at + 1), 1.5) end
      end)
    elseif event == 2 then
      cell:GetComponent("ScrollRectClick").index = index
      cell:GetComponent(engine.RectTransform).sizeDelta = engine.Vector2(width, heights[index % 3 + 1])
      cell.transform:Find("Name"):GetComponent(engine.Text).text = "Row " .. (index + 1)
      cell.transform:Find("Note"):GetComponent(engine.Text).text = heights[index % 3 + 1] .. " units"
      cell.transform:Find("Back"):GetComponent(engine.Image).color = index % 2 == 0 and SLATE or DUSK
    elseif event == 3 then
      Toolkit.refreshes = (Toolkit.refreshes or 0) + 1
      Toolkit.show("Pulled past the end: refreshed")
    end
  end, row)
  view:ReloadData(ROWS, false)
  Toolkit.list = view
end

local function buildCarousel(screen)
  local frame = panel("CarouselFrame", screen, INK, 0.34, 0.58, 0.98, 0.86)
  local object = fixed("Carousel", frame, 0.5, 0.5, 780, 170)
  object:SetActive(false)
  object:AddComponent(engine.RectMask2D)
  local tints = {EMBER, TEAL, GOLD, ROSE, DUSK}
  local names = {"Ember", "Teal", "Gold", "Rose", "Dusk"}
  for i = 1, #tints do
    local card = fixed("Card" .. i, object, 0.5, 0.5, 240, 150)
    card:AddComponent(engine.Image).color = tints[i]
    label("Label", card, names[i], 30, NIGHT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  end
  local carousel = object:AddComponent("Carousel")
  carousel.mCellSize = engine.Vector2(240, 150)
  carousel.mSpacing = engine.Vector2(20, 0)
  carousel.mAutoLoop, carousel.mDrag = true, true
  carousel.mLoopSpaceTime = 1.5
  carousel.mTweenStepNum = 30
  object:SetActive(true)
  carousel:AddOnIndexChange(function(index) Toolkit.carouselIndex = index end)
  Toolkit.carousel = carousel
end

local function buildTexts(screen)
  local line = place("Emoji", screen, 0.35, 0.44, 0.97, 0.55)
  local emoji = line:AddComponent("EmojiText")
  emoji.fontSize, emoji.color = 30, PARCHMENT
  emoji.alignment = engine.TextAnchor.MiddleLeft
  local material = engine.Material.Create("UI/Emoji")
  material:SetTexture("_EmojiTex", emojiAtlas())
  emoji.material = material
  emoji.text = "A [gift] for you, a [star] for luck, a [leaf] and my [heart]"
  Toolkit.emoji = emoji

  local column = fixed("Poem", screen, 0.93, 0.2, 90, 250)
  local poem = column:AddComponent(engine.Text)
  poem.fontSize, poem.color, poem.alignment = 36, GOLD, engine.TextAnchor.UpperLeft
  local vertical = column:AddComponent("VerticalText")
  vertical._lineCount = 5
  vertical:setText("春眠不觉晓处处闻啼鸟")
  Toolkit.poem = poem
end

local function buildLooks(screen)
  local bar = panel("Gradient", screen, engine.Color(1, 1, 1, 1), 0.35, 0.30, 0.58, 0.41)
  local gradient = bar:AddComponent("GameGradient")
  gradient.topColor, gradient.bottomColor = engine.Color32(245, 199, 107, 255), engine.Color32(217, 119, 127, 255)
  gradient:Refresh()
  label("Label", bar, "Gradient", 24, NIGHT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)

  local flag = place("Grey", screen, 0.61, 0.30, 0.84, 0.41)
  flag:SetActive(false)
  flag:AddComponent(engine.Image).color = TEAL
  local fade = flag:AddComponent("GrayToColor")
  fade.grayMat = engine.Material.Create("UI/Gray")
  flag:SetActive(true)
  label("Label", flag, "Grey: tap for colour", 22, NIGHT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  local grey = true
  flag:AddComponent(engine.Button).onClick:Add(function()
    grey = not grey
    fade:StartAnimGray(grey and 0 or 1)
  end)
  Toolkit.grey = fade

  local tip = fixed("Tip", screen, 0.5, 0.93, 520, 46)
  tip:AddComponent(engine.Image).color = colour("#2f3868", 0.95)
  local text = label("Text", tip, "", 22, PARCHMENT, engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  local tips = tip:AddComponent("TipManager")
  tips.displayText = text
  Toolkit.tips = tips
end

local function buildGuide(screen)
  local target = button("TryMe", screen, "Start here", function()
    Toolkit.veil:SetActive(false)
    Toolkit.show("The guide is done")
  end, 0.36, 0.08, 0.49, 0.19)
  local veil = place("Veil", screen, 0, 0, 1, 1)
  veil:SetActive(false)
  local image = veil:AddComponent(engine.Image)
  image.color = colour("#05070f", 0.62)
  image.raycastTarget = false
  image.material = engine.Material.Create("UI/Spotlight")
  veil:AddComponent(engine.PositionAsUV1)
  local guide = veil:AddComponent("UIGuide")
  guide.target = target.sceneObject:GetComponent(engine.Image)
  veil:SetActive(true)
  Toolkit.veil, Toolkit.guide = veil, guide
end

function Toolkit.open(onClose)
  Toolkit.onClose = onClose
  -- The guide looks for its canvas by this name.
  local root = look.overlay("Canvas", nil, 10)
  Toolkit.root = root
  local screen = panel("Screen", root, NIGHT, 0, 0, 1, 1)
  label("Title", screen, "Toolkit", 34, GOLD, engine.TextAnchor.MiddleLeft, 0.02, 0.89, 0.3, 0.98)
  button("Back", screen, "Back", function() Toolkit.close() end, 0.86, 0.9, 0.98, 0.98)
  Toolkit.status = label("Status", screen, "Drag the list, or tap, hold or swipe a row", 22, FROST,
    engine.TextAnchor.MiddleLeft, 0.53, 0.08, 0.86, 0.19)
  buildList(screen)
  buildCarousel(screen)
  buildTexts(screen)
  buildLooks(screen)
  -- The guide measures its target as it wakes: lay the screen out first.
  engine.Canvas.ForceUpdateCanvases()
  buildGuide(screen)
  Toolkit.tips:ShowMessage("Welcome to the toolkit", 4)
  print("toolkit: open")
end

function Toolkit.close()
  engine.SceneObject.Destroy(Toolkit.root)
  Toolkit.root = nil
  print("toolkit: closed")
  if Toolkit.onClose then Toolkit.onClose() end
end

return Toolkit
