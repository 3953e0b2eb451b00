-- The login screen by injected input: the SDK starts and asks for the privacy consent, the guest signs in and the
-- record and compliance state are shown, the age check passes, the curfew then takes the minor offline, and the
-- panel's sign-in brings the player back.
local Hub = require("hub.Hub")
local Login = require("screens.login")

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  local open = Hub.behaviour:FindGameObject("Buttons").transform:Find("login")
  tour:click(open)
  tour:waitFor(function() return Login.root ~= nil end, "the login screen is open")
  tour:waitFor(function() return Login.started end, "the SDK starts", 200)
  tour:click(Login.back.sceneObject)
  tour:check(Login.root == nil and Hub.root.activeSelf, "Back returns to the hub")
  tour:click(open)
  tour:waitFor(function() return Login.root ~= nil end, "the login screen opens again")
  tour:waitFor(function() return Login.started end, "the SDK starts again", 200)
  tour:waitFor(function() return Login.privacyAgreed end, "the privacy policy is agreed to", 200)
  tour:check(not Login.signedIn and Login.values.text:find("^%-\n%-\n") ~= nil, "nobody is signed in")

  tour:click(Login.guest.sceneObject)
  tour:waitFor(function() return Login.signedIn end, "the guest signs in", 200)
  tour:check(Login.values.text:find("^1001\n1001\nguest\n") ~= nil, "the record has the guest's ids and says how")
  tour:check(Login.values.text:find("guest-token", 1, true) == nil, "the token is not shown")
  tour:check(Login.lastResult.IsSuccess and Login.result.text:find("ErrorCode:0[Success]", 1, true) ~= nil,
    "the sign-in's result is shown: " .. Login.result.text)
  tour:waitFor(function() return Login.compliance.text:find("Guest: 60 min left", 1, true) ~= nil end,
    "the play-time rule is fetched", 200)
  tour:check(Login.compliance.text:find("not verified", 1, true) ~= nil, "the guest is not verified")

  tour:click(Login.realName.sceneObject)
  tour:waitFor(function() return Login.verified end, "the age check passes", 200)
  tour:check(Login.compliance.text:find("verified, age 15", 1, true) ~= nil, "the verified age is shown")
  tour:waitFor(function() return Login.forcedOffline end, "the curfew takes the minor offline", 300)
  tour:waitFor(function() return not Login.signedIn end, "the record is emptied", 200)
  tour:check(Login.compliance.text:find("Minors may not play at this hour", 1, true) ~= nil, "the curfew is shown")

  tour:click(Login.panelLogin.sceneObject)
  tour:waitFor(function() return Login.signedIn end, "the panel signs the player in again", 200)
  tour:check(Login.values.text:find("1001", 1, true) ~= nil, "the record is the guest's again")
  tour:waitFor(function() return Login.compliance.text:find("Under 18: one hour a day", 1, true) ~= nil end,
    "the minor's play-time rule is fetched", 200)
  tour:frames(20)
end
