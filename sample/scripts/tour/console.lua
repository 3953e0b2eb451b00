-- The console screen: both consoles capture what the game logs, the panel slides in, and the frame labels count.
local Hub = require("hub.Hub")
local Console = require("screens.console")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("console"))
  tour:waitFor(function() return Console.root ~= nil end, "the console screen is open")
  tour:frames(3)
  tour:click(Console.write.sceneObject)
  tour:check(Console.debugger ~= nil and Console.debugger._warningLogCount == 1, "the debugger has the warning")
  tour:check(Console.debugger._errorLogCount == 1 and Console.debugger._infoLogCount >= 1, "and the error and information")
  tour:click(Console.show.sceneObject)
  tour:frames(30)
  tour:check(Console.panel.showNow and Console.panel.content.sceneObject.transform.localPosition.y == 0,
    "Show slides the panel in")
  tour:check(Console.list.numberOfCells >= 2, "the panel lists the entries")
  tour:waitFor(function() return Console.fps.showText.text:match("^FPS:%d") ~= nil end, "the frame rate shows", 200)
  tour:waitFor(function() return Console.frames.text:match("^F : %d+") ~= nil end, "the frame counter shows", 100)
  tour:frames(20)
end
