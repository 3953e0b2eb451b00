-- One play-through in one client, as a player's first session: the cold boot waits for the platform library, the
-- content server's patch is applied, the guest signs in and is given the zones, then the square's chat, the world
-- map, a battle, a mini-game and the festival page, a purchase, and the session's analytics reach the collector
-- before the quit. Each screen plays its own tour and goes back to the hub; the analytics follow the session.
local engine = Host.engine
local QSDK = Host.QSDK
local json = require "rapidjson"
local Tour = require "tour.Tour"
local Hub = require "hub.Hub"

local APP, VERSION, CHANNEL = "vesk-sample", "1.0.0", "desktop"
-- A batch goes out at the latest this long after the one before. The frames that pass meanwhile on a fast machine
-- are why this tour has a larger budget (play.frames).
local ANALYTICS_SECONDS = 15

local analytics = Host.DrumoSdkHelper.Instance

local function screen(name) return require("screens." .. name) end

-- How each screen is left by the player once its tour is over.
local leave = {
  update = function(tour) tour:click(screen("update").back.sceneObject) end,
  login = function(tour) tour:click(screen("login").back.sceneObject) end,
  chat = function(tour) tour:click(screen("chat").back.sceneObject) end,
  world = function(tour) tour:click(screen("world").backButton) end,
  battle = function(tour) tour:click(screen("battle").backButton) end,
  puzzle = function(tour) tour:click(screen("puzzle").frame.back.sceneObject) end,
  -- The page closes from its own button, so that the page host closes it too.
  page = function(tour) tour:click(Tour.find(screen("page").frame.transform, "Close")) end,
}

-- Plays the screen's own tour, then goes back to the hub.
local function visit(tour, name)
  print("tour: visit " .. name .. " in frame " .. engine.Time.frameCount)
  require("tour." .. name)(tour)
  leave[name](tour)
  tour:waitFor(function() return Hub.root.activeSelf end, "back in the hub from " .. name)
end

-- The answer of an operation that calls back, once it has come.
local function ask(tour, what, operation)
  local answer
  operation(function(...) answer = table.pack(...) end)
  tour:waitFor(function() return answer ~= nil end, what, 200)
  return table.unpack(answer, 1, answer.n)
end

local function coldBoot(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  local boot = engine.SceneObject.Find("Boot")
  tour:check(boot ~= nil and boot:GetComponent("LuaGameLaunch") ~= nil, "the first scene's Boot carries the launch")
  local host = Host.pz.framework.LuaManager.Instance.sceneObject
  tour:check(host.transform.parent == boot.transform, "the Lua host is one of the singletons under Boot")
  -- The sample's platform library says it is ready on the third time that the launch asks, once a frame.
  tour:check(tour.startFrame >= 3, "the scripts started once the platform library was ready, in frame " .. tour.startFrame)
  tour:check(Host.SDKHelper.Instance:isInited(), "the platform library reports ready")
  local camera = engine.SceneObject.Find("UICamera"):GetComponent(engine.Camera)
  tour:check(camera == nil or camera.clearFlags == engine.CameraClearFlags.Depth,
    "over the splash the interface camera clears only depth")
  analytics:InitSDK(APP, VERSION, CHANNEL)
end

local function zones(tour)
  local list = ask(tour, "the zones are given", function(done) Host.RXSDKRole.getFetchZonesList(VERSION, done, 0 / 0) end)
  tour:check(list.Count == 2 and list[0].ZoneName == "Ashen Vale" and list[1].ZoneName == "Tidewatch",
    "the signed-in player is given both zones")
  local server = list[0].Servers[0]
  tour:check(server.ServerName == "Ember Hollow", "the first zone's first server is Ember Hollow")
  return server
end

local function payment(tour, server, role)
  local result, products = ask(tour, "the products are listed", function(done)
    QSDK.Pay.Service:RequestProduct(tostring(server.ServerId), role.RoleID, false, done)
  end)
  tour:check(result.IsSuccess and products.Count == 3 and products[0].ProductID == "gems_60",
    "the server sells three products, the first 60 gems")
  local paid, order, product = ask(tour, "the purchase is answered", function(done)
    QSDK.Pay.Service:Pay(products[0].ProductID, QSDK.GoodsType.VirtualCurrencyGoods, tostring(server.ServerId), role,
      "", done)
  end)
  tour:check(paid.IsSuccess and order == "S000001" and product == "gems_60", "the 60 gems are bought as order " .. order)
  analytics:OnPayFinish(products[0].CurrencyType, products[0].Price, order)
  analytics:OnVirtualCurrencyGainForPurchased(60, "gem", 60, order)
end

-- Asks the collector for what it holds; the function that it gives says, once the answer has come, how many
-- messages of each type came from this device.
local function collected(deviceId)
  local url = engine.Application.GetSetting("analyticsUrl") .. "/bisdk/received"
  local reply, types
  Host.pz.framework.HttpRequest.Inst:SendMsg(url, "analytics", "", "GET", 5, function(ok, data) reply = ok and data or "[]" end)
  return function()
    if reply == nil or types then return types end
    types = {}
    for _, batch in ipairs(json.decode(reply)) do
      if batch.head.deviceId == deviceId then
        for _, message in ipairs(batch.content) do types[message.msgType] = (types[message.msgType] or 0) + 1 end
      end
    end
    return types
  end
end

-- The analytics SDK's id of this device, once it has made one for its first batch.
local function deviceId()
  local file = io.open(engine.Application.persistentFolder .. "/drumosdk-cs/deviceid.txt", "rb")
  if not file then return nil end
  local id = file:read("a")
  file:close()
  return id
end

local function sessionArrived(tour)
  local expected = { ["device.connect"] = 1, ["account.login"] = 1, ["role.login"] = 1, ["role.mission"] = 2,
    ["role.recharge"] = 1, ["virtualcurrency.purchase"] = 1 }
  local poll
  tour:waitForSeconds(function()
    local id = deviceId()
    if not id then return false end
    poll = poll or collected(id)
    local types = poll()
    if types == nil then return false end
    for type, count in pairs(expected) do
      if (types[type] or 0) ~= count then
        poll = nil
        return false
      end
    end
    return true
  end, "the collector holds the whole session from this device", ANALYTICS_SECONDS)
end

return function(tour)
  coldBoot(tour)
  visit(tour, "update")
  visit(tour, "login")
  local record = QSDK.Account.Service:GetLoginRecord()
  analytics:OnAccountLogin(record.UserID)

  local server = zones(tour)
  local role = QSDK.RoleInfoForPay()
  role.RoleID, role.RoleName, role.RoleLevel, role.RoleVipLevel = "hero-" .. record.UserID, "Ayla", "7", 0
  analytics:OnRoleLogin(role.RoleID, role.RoleName, "ranger", 7, tostring(server.ServerId), server.ServerName, "f")

  visit(tour, "chat")
  visit(tour, "world")
  analytics:OnMissionBegin("raid", "The warlord's raid", 1, 300)
  visit(tour, "battle")
  analytics:OnMissionSucess("raid", "The warlord's raid", 1, 300)
  visit(tour, "puzzle")
  visit(tour, "page")
  payment(tour, server, role)
  sessionArrived(tour)
end
