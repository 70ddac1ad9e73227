Events = {}
function Note(text)
    Events[#Events + 1] = text
end
return function() end
