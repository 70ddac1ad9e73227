-- Scripts against the JDK's own classes through the Java invoker.
local Invoker = ZqLua.LuaJavaInvoker
local TypedNumber = ZqLua.TypedNumber
local JavaObject = Engine.JavaObject
local cases = {}

local function class(name)
    return JavaObject.ForClass(name)
end

function cases.EachResultTypeComesBackFromAStaticCall()
    local integer, long = class("java.lang.Integer"), class("java.lang.Long")
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "parseInt", {"-42"}) == -42)
    assert(Invoker.LuaCallStatic(long, "Runtime.Int64", "parseLong", {"8589934592"}) == 8589934592)
    assert(Invoker.LuaCallStatic(class("java.lang.Float"), "Runtime.Single", "parseFloat", {"2.5"}) == 2.5)
    assert(Invoker.LuaCallStatic(class("java.lang.Boolean"), "Runtime.Boolean", "parseBoolean", {"true"}) == true)
    assert(Invoker.LuaCallStatic(integer, "Runtime.String", "toHexString", {TypedNumber.New(0, 255)}) == "ff")
    local list = Invoker.LuaCallStatic(class("java.util.List"), "JavaObject", "of", {"a", "b"})
    assert(Invoker.LuaCall(list, "Runtime.Int32", "size") == 2)
    assert(Invoker.LuaCall(list, "Runtime.String", "get", {TypedNumber.New(0, 1)}) == "b")
end

function cases.TypedNumbersReachJavaAsTheirType()
    assert(TypedNumber.T_INT == 0 and TypedNumber.T_LONG == 1 and TypedNumber.T_FLOAT == 2)
    assert(TypedNumber.T_DOUBLE == 3 and TypedNumber.T_SHORT == 4)
    assert(TypedNumber.New(4, 70000):getVal() == 4464)
    local short, integer = class("java.lang.Short"), class("java.lang.Integer")
    assert(Invoker.LuaCallStatic(short, "Runtime.String", "toString", {TypedNumber.New(4, 70000)}) == "4464")
    assert(Invoker.LuaCallStatic(integer, "Runtime.String", "toString", {TypedNumber.New(0, -2.9)}) == "-2")
    assert(Invoker.LuaCallStatic(class("java.lang.Long"), "Runtime.String", "toString",
        {TypedNumber.New(1, 2 ^ 40)}) == "1099511627776")
    assert(Invoker.LuaCallStatic(class("java.lang.Float"), "Runtime.String", "toString",
        {TypedNumber.New(2, 0.1)}) == "0.1")
end

function cases.FieldsAreReadAndWritten()
    local point = JavaObject.Create("java.awt.Point")
    Invoker.LuaSet(point, "Runtime.Int32", "x", TypedNumber.New(0, 7))
    assert(Invoker.LuaGet(point, "Runtime.Int32", "x") == 7)
    assert(Invoker.getLastException() == nil)
    -- A plain Lua number is not an int.
    Invoker.LuaSet(point, "Runtime.Int32", "y", 3)
    assert(Invoker.getLastException() ~= nil)
    assert(Invoker.LuaGet(point, "Runtime.Int32", "y") == 0)
    assert(Invoker.LuaGetStatic(class("java.lang.Integer"), "Runtime.Int32", "MAX_VALUE") == 2147483647)
    assert(Invoker.LuaGetStatic(class("java.lang.Long"), "Runtime.Int64", "MAX_VALUE") > 2 ^ 62)
end

function cases.TextKeepsEmoji()
    local text = "dice \u{1F3B2} é 骰子"
    local builder = JavaObject.Create("java.lang.StringBuilder")
    Invoker.LuaCall(builder, "append", {text})
    assert(Invoker.LuaCall(builder, "Runtime.Int32", "length") == 12)
    assert(Invoker.LuaCall(builder, "Runtime.String", "toString") == text)
end

