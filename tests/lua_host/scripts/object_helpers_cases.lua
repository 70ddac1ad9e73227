-- The scene-object helpers as scripts call them.
local Utils = LuaFramework.GameObjectUtils
local cases = {}

function cases.ChildrenAreFoundDirectFirstThenDepthFirst()
    local root = Engine.SceneObject.New("Root")
    local a = Engine.SceneObject.New("A")
    a.transform:SetParent(root.transform)
    local deep = Engine.SceneObject.New("Target")
    deep.transform:SetParent(a.transform)
    local direct = Engine.SceneObject.New("Target")
    direct.transform:SetParent(root.transform)
    assert(Utils.FindChildRecu(root.transform, "Target").sceneObject == direct)
    assert(Utils.FindChildObject(root, "A/Target", nil) == deep)
    assert(Utils.FindChildObject(root, "Target", Engine.Transform) == direct.transform)
    assert(Utils.FindChildRecu(root.transform, "None") == nil)
    Utils.SetLayerWithChildren(root, 5)
    assert(deep.Layer == 5)
end

function cases.TransformsAreResetAndCopied()
    local one, two = Engine.SceneObject.New("One"), Engine.SceneObject.New("Two")
    one.transform.LocalPosition = Engine.Vector3.New(1, 2, 3)
    one.transform.LocalScale = Engine.Vector3.New(2, 2, 2)
    Utils.CopyTransform(two.transform, one.transform)
    assert(two.transform.LocalPosition == Engine.Vector3.New(1, 2, 3))
    Utils.ResetTransform(one.transform)
    assert(one.transform.LocalPosition == Engine.Vector3.Zero and one.transform.LocalScale == Engine.Vector3.One)
end

function cases.DestroyedAndPlainValuesCountAsDestroyed()
    local object = Engine.SceneObject.New("Gone")
    assert(not Utils.IsDestroyed(object) and Utils.IsDestroyed({}) and Utils.IsDestroyed(nil))
    Engine.EngineObject.DestroyImmediate(object)
    assert(Utils.IsDestroyed(object))
end

function cases.ABezierMoveTakesSixNumbers()
    assert(Utils.createCCBezierTo(1, { 0, 1, 2, 3, 4, 5 }) ~= nil)
    assert(not pcall(Utils.createCCBezierTo, 1, { 0, 1, 2 }))
end

return cases
