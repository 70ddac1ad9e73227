-- The boot module's class helper, behaviour declarations and loaders.
local Kind = LuaFramework.LuaClassFunc
local cases = {}

function cases.AClassMakesInstancesAndSubclasses()
    local Card = load_middleclass_class("Card")
    local card = Card:new(3)
    assert(card.face == 3 and card:Double() == 6 and card:isInstanceOf(Card))
    local ace = Card.Ace:new()
    assert(ace.face == 1 and ace:Double() == 2 and ace:isInstanceOf(Card) and not card:isInstanceOf(Card.Ace))
    assert(tostring(ace) == "instance of Ace")
    assert(load_middleclass_class("boot_number") == nil)
end

function cases.ABehaviourDeclaresItsEventsByTheFunctionsItDefines()
    local ok, Door, descriptor = load_behaviour_class("Door")
    assert(ok and Door.name == "Door")
    local events = descriptor.behaviour_events
    assert(events[Kind.OnCreate] == Door.OnCreate and events[Kind.Tick] == Door.Tick)
    assert(events[Kind.initLuaBehaviour] ~= nil and events[Kind.LateTick] == nil)
    assert(descriptor.bindings[1][1] == "handle" and descriptor.bindings[2].name == ".")
    assert(descriptor.bindind_obj_events[1].Moved ~= nil and descriptor.bindind_obj_events[0] == nil)
    assert(select(3, load_behaviour_class("Door")) == descriptor)
end

function cases.ASubclassKeepsWhatItsBaseDeclared()
    local _, SlidingDoor, descriptor = load_behaviour_class("SlidingDoor")
    assert(descriptor.behaviour_events[Kind.OnTeardown] == SlidingDoor.OnTeardown)
    assert(descriptor.behaviour_events[Kind.OnCreate] ~= nil and #descriptor.bindings == 2)
end

function cases.AnInstanceGetsItsBoundValuesByName()
    local _, Door = load_behaviour_class("Door")
    local door = Door:new()
    door:initLuaBehaviour(false, "proxy", "binder", "object", "transform", 2, "the handle", "the frame")
    assert(door.proxy == "proxy" and door.gameObject == "object" and door.handle == "the handle")
    assert(door.frame == "the frame")
end

function cases.AModuleThatIsNoBehaviourIsRefused()
    local ok, code, message = load_behaviour_class("Card")
    assert(ok == false and code == 1 and message:find("Card", 1, true))
end

return cases