function cases.AMissingMethodAnswersNilAndRecordsTheFailure()
    local integer = class("java.lang.Integer")
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "noSuchMethod") == nil)
    assert(string.find(Invoker.getLastExceptionString(), "noSuchMethod", 1, true))
    -- A call without a result that succeeds leaves the failure where it was.
    Invoker.LuaCall(JavaObject.Create("java.util.ArrayList"), "clear")
    assert(Invoker.getLastException() ~= nil)
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "parseInt", {"5"}) == 5)
    assert(Invoker.getLastException() == nil and Invoker.getLastExceptionString() == nil)
    -- A Java exception is recorded with its type.
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "parseInt", {"five"}) == nil)
    assert(string.find(Invoker.getLastExceptionString(), "NumberFormatException", 1, true))
end

function cases.ATypeThatIsNoResultTypeIsAnError()
    local ok, message = pcall(Invoker.LuaCallStatic, class("java.lang.Math"), "Engine.JavaProxy", "random")
    assert(not ok and string.find(tostring(message), "invok:StaticMethodCall RetType:Engine.JavaProxy mapping:6", 1,
        true), tostring(message))
    ok, message = pcall(Invoker.LuaCallStatic, class("java.lang.Math"), "Runtime.Double", "random")
    assert(not ok and string.find(tostring(message), "invok:StaticMethodCall RetType:Runtime.Double mapping:6", 1,
        true), tostring(message))
    ok, message = pcall(Invoker.LuaCallStatic, class("java.lang.Math"), "Nothing.Such", "random")
    assert(not ok and string.find(tostring(message), "type not support :Nothing.Such", 1, true), tostring(message))
end

function cases.AnArgumentThatCannotGoToJavaAnswersNilAndRecordsTheFailure()
    local integer = class("java.lang.Integer")
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "parseInt", {"5"}) == 5)
    assert(Invoker.LuaCallStatic(integer, "Runtime.Int32", "parseInt", {{}}) == nil)
    assert(string.find(Invoker.getLastExceptionString(), "cannot go to Java", 1, true))
    -- A typed number of an unknown kind is still the script's error.
    local ok = pcall(Invoker.LuaCallStatic, integer, "Runtime.Int32", "parseInt", {TypedNumber.New(9, 1)})
    assert(not ok)
end

function cases.AVoidMethodTakesATypedInt()
    local list = JavaObject.Create("java.util.ArrayList")
    Invoker.LuaCall(list, "add", {"a"})
    Invoker.LuaCall(list, "add", {"b"})
    -- ensureCapacity(int) answers nothing.
    Invoker.LuaCall(list, "ensureCapacity", {TypedNumber.New(0, 10)})
    Invoker.LuaCall(list, "remove", {TypedNumber.New(0, 0)})
    assert(Invoker.LuaCall(list, "Runtime.String", "toString") == "[b]")
end

function cases.AnInterfaceIsImplementedInLua()
    local calls = {}
    local comparator = ZqLua.LuaJavaProxy.New("java.util.Comparator", function(method, a, b)
        calls[#calls + 1] = method
        local x = Invoker.LuaCall(a, "Runtime.Int32", "intValue")
        local y = Invoker.LuaCall(b, "Runtime.Int32", "intValue")
        return Invoker.LuaCallStatic(class("java.lang.Integer"), "JavaObject", "valueOf", {TypedNumber.New(0, y - x)})
    end)
    local list = JavaObject.Create("java.util.ArrayList")
    for _, number in ipairs({3, 9, 1}) do
        Invoker.LuaCall(list, "add", {Invoker.LuaCallStatic(class("java.lang.Integer"), "JavaObject", "valueOf",
            {TypedNumber.New(0, number)})})
    end
    Invoker.LuaCall(list, "sort", {comparator})
    assert(Invoker.LuaCall(list, "Runtime.String", "toString") == "[9, 3, 1]")
    assert(#calls > 0 and calls[1] == "compare")

    local silent = ZqLua.LuaJavaProxy.New("java.util.function.Supplier", function() return nil end)
    for _ = 1, 200 do
        assert(Invoker.LuaCall(silent:Instance(), "JavaObject", "get") == nil)
    end
end

return cases
