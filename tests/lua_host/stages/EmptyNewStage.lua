-- A class whose "new" makes nothing.
return { new = function() end }
