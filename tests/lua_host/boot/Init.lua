BootCount = (BootCount or 0) + 1
return function()
    MainCalls = (MainCalls or 0) + 1
    local cjson = require("cjson")
    Encoded = cjson.encode({ 1, 2 })
end
