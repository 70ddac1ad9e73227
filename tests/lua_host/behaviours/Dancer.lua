local Dancer = behaviour("Dancer")
function Dancer:OnAnimatorStateEnter(dispatcher, hash, speed)
    Note("enter " .. dispatcher:GetAction() .. " " .. hash .. " " .. speed)
end
function Dancer:OnAnimatorStateExit(dispatcher, hash)
    Note("exit " .. dispatcher:GetParamInt() .. " " .. hash)
end
return Dancer
