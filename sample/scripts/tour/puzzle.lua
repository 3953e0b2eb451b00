-- The picture puzzle by injected clicks: each deal that can be solved is solved by the fewest slides, one that
-- cannot is dealt again, over both pictures to the game-over view.
local Hub = require("hub.Hub")
local Puzzle = require("screens.puzzle")

-- The cells to click, from `start` to the picture in order, or nil when no slides reach it.
local function solve(start, goal)
  local function key(state) return table.concat(state, ",") end
  local seen, queue, head = { [key(start)] = {} }, { start }, 1
  while queue[head] do
    local state = queue[head]
    head = head + 1
    if key(state) == key(goal) then return seen[key(state)] end
    local hole
    for i, name in ipairs(state) do if name == "" then hole = i - 1 end end
    for _, cell in ipairs({ hole - 1, hole + 1, hole - 2, hole + 2 }) do
      local beside = (math.abs(cell - hole) == 2) or (cell // 2 == hole // 2)
      if cell >= 0 and cell < 4 and beside then
        local next = { table.unpack(state) }
        next[cell + 1], next[hole + 1] = next[hole + 1], next[cell + 1]
        if not seen[key(next)] then
          local path = { table.unpack(seen[key(state)]) }
          path[#path + 1] = cell
          seen[key(next)] = path
          queue[#queue + 1] = next
        end
      end
    end
  end
end

return function(tour)
  tour:waitFor(function() return Hub.behaviour ~= nil end, "the hub is open")
  tour:frames(10)
  tour:click(Hub.behaviour:FindGameObject("Buttons").transform:Find("puzzle"))
  tour:waitFor(function() return Puzzle.main ~= nil end, "the home view shows")
  tour:frames(3)
  tour:click(Puzzle.main.homeView.quickStart.sceneObject)
  for picture = 1, 2 do
    tour:waitFor(function() return Puzzle.main.level == picture and Puzzle.board.null_Img ~= nil end,
      "picture " .. picture .. " is dealt", 100)
    local moves
    for _ = 1, 20 do
      tour:frames(2)
      local goal, blank = {}, Puzzle.board.null_Img.sceneObject.name
      for i = 1, #Puzzle.board.all_SpritName do
        local name = Puzzle.board.all_SpritName:sub(i, i)
        goal[i] = name == blank and "" or name
      end
      moves = solve(Puzzle.arrangement(), goal)
      -- A deal already in order passes nothing, as only a slide is checked: it is dealt again too.
      if moves and #moves > 0 then break end
      moves = nil
      tour:click(Puzzle.view.ResetButton.sceneObject)
    end
    tour:check(moves ~= nil, "a deal that can be solved")
    for _, cell in ipairs(moves) do
      tour:click(Puzzle.grid.transform:GetChild(cell).sceneObject)
    end
  end
  tour:waitFor(function() return Puzzle.main.gameOver end, "both pictures are whole", 100)
  tour:check(Puzzle.main.level == 3, "the run passed two levels")
  tour:check(Puzzle.main.gameOverView.activeSelf, "the game-over view shows")
  tour:frames(20)
end
