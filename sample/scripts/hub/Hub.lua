-- The hub: a button per screen of the sample, made from stored templates. A click reaches the scripts through
-- the layout's LuaBehaviour and opens that screen, when it has been written.
local engine = Host.engine
local framework = Host.pz.framework

local Hub = {}

-- The sample's screens in the order of the buttons. `module` is the script that opens one.
Hub.screens = {
  { name = "update", title = "Update" },
  { name = "chat", title = "Chat" },
  { name = "login", title = "Login" },
  { name = "stage", title = "Stage" },
  { name = "battle", title = "Battle" },
  { name = "page", title = "Page" },
  { name = "toolkit", title = "Toolkit" },
  { name = "world", title = "World" },
  { name = "widgets", title = "Widgets" },
  { name = "console", title = "Console" },
  { name = "pairs", title = "Pairs" },
  { name = "needle", title = "Needle" },
  { name = "mole", title = "Moles" },
  { name = "maze", title = "Maze" },
  { name = "puzzle", title = "Puzzle" },
  { name = "pins", title = "Pins" },
  { name = "rescue", title = "Rescue" },
}

local kBundle = "ui_hub"

local function findModule(name)
  local ok, module = pcall(require, "screens." .. name)
  if ok then return module end
  return nil
end

function Hub.open()
  local pool = framework.PoolManager.Inst
  local root = pool:GetItem("Hub", nil, kBundle, true)
  if not root then
    error("the hub's template is missing from the bundle " .. kBundle)
  end
  Hub.root = root
  local behaviour = root:GetComponent("pz.framework.LuaBehaviour")
  Hub.behaviour = behaviour
  local panel = behaviour:FindGameObject("Buttons")
  for _, screen in ipairs(Hub.screens) do
    local button = pool:GetItem("HubButton", panel, kBundle, true)
    button.name = screen.name
    button.transform:Find("Label"):GetComponent("engine.Text").text = screen.title
    -- The layout's own buttons were wired when it was made; these are new, so the behaviour forwards them.
    button:GetComponent("engine.Button").onClick:Add(function() behaviour:CommonButtonClick(button) end)
  end
  behaviour:RegistButtonClick(function(object, name, tag) Hub.onClick(name) end)
  Hub.status = behaviour:FindText("Status")
  Hub.show(string.format("%d x %d  ·  %s", engine.Screen.width, engine.Screen.height, engine.Graphics.graphicsDeviceName))
  print("hub: open with " .. #Hub.screens .. " screens")
end

function Hub.show(text)
  if Hub.status then Hub.status.text = text end
end

local function titleOf(name)
  for _, screen in ipairs(Hub.screens) do
    if screen.name == name then return screen.title end
  end
  return name
end

function Hub.onClick(name)
  print("hub: clicked " .. name)
  Hub.lastClick = name
  local module = findModule(name)
  if module then
    Hub.root:SetActive(false)
    module.open(function() Hub.root:SetActive(true) end)
  else
    Hub.show(titleOf(name) .. " opens in a later version")
  end
end

return Hub
