#include "core/callbacks/zq_callback.h"
#include "core/log/diagnostic.h"
#include "core/log/log.h"
#include "core/objects/zq_object.h"
#include "core/services/services.h"
#include "lua/lua_state.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::HasSubstr;

class ScriptAccessTest : public EngineTest {
protected:
    ScriptAccessTest() {
        for (const Type* type :
             {&TypeOf<ZqObject>(), &TypeOf<Log>(), &TypeOf<Diagnostic>(), &TypeOf<ZqCallback>()}) {
            lua->Binder().Export(*type);
        }
    }
    ~ScriptAccessTest() override { lua->Close(); }

    Ref<LuaState> lua = New<LuaState>();
};

TEST_F(ScriptAccessTest, ScriptsReachTheCoreByItsOwnNames) {
    lua->DoString(R"lua(
        local object = ZqFrame.ZqObject.New()
        assert(object.Id == ZqFrame.ZqObject.InstanceCount and object.RefCount == 0)
        object:Dispose()
        assert(object.IsDisposed and object:ToString():find("false]$"))

        ZqFrame.Log.Warning("from a script {0}", 5)
        ZqFrame.Diagnostic.Log(true, "{0}-{1}", "a", 2)

        local calls = 0
        local once = ZqFrame.ZqCallback.CreateClosuresForOneCall(function() calls = calls + 1 end)
        once()
        once()
        assert(calls == 1)
        ZqFrame.ZqCallback.CallActionWithTryCatch(function() error("script broke") end)
    )lua");
    const std::string log = ReadFile(Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, HasSubstr(": from a script 5\n"));
    EXPECT_THAT(log, HasSubstr(": a-2\n"));
    EXPECT_THAT(log, HasSubstr("[CallActionWithTryCatch] Error:"));
    EXPECT_THAT(log, HasSubstr("script broke"));
    // The console shows the script's error too, with its place.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::AllOf(HasSubstr("Engine.LuaException: "),
                                                                  HasSubstr("chunk:15: script broke"))));
}

} // namespace
} // namespace Testing
