-- The widgets screen by injected input: a name is typed, the slider is pressed along its track, the toggle and the
-- picker are clicked, the tap area is tapped, held and tapped twice, the 200-row list is dragged and sent to its end,
-- the keepsake is saved as a picture, and the video plays, seeks and ends; after each the page says what it heard.
-- The page's note sits in the game's bar, and the page closes to the hub.
local engine = Host.engine
local Hub = require("hub.Hub")
local Widgets = require("screens.widgets")

local find = require("tour.Tour").find

local function named(name) return Widgets.root and find(Widgets.root.transform, name) end

-- The text of the view of that name.
local function said(name)
  local object = named(name)
  local text = object and object:GetComponent(engine.Text)
  return text and text.text or ""
end

local function saying(name, pattern)
  return function() return said(name):find(pattern) ~= nil end
end

-- A point at a fraction across and up an object's rectangle.
local function at(tour, object, across, up)
  local r = object:GetComponent(engine.RectTransform).rect
  local point = object.transform:TransformPoint(engine.Vector3(r.x + r.width * across, r.y + r.height * up, 0))
  return engine.Vector2(point.x, point.y)
end

local function drag(tour, from, to, steps)
  engine.Input.InjectMouseMove(from)
  engine.Input.InjectMouseButton(0, true)
  tour:frames(2)
  for step = 1, steps do
    local t = step / steps
    engine.Input.InjectMouseMove(engine.Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t))
    tour:frames(1)
  end
  engine.Input.InjectMouseButton(0, false)
  tour:frames(3)
end

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("widgets"))
  tour:waitFor(function() return Widgets.opened end, "the workshop is open")
  tour:waitFor(function() return named("Row-200") ~= nil end, "the page laid out its 200 rows", 300)

  -- The name field, which refuses a letter beyond the basic plane: it comes as two surrogates.
  tour:click(named("NameField"))
  engine.Input.InjectText("Mira\u{10330}")
  tour:waitFor(saying("NameSaid", "Hello, Mira!"), "the page heard the typed name")

  -- The slider, pressed three quarters along: the page shows the value that the slider sent.
  local slider = named("LanternSlider")
  engine.Input.InjectClick(at(tour, slider, 0.75, 0.5))
  tour:waitFor(saying("LanternSaid", "^[78] of 10"), "the slider told the page its new value")

  -- The toggle's label switches the music off.
  tour:click(find(named("MusicToggle").transform, "Label"))
  tour:waitFor(saying("MusicSaid", "quiet"), "the toggle told the page it is off")

  -- The picker opens its list, and autumn is chosen.
  tour:click(named("SeasonPicker"))
  tour:waitFor(function() return engine.SceneObject.Find("Item 2: Autumn") ~= nil end, "the picker shows its seasons")
  tour:click(engine.SceneObject.Find("Item 2: Autumn"))
  tour:waitFor(saying("SeasonSaid", "Autumn"), "the picker told the page the season")

  -- The tap area: a tap, a second that makes a double tap, and a press held for a second.
  local area = named("TapArea")
  tour:click(area)
  tour:click(area)
  tour:waitFor(saying("TapSaid", "^2 taps, 1 double"), "the tap area heard two taps and a double tap")
  engine.Input.InjectMouseMove(tour:centre(area))
  engine.Input.InjectMouseButton(0, true)
  tour:waitFor(saying("TapSaid", "1 long"), "and a long press while it was held", 150)
  engine.Input.InjectMouseButton(0, false)
  tour:frames(3)

  -- The long list, dragged up, then sent to its end.
  local list = named("RowList")
  drag(tour, at(tour, list, 0.5, 0.2), at(tour, list, 0.5, 0.8), 8)
  tour:waitFor(saying("ScrollSaid", "^Scrolled [1-9]"), "the list told the page it scrolled")
  tour:click(named("ToEnd"))
  tour:waitFor(saying("ScrollSaid", "^Scrolled 5%d%d%d of 6000"), "the list scrolled to its end", 300)

  -- The keepsake, saved as a picture that the page then shows.
  tour:click(named("Save"))
  tour:waitFor(saying("SaveSaid", "^Saved %d+_%d%d%d%d%d%d%.png"), "the keepsake was written", 100)
  local path = engine.Application.persistentFolder .. "/" .. said("SaveSaid"):match("Saved (.*)")
  local file = io.open(path, "rb")
  tour:check(file ~= nil and file:read(8) == "\137PNG\r\n\26\n", "the keepsake is a PNG")
  if file then file:close() end
  tour:waitFor(function() return named("SavedPicture") ~= nil end, "the page shows the keepsake")

  -- The video plays, seeks near its end and ends.
  tour:click(named("Play"))
  tour:waitFor(saying("VideoSaid", "playing"), "the video plays", 300)
  tour:waitFor(saying("VideoSaid", "at [0-9]%.[1-9]"), "the video told the page its progress", 300)
  tour:click(named("Seek"))
  tour:waitFor(saying("VideoSaid", "ended"), "the video sought and ended", 600)

  -- The note sits in the game's bar.
  tour:waitFor(function() return find(Widgets.slot.transform, "ElsewhereNote") ~= nil end, "the page's note is in the game's bar")
  tour:waitFor(saying("ElsewhereSaid", "slot"), "the page heard the slot's size")
  tour:frames(20)
end
