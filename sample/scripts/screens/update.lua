-- The update screen: asks the content server for the newest version and, when it is newer, downloads its package
-- with a progress bar, checks it, unpacks it into the persistent folder and shows what it changed.
--
--   local Update = require "screens.update"
--   Update.open(function() ... end)   -- called when the player goes back
--
-- The server is at the setting "contentUrl", which the sample's server publishes, unless `open` is given another.
local engine = Host.engine
local framework = Host.pz.framework
local json = require "rapidjson"

local NOTES = "patch.Notes"
local PICTURE = "Patch/Festival.png"
local TIMEOUT_SECONDS = 10
local HUB = "ui_hub"

local look = require "screens.Look"
local colour, place, panel, label = look.colour, look.place, look.panel, look.label
local NIGHT, INK, SLATE, EMBER, GOLD, PARCHMENT, TEAL =
  look.NIGHT, look.INK, look.SLATE, look.EMBER, look.GOLD, look.PARCHMENT, look.TEAL

local Update = {}

-- The hub's own button, from its pool, stretched over the part of `parent` from (left, bottom) to (right, top).
local function button(name, parent, text, onClick, left, bottom, right, top)
  local object = framework.PoolManager.Inst:GetItem("HubButton", parent, HUB, true)
  if not object then error("the hub's button is missing from the bundle " .. HUB) end
  object.name = name
  local rect = object:GetComponent(engine.RectTransform)
  rect.anchorMin, rect.anchorMax = engine.Vector2(left, bottom), engine.Vector2(right, top)
  rect.offsetMin, rect.offsetMax = engine.Vector2(0, 0), engine.Vector2(0, 0)
  object.transform:Find("Label"):GetComponent(engine.Text).text = text
  local control = object:GetComponent(engine.Button)
  control.onClick:Add(onClick)
  Update.lent[#Update.lent + 1] = object
  return control
end

-- A bar that fills from the left as the value runs from 0 to 1.
local function progressBar(parent, ...)
  local track = panel("Progress", parent, SLATE, ...)
  local slider = track:AddComponent(engine.Slider)
  local fill = panel("Fill", track, TEAL, 0, 0, 1, 1)
  slider.fillRect = fill:GetComponent(engine.RectTransform)
  slider.interactable = false
  slider.minValue, slider.maxValue, slider.value = 0, 1, 0
  return slider
end

local function say(text, tone)
  Update.status.text = text
  Update.status.color = tone or PARCHMENT
  print("update: " .. text)
end

local function megabytes(bytes) return ("%.2f MB"):format(bytes / 1048576) end

local function showProgress(done, total, what)
  Update.done, Update.total = done, total
  Update.progress.value = total > 0 and done / total or 0
  Update.amount.text = ("%s %s of %s"):format(what, megabytes(done), megabytes(total))
end

-- The notes of the scripts as they now are, read afresh so that an unpacked update counts.
local function showNotes()
  package.loaded[NOTES] = nil
  local notes = require(NOTES)
  Update.notes = notes
  Update.version.text = "Version " .. notes.version
  Update.text.text = notes.text
end

local function showPicture()
  local files = framework.LuaFileHelper.Inst
  if not files:FileExist(PICTURE, framework.DirectoryType.ReadAndWritePath) then return false end
  local bytes = files:ReadAllByte(PICTURE)
  if not bytes then return false end
  local texture = engine.Texture(2, 2)
  if not texture:LoadImage(bytes) then return false end
  Update.picture.texture = texture
  Update.picture.color = colour("#ffffff")
  Update.placeholder.text = ""
  Update.pictureShown = true
  return true
end

local function finish(text, tone)
  say(text, tone)
  Update.busy = false
  Update.button.interactable = true
end

local function extract()
  say("Unpacking the update")
  local unpacker = Update.worker:AddComponent(framework.Uncompress)
  unpacker:Decompress(function(report, code)
    if code ~= 0 then return finish("The update could not be unpacked. Try again.", EMBER) end
    showNotes()
    showPicture()
    Update.progress.value = 1
    finish("Updated to version " .. Update.notes.version, TEAL)
  end, function(done, total) showProgress(done, total, "Unpacked") end)
end

local function download(offer)
  local url = ("%s/patch/%s"):format(Update.url, offer.package)
  say("Downloading version " .. offer.version)
  local downloader = Update.worker:AddComponent(framework.HotUpdate)
  local answers = 0
  downloader:DownLoadFile(offer.package, url, offer.md5, function(report, value)
    if report == "code" then
      -- The first is the answer to the question of the size; a second ends a download that broke off.
      answers = answers + 1
      if answers > 1 or (value ~= 200 and value ~= 302) then
        finish(("The download broke off (%d). Try again to go on from there."):format(value), EMBER)
      end
    elseif value ~= 0 then
      finish("The package could not be used. Try again.", EMBER)
    else
      say("The package is whole")
      extract()
    end
  end, function(done, total) showProgress(done, total, "Downloaded") end)
end

local function check()
  if Update.busy then return end
  Update.busy = true
  Update.button.interactable = false
  say("Asking the server for the newest version", GOLD)
  framework.HttpRequest.Inst:SendMsg(Update.url .. "/patch/version.json", "update", "", "GET", TIMEOUT_SECONDS,
    function(ok, data)
      if not Update.root then return end
      local readable, offer = pcall(json.decode, ok and data or "")
      if not ok or not readable or type(offer) ~= "table" or type(offer.package) ~= "string"
        or not offer.package:match("^[%w%-%._]+$") then
        return finish("The server cannot say which version is newest. Try again.", EMBER)
      end
      Update.offer = offer
      if offer.version == Update.notes.version then return finish("This is the newest version", TEAL) end
      download(offer)
    end)
end

function Update.open(onClose, url)
  local root = look.overlay("Update", nil, 10)
  Update.lent = {}
  Update.root, Update.onClose, Update.busy, Update.pictureShown = root, onClose, false, false
  Update.url = url or engine.Application.GetSetting("contentUrl") or ""
  Update.worker = engine.SceneObject("Updater")
  Update.worker.transform:SetParent(root.transform, false)

  local screen = panel("Background", root, NIGHT, 0, 0, 1, 1)
  label("Title", screen, "Updates", 36, GOLD, nil, 0.04, 0.88, 0.6, 0.97)
  Update.version = label("Version", screen, "", 22, TEAL, engine.TextAnchor.MiddleRight, 0.6, 0.88, 0.96, 0.97)

  -- On a screen of 16:9 the frame holds the picture, of 9:4, with a margin of 8 pixels.
  local frame = panel("Frame", screen, INK, 0.04, 0.42, 0.58, 0.86)
  local picture = place("Picture", frame, 0, 0, 1, 1)
  local inset = picture:GetComponent(engine.RectTransform)
  inset.offsetMin, inset.offsetMax = engine.Vector2(8, 8), engine.Vector2(-8, -8)
  Update.picture = picture:AddComponent(engine.RawImage)
  Update.picture.color = INK
  Update.placeholder = label("Placeholder", frame, "The update brings a new picture", 22, GOLD,
    engine.TextAnchor.MiddleCenter, 0, 0, 1, 1)
  local notes = panel("Notes", screen, INK, 0.61, 0.42, 0.96, 0.86)
  Update.text = label("Text", notes, "", 22, PARCHMENT, engine.TextAnchor.UpperLeft, 0.06, 0.05, 0.94, 0.95)
  Update.text.horizontalOverflow = engine.HorizontalWrapMode.Wrap

  Update.status = label("Status", screen, "", 24, PARCHMENT, nil, 0.04, 0.3, 0.96, 0.38)
  Update.progress = progressBar(screen, 0.04, 0.22, 0.96, 0.27)
  Update.amount = label("Amount", screen, "", 20, GOLD, nil, 0.04, 0.15, 0.96, 0.21)
  Update.button = button("Check", screen, "Check for updates", check, 0.04, 0.03, 0.4, 0.11)
  Update.back = button("Back", screen, "Back", function() Update.close() end, 0.78, 0.03, 0.96, 0.11)

  showNotes()
  if showPicture() then say("Version " .. Update.notes.version .. " is installed") else say("Look for a newer version") end
  print("update: open")
end

function Update.close()
  if not Update.root then return end
  for _, object in ipairs(Update.lent) do framework.PoolManager.Inst:ReturnItem(object) end
  Update.lent = {}
  engine.SceneObject.Destroy(Update.root)
  Update.root = nil
  print("update: closed")
  if Update.onClose then Update.onClose() end
end

return Update
