local TitlePanelBehaviour = behaviour("TitlePanelBehaviour", {
    bindings = { { "title", Engine.Transform, name = "Title" } },
})

function TitlePanelBehaviour:OnCreate()
    Journal[#Journal + 1] = "panel"
end

return TitlePanelBehaviour
