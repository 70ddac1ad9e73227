-- The throws of this session, newest first, shared by the table and its history pop-up.
local Throws = { recent = {} }

local MostKept = 50

-- Records three faces and answers their total.
function Throws.add(faces)
    local total = faces[1] + faces[2] + faces[3]
    table.insert(Throws.recent, 1, { faces = faces, total = total })
    Throws.recent[MostKept + 1] = nil
    return total
end

-- "3 · 5 · 6"
function Throws.describe(faces)
    return table.concat(faces, " · ")
end

return Throws
