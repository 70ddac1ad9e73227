-- A table that is no class: it has no "new".
return {}
