local MenuBehaviour = behaviour("MenuBehaviour", {})

PreloadSeconds = PreloadSeconds or 0

function MenuBehaviour:OnPreloadRes()
    Note("preload")
    if PreloadSeconds > 0 then
        return Engine.WaitSeconds.New(PreloadSeconds)
    end
end

return MenuBehaviour
