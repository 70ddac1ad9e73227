-- What the case scripts share.
local checks = {}

-- Runs the body and asserts that it raises an error whose text holds `expected`.
function checks.fails(expected, body)
    local ok, message = pcall(body)
    assert(not ok, "no error, expected: " .. expected)
    assert(string.find(tostring(message), expected, 1, true), "got: " .. tostring(message))
end

return checks
