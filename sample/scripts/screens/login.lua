-- The login screen: the typed SDK starts, the player signs in as a guest or through the publisher's panel, and the
-- screen shows the login record and the compliance state (privacy, real name, play-time rules). Every answer comes
-- back as one kind of result, which the screen shows as it is.
--
--   local Login = require "screens.login"
--   Login.open(function() ... end)   -- called when the player goes back
local engine = Host.engine
local QSDK = Host.QSDK

local look = require "screens.Look"
local colour, panel, label, button = look.colour, look.panel, look.label, look.button
local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL

local HINT = colour("#f7eedb", 0.45)

local Login = {}


local function text(value)
  if value == nil or value == "" then return "-" end
  return tostring(value)
end

-- How the player signed in, by the account type's number.
local SIGNED_IN_BY = {[0] = "-", "auto", "guest", "phone", "FelMora", "Crelt", "Google", "Facebook", "Twitter", "Line",
  "KakaoTalk", "VK", "Apple", "cloud game", "cloud game", "password", "Demvale", "Plovo", "TapTap", "e-mail", "Zarnet",
  "Google Play", "custom"}

-- The last answer of any operation, as the SDK gives it.
local function answered(what, result)
  Login.lastResult = result
  Login.result.text = what .. ": " .. result:ToDetailedString()
  Login.result.color = result.IsSuccess and TEAL or EMBER
  print("login: " .. what .. " " .. result:ToString())
end

-- The record's fields, and what the screen shows of each.
local RECORD = {
  {"Open id", function(record) return text(record.OpenID) end},
  {"User id", function(record) return text(record.UserID) end},
  {"Signed in by", function(record) return Login.signedIn and (SIGNED_IN_BY[record.AccountType] or "-") or "-" end},
  {"Guest", function(record) return Login.signedIn and (record.IsGuest and "yes" or "no") or "-" end},
  {"Since", function(record) return text(record.LoginTime) end},
  -- The token is the player's secret: the screen only says that there is one.
  {"Token", function(record) return (record.Token ~= nil and record.Token ~= "") and "held" or "-" end},
}

local function showRecord()
  local record = QSDK.Account.Service:GetLoginRecord()
  Login.signedIn = record.UserID ~= nil and record.UserID ~= ""
  local values = {}
  for i, field in ipairs(RECORD) do values[i] = field[2](record) end
  Login.values.text = table.concat(values, "\n")
end

local function showCompliance()
  Login.compliance.text = table.concat({
    Login.privacyAgreed and "agreed" or "not yet",
    Login.verified and ("verified, age " .. Login.age) or "not verified",
    text(Login.playTime),
  }, "\n")
end

local function fetchCompliance()
  QSDK.RealName.Service:FetchRealNameState(function(result, state)
    Login.verified = result.IsSuccess and state.IsVerified
    showCompliance()
  end)
  QSDK.AntiAddiction.Service:FetchLatestAntiAddictionStatus(function(info)
    Login.playTime = info.message
    showCompliance()
  end)
end

local function subscribe()
  local account = QSDK.Account.Service
  Login.handlers = {
    login = function(result, record)
      answered("sign in", result)
      showRecord()
      if result.IsSuccess then fetchCompliance() end
    end,
    logout = function(result)
      answered("sign out", result)
      showRecord()
    end,
    realName = function(result, record)
      answered("real name", result)
      if record then
        Login.verified, Login.age = true, record.Age
        showCompliance()
      end
    end,
    status = function(info)
      Login.playTime = info.message
      Login.lastStatus = info.operation
      showCompliance()
      if info.operation == QSDK.AntiAddictionOperation.ForceOffline then
        Login.forcedOffline = true
        account:Logout()
      end
    end,
    privacy = function(agreed)
      Login.privacyAgreed = agreed
      showCompliance()
    end,
  }
  account.LoginEvent:Add(Login.handlers.login)
  account.LogoutEvent:Add(Login.handlers.logout)
  QSDK.RealName.Service.RealNameAuthEvent:Add(Login.handlers.realName)
  QSDK.AntiAddiction.Service.AntiAddictionStatusEvent:Add(Login.handlers.status)
  QSDK.Privacy.Service.PrivacyShownEvent:Add(Login.handlers.privacy)
end

