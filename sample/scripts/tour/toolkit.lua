-- The toolkit screen by injected input: the list is dragged and its rows tapped, held and swiped; the carousel
-- advances by itself; the tip and the guide play.
local engine = Host.engine
local Hub = require("hub.Hub")
local Toolkit = require("screens.toolkit")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("toolkit"))
  tour:waitFor(function() return Toolkit.root ~= nil end, "the toolkit screen is open")
  tour:frames(10)
  tour:check(Toolkit.list.cellsCount == 10000, "the list has 10,000 rows")
  tour:check(Toolkit.tips.displayText.text == "Welcome to the toolkit", "the tip shows its welcome")

  local list = Toolkit.list.sceneObject
  local function rowPoint(fromTop)
    local rect = list:GetComponent(engine.RectTransform)
    local corner = list.transform:TransformPoint(engine.Vector3(0, rect.rect.height, 0))
    return engine.Vector2(corner.x + 120, corner.y - fromTop)
  end

  -- A tap on the first row.
  local first = rowPoint(30)
  engine.Input.InjectMouseMove(first)
  engine.Input.InjectMouseButton(0, true)
  tour:frames(2)
  engine.Input.InjectMouseButton(0, false)
  tour:waitFor(function() return Toolkit.lastGesture and Toolkit.lastGesture.code == 1 end, "a tap on a row")
  tour:check(Toolkit.lastGesture.index == 0, "the tap was on row 1")

  -- A drag up the list scrolls it.
  local before = Toolkit.list:GetContentOffset().y
  engine.Input.InjectMouseMove(rowPoint(400))
  engine.Input.InjectMouseButton(0, true)
  tour:frames(1)
  for step = 1, 10 do
    engine.Input.InjectMouseMove(rowPoint(400 - step * 30))
    tour:frames(1)
  end
  engine.Input.InjectMouseButton(0, false)
  tour:frames(20)
  tour:check(Toolkit.list:GetContentOffset().y > before + 200, "the drag scrolled the list")

  -- A swipe across a row, then a hold.
  local row = rowPoint(200)
  engine.Input.InjectMouseMove(row)
  engine.Input.InjectMouseButton(0, true)
  tour:frames(1)
  for step = 1, 6 do
    engine.Input.InjectMouseMove(engine.Vector2(row.x + step * 15, row.y))
    tour:frames(1)
  end
  engine.Input.InjectMouseButton(0, false)
  tour:waitFor(function() return Toolkit.lastGesture.code == 3 end, "a swipe across a row")
  engine.Input.InjectMouseMove(row)
  engine.Input.InjectMouseButton(0, true)
  tour:waitFor(function() return Toolkit.lastGesture.code == 2 end, "a hold on a row", 400)
  engine.Input.InjectMouseButton(0, false)
  tour:frames(2)

  -- The carousel advances by itself and the guide closes on its target.
  local index = Toolkit.carousel.CurrentIndex
  tour:waitFor(function() return Toolkit.carousel.CurrentIndex ~= index end, "the carousel advances", 400)
  tour:waitFor(function() return math.abs(Toolkit.guide.current - Toolkit.guide.diameter) < 2 end,
    "the spotlight closes on its target", 400)
  tour:check(Toolkit.emoji.emojiText:find("%%%%") ~= nil, "the emoji tags are laid out as signs")
  tour:frames(30)
end
