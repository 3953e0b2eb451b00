-- The hub shows a button for every screen, and a click on one reaches the scripts through its LuaBehaviour.
local Hub = require("hub.Hub")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(30)
  local panel = Hub.behaviour:FindGameObject("Buttons")
  tour:check(panel.transform.childCount == #Hub.screens, "a button for each of the " .. #Hub.screens .. " screens")
  local widgets = panel.transform:Find("widgets")
  tour:check(widgets ~= nil, "the widgets button is there")
  tour:click(widgets)
  tour:waitFor(function() return Hub.lastClick == "widgets" end, "the click on widgets reached the scripts")
  tour:frames(5)
end