local function unsubscribe()
  local account = QSDK.Account.Service
  account.LoginEvent:Remove(Login.handlers.login)
  account.LogoutEvent:Remove(Login.handlers.logout)
  QSDK.RealName.Service.RealNameAuthEvent:Remove(Login.handlers.realName)
  QSDK.AntiAddiction.Service.AntiAddictionStatusEvent:Remove(Login.handlers.status)
  QSDK.Privacy.Service.PrivacyShownEvent:Remove(Login.handlers.privacy)
end

local function start()
  Login.state.text = "Starting the SDK..."
  -- The start may answer after the player has gone back, or after the screen has opened again and started anew:
  -- then the answer is no longer this screen's.
  local screen = Login.root
  QSDK.GameSDK.Instance:Initialize(function(result)
    if Login.root ~= screen then return end
    answered("start", result)
    Login.started = result.IsSuccess
    Login.state.text = Login.started and "The SDK is ready" or "The SDK did not start"
    Login.state.color = Login.started and TEAL or EMBER
    subscribe()
    local privacy = QSDK.Privacy.Service
    Login.privacyAgreed = privacy.HasAgreePrivacy
    if not Login.privacyAgreed then privacy:ShowPrivacy(nil) end
    showRecord()
    showCompliance()
  end)
end

function Login.open(onClose)
  Login.onClose = onClose
  Login.started, Login.forcedOffline, Login.verified, Login.age, Login.playTime = false, false, false, 0, nil
  local root = look.overlay("Login", nil, 10)
  Login.root = root

  local screen = panel("Background", root, NIGHT, 0, 0, 1, 1)
  label("Title", screen, "The gatehouse", 36, GOLD, nil, 0.04, 0.88, 0.5, 0.97)
  Login.state = label("State", screen, "", 22, GOLD, engine.TextAnchor.MiddleRight, 0.5, 0.88, 0.96, 0.97)

  local recordPanel = panel("Record", screen, INK, 0.04, 0.36, 0.49, 0.85)
  label("Heading", recordPanel, "Login record", 20, HINT, nil, 0.06, 0.86, 0.94, 0.97)
  local names = {}
  for i, field in ipairs(RECORD) do names[i] = field[1] end
  label("Names", recordPanel, table.concat(names, "\n"), 22, HINT, engine.TextAnchor.UpperLeft, 0.06, 0.04, 0.4, 0.84)
  Login.values = label("Values", recordPanel, "", 22, PARCHMENT, engine.TextAnchor.UpperLeft, 0.4, 0.04, 0.94, 0.84)
  local compliancePanel = panel("Compliance", screen, INK, 0.51, 0.36, 0.96, 0.85)
  label("Heading", compliancePanel, "Compliance", 20, HINT, nil, 0.06, 0.86, 0.94, 0.97)
  label("Names", compliancePanel, "Privacy\nReal name\nPlay time", 22, HINT, engine.TextAnchor.UpperLeft,
    0.06, 0.04, 0.34, 0.84)
  Login.compliance = label("Values", compliancePanel, "", 22, PARCHMENT, engine.TextAnchor.UpperLeft, 0.34, 0.04, 0.94, 0.84)

  local resultPanel = panel("Result", screen, SLATE, 0.04, 0.2, 0.96, 0.33)
  Login.result = label("Text", resultPanel, "", 18, PARCHMENT, nil, 0.02, 0, 0.98, 1)

  local account = function() return QSDK.Account.Service end
  Login.guest = button("Guest", screen, "Play as guest", true,
    function() account():LoginWithoutUI(QSDK.AccountType.Guest) end, 0.04, 0.05, 0.22, 0.16)
  Login.panelLogin = button("SignIn", screen, "Sign in", false, function() account():LoginWithUI(nil) end,
    0.24, 0.05, 0.4, 0.16)
  Login.realName = button("RealName", screen, "Verify age", false,
    function() QSDK.RealName.Service:AuthRealNameWithUI(QSDK.RealNameAuthType.EnforceAuth) end, 0.42, 0.05, 0.6, 0.16)
  Login.signOut = button("SignOut", screen, "Sign out", false, function() account():Logout() end, 0.62, 0.05, 0.78, 0.16)
  Login.back = button("Back", screen, "Back", false, function() Login.close() end, 0.8, 0.05, 0.96, 0.16)
  showRecord()
  showCompliance()
  start()
  print("login: open")
end

function Login.close()
  if not Login.root then return end
  if Login.handlers then unsubscribe() end
  Login.handlers = nil
  engine.SceneObject.Destroy(Login.root)
  Login.root = nil
  print("login: closed")
  if Login.onClose then Login.onClose() end
end

return Login
