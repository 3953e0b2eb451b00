-- The page screen by injected input: the festival page opens through the page service with its tasks, pictures (one
-- downloaded) and countdown, hears the game's word, tells the game of a claim, follows a narrower frame and closes from its own
-- button; it opens again and remembers the visit.
local engine = Host.engine
local Hub = require("hub.Hub")
local Page = require("screens.page")

local find = require("tour.Tour").find

local function named(name) return Page.root and find(Page.frame.transform, name) end

-- Every text on the page, joined.
local function texts()
  local all = {}
  local function walk(transform)
    for i = 0, transform.childCount - 1 do
      local child = transform:GetChild(i)
      local text = child.sceneObject:GetComponent(engine.Text)
      if text then all[#all + 1] = text.text end
      walk(child)
    end
  end
  walk(Page.frame.transform)
  return table.concat(all, " | ")
end

local function width(object) return object:GetComponent(engine.RectTransform).rect.width end

local function openPage(tour)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("page"))
  tour:waitFor(function() return Page.opened end, "the festival page is open")
  tour:waitFor(function() return named("Task-songs") ~= nil end, "the page laid out its tasks")
end

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  openPage(tour)
  tour:waitFor(function() return texts():find("visit <color=#4fc3b5><b>1</b></color>", 1, true) ~= nil end,
    "the page awaited its stored visit count")
  tour:waitFor(function() return texts():find("the valley at harvest, 720 x 320", 1, true) ~= nil end,
    "the picture came from the page's bundle")
  tour:waitFor(function() return texts():find("fetched from the server", 1, true) ~= nil end,
    "the page downloaded a picture from the content server", 300)
  -- Page timers keep the wall clock's time, which a stepped game may outrun by any number of frames.
  local countdown = named("Countdown"):GetComponent(engine.Text).text
  tour:waitForSeconds(function() return named("Countdown"):GetComponent(engine.Text).text ~= countdown end,
    "the countdown runs on the page's timer", 5)
  tour:check(texts():find("frame [1-9]") ~= nil, "the page read the game's clock by reflection")

  tour:click(Page.speakButton.sceneObject)
  tour:waitFor(function() return texts():find("From the valley: The river lanterns are lit.", 1, true) ~= nil end,
    "the page heard the game's word")
  tour:click(named("Claim-lanterns"))
  tour:waitFor(function() return #Page.claims == 1 and Page.claims[1] == "lanterns" end, "the game heard the claim")
  tour:waitFor(function() return texts():find("Claimed", 1, true) ~= nil end, "the card shows the claim")

  local side = width(named("Side"))
  tour:click(Page.resizeButton.sceneObject)
  tour:waitFor(function() return width(named("Side")) < side - 100 end, "the page follows a narrower frame")
  tour:waitFor(function() return texts():find("Carry a flame", 1, true) == nil end, "and shows its tasks compactly")
  tour:click(Page.resizeButton.sceneObject)
  tour:waitFor(function() return math.abs(width(named("Side")) - side) < 1 end, "and a wider one")
  tour:waitFor(function() return texts():find("Carry a flame", 1, true) ~= nil end, "in full again")

  tour:click(named("Close"))
  tour:waitFor(function() return Page.root == nil and Hub.root.activeSelf end, "the page closed to the hub")

  openPage(tour)
  tour:waitFor(function() return texts():find("visit <color=#4fc3b5><b>2</b></color>", 1, true) ~= nil end,
    "the page remembers the visit")
  tour:click(named("Claim-harvest"))
  tour:waitFor(function() return #Page.claims == 1 and Page.claims[1] == "harvest" end, "a claim after reopening")
  tour:frames(30)
end
