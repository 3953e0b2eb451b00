-- Base64, in which the HTTP service takes and gives plain bodies.
local DIGITS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"

local base64 = {}

function base64.encode(bytes)
  return (bytes:gsub("..?.?", function(group)
    local bits, digits = (">I3"):unpack(group .. "\0\0"), ""
    for i = 0, #group do
      local index = (bits >> (18 - 6 * i) & 63) + 1
      digits = digits .. DIGITS:sub(index, index)
    end
    return digits .. ("="):rep(3 - #group)
  end))
end

function base64.decode(text)
  return (text:gsub("([^=][^=][^=]?[^=]?)=*", function(digits)
    local bits = 0
    for i = 1, #digits do
      bits = bits | (DIGITS:find(digits:sub(i, i), 1, true) - 1) << (24 - 6 * i)
    end
    return (">I3"):pack(bits):sub(1, #digits - 1)
  end))
end

return base64
