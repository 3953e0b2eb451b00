-- The sample's Java side: the game's platform library behind the activity, and a small publisher SDK with a guest
-- account, two zones with their servers, and three products. Run the client with `--android sample/android.lua`.

local SDK_OBJECT, SDK_METHOD = "Sparlink", "HandleMsgFromNative"
local REPLY_SECONDS = 0.2

-- The platform library is ready once the launch has asked a few times, as a phone's takes a moment.
local readinessChecks = 0

local guest = {
  token = "guest-token-1001",
  sdkOpenId = "1001",
  userInfo = {
    userType = 1,
    isGuest = true,
    userId = "1001",
    channel = "sample",
    channelId = "1",
    connectInfos = json.array(),
    conflictUserId = "",
    loginTime = "1735689600",
    accountCode = "G-1001",
    cancelLogoff = false,
  },
}
local account = nil
-- The compliance state: whether the player agreed to the privacy policy and passed the real-name check. The sample's
-- player is under age, so a verification is followed by the curfew that takes a minor offline.
local privacyAgreed, verified = false, false
local CURFEW_SECONDS = 1.0

local function server(id, name, load)
  return {serverId = id, serverName = name, serverType = 1, serverEntry = "127.0.0.1", opStatus = 1,
          realServerId = id, isMerged = false, onlineLoad = load, extraInfo = "", tags = json.array(),
          openTimestamp = 1735689600, extraKV = json.object(), pingAddr = "127.0.0.1", time = 0}
end

local zones = {
  {zoneName = "Ashen Vale", zoneId = 1, channelId = "1", extraInfo = "", extraKV = json.object(),
   servers = {server(101, "Ember Hollow", 1), server(102, "Cinder Reach", 2)}},
  {zoneName = "Tidewatch", zoneId = 2, channelId = "1", extraInfo = "", extraKV = json.object(),
   servers = {server(201, "Saltmere", 1)}},
}

local function product(id, name, price)
  return {appid = "sample", productId = id, productName = name, price = price, priceDesc = string.format("%.2f", price / 100),
          currencyType = "CNY", status = 1, createTime = 1735689600, updateTime = 1735689600, goodsType = 1,
          extra = "", activities = json.array(), activityJSONStringForCreateOrder = ""}
end

local products = {
  products = {product("gems_60", "60 Gems", 600), product("gems_300", "300 Gems", 3000),
              product("monthly_card", "Monthly Card", 3000)},
  accumulations = json.array(),
}

local orders = 0

local function merged(base, extra)
  local result = {}
  for key, value in pairs(base) do result[key] = value end
  for key, value in pairs(extra or {}) do result[key] = value end
  return result
end

local function deliver(message, delay) send(SDK_OBJECT, SDK_METHOD, json.encode(message), delay or REPLY_SECONDS) end

local function reply(call, data, code)
  deliver({source = 1, type = 0, msg_id = call.msg_id, callback_id = call.callback_id, code = code or 0,
           failMsg = code and code ~= 0 and "refused" or json.null, data = data, native_sdk_ver = 1})
end

local function event(name, data, delay)
  deliver({source = 2, type = 3, target = name, data = data, native_sdk_ver = 1}, delay)
end

local function success(extra) return merged({code = 0, message = "", extraErrorCode = 0, extraErrorMessage = ""}, extra) end

local function paramOf(call)
  if call.param == nil or call.param == "" then return {} end
  local param = json.decode(call.param)
  return param.data or param
end

local function logIn()
  account = guest
  return success(guest)
end

-- What each message does: a call with a callback id gets the reply that its function gives; listeners hear events.
local calls = {
  requestSDKInit = function() return success() end,
  guestLoginDomesticInterface = function() return logIn() end,
  requestLogin = function() event("requestLoginResult", logIn()) end,
  requestLogout = function()
    account = nil
    return success()
  end,
  requestShowPrivacy = function()
    privacyAgreed = true
    event("requestShowPrivacyResult", success({hasAgree = true}))
  end,
  requestIsVerifyV2 = function() return success({isVerified = verified, needParentVerify = false}) end,
  requestRealNameAuth = function()
    verified = true
    event("requestRealNameResult", success({authLevel = 2, age = 15, anti_addiction_tips = "Under 18: one hour a day"}))
    event("antiAddictionResult", {operation = 2, message = "Minors may not play at this hour",
                                  loginMessage = "", ruleMessage = "22:00 to 08:00"}, CURFEW_SECONDS)
  end,
  getLatestAntiAddictionStatus = function()
    local message = not account and "Sign in to play" or verified and "Under 18: one hour a day" or "Guest: 60 min left"
    return {operation = 0, message = message, loginMessage = "", ruleMessage = ""}
  end,
  requestZoneList = function() return success({zoneList = zones}) end,
  requestZoneListWithExtraInfo = function() return success({zoneList = zones}) end,
  requestProduct = function() return success({product = products}) end,
  requestPay = function(call)
    orders = orders + 1
    event("requestBuyProductResult", success({orderId = string.format("S%06d", orders), productId = paramOf(call).productId}))
  end,
  -- The in-game pages: their packages lie in the data folder's "pages", in the folder of the sample's access key.
  RHGetKVConfig = function() return success({config = {rhDisable = false}, bundlePrePath = "pages"}) end,
  RHSetBundleRunning = function() end,
}

local synchronous = {
  checkMethodEnable = function() return true end,
  requestLoginState = function() return account ~= nil end,
  requestCheckHasAgreePrivacy = function() return privacyAgreed end,
  requestSdkOpenId = function() return account and account.sdkOpenId or "" end,
  getLoginResultSync = function() return account or {} end,
  isFirstLogin = function() return false end,
  getQSDKVersion = function() return "3.16.6.1" end,
  SdkIsSandboxEnable = function() return false end,
}

local function answer(value) return json.encode({code = 0, failMsg = "", value = value}) end

return {
  activity = {
    isHaveSDK = true,
    isInited = function()
      readinessChecks = readinessChecks + 1
      return readinessChecks >= 3 and 1 or 0
    end,
    sdkInit = function() end,
    -- The platform library's own login answers through the SDK component of the scripts.
    logIn = function()
      send("PlatformSdk", "receiveMessage",
           json.encode({event = "login", code = 0, token = guest.token, sdkOpenId = guest.sdkOpenId}), REPLY_SECONDS)
    end,
    logOut = function() end,
    exitGame = function() end,
    pay = function() end,
    getOaid = function() end,
    openUrl = function(url) print("open " .. url) end,
  },
  classes = {
    ["com.vornikast.sparlink.Sparlink"] = {
      handleMsgFromHost = function(text)
        local call = json.decode(text)
        local handle = calls[call.target]
        if call.source ~= 1 or call.type ~= 0 or not handle then return end
        local data = handle(call)
        if call.callback_id ~= 0 then reply(call, data or success()) end
      end,
      handleMsgFromHostSync = function(text)
        local call = json.decode(text)
        local handle = synchronous[call.target]
        if not handle then return json.encode({code = 101, failMsg = "no such call: " .. call.target, value = json.null}) end
        return answer(handle(call))
      end,
    },
    ["com.vesk.platformlibrary.MainActivity"] = {
      openSchemeUrl = function(url) return url:match("^%a[%w+.-]*://") ~= nil end,
      fireBaseEvent = function() return true end,
    },
  },
}
