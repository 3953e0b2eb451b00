-- The update screen by injected input: a press on its button fetches the newer version, whose package is
-- downloaded, checked and unpacked; the patched notes and the new picture are then shown, and Back returns to the hub.
local Hub = require("hub.Hub")
local Update = require("screens.update")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  local open = Hub.behaviour:FindGameObject("Buttons").transform:Find("update")
  tour:click(open)
  tour:waitFor(function() return Update.root ~= nil end, "the update screen is open")
  tour:check(Update.notes.version == "1.0.0", "the installed notes are those of 1.0.0")
  tour:check(not Update.pictureShown, "no picture before the update")

  -- Back returns to the hub, which opens the screen again.
  tour:click(Update.back.sceneObject)
  tour:check(Update.root == nil and Hub.root.activeSelf, "Back returns to the hub")
  tour:click(open)
  tour:waitFor(function() return Update.root ~= nil end, "the update screen opens again")

  tour:click(Update.button.sceneObject)
  tour:waitFor(function() return Update.offer ~= nil end, "the server offers a version", 500)
  tour:check(Update.offer.version == "1.1.0", "the offer is version 1.1.0")
  tour:waitFor(function() return not Update.busy end, "the update ends", 1500)
  tour:check(Update.status.text == "Updated to version 1.1.0", "the update succeeded: " .. Update.status.text)
  tour:check(Update.progress.value == 1, "the progress bar is full")
  -- The package ends with its directory, which is read but not unpacked.
  local done, total = Update.amount.text:match("^Unpacked (%S+) MB of (%S+) MB$")
  tour:check(done ~= nil and done == total and Update.done > Update.total * 0.9,
    "the last progress counts all entries: " .. Update.amount.text)
  tour:check(Update.notes.version == "1.1.0" and Update.text.text:find("harvest festival") ~= nil,
    "the patched module is the one required")
  tour:check(Update.pictureShown and Update.picture.texture.width == 720, "the patched picture is shown")
  tour:frames(20)

  -- A second look finds nothing newer.
  tour:click(Update.button.sceneObject)
  tour:waitFor(function() return not Update.busy end, "the second look ends", 500)
  tour:check(Update.status.text == "This is the newest version", "nothing newer is offered")
  tour:frames(10)
end
