/*
 * Checks the log handler's overlay registration, its test for asset objects, its stream copy and
 * its memory report. The first test works without booting the script host; the second boots it,
 * puts objects into the script globals and looks for them in the census written to the log file.
 */
#include "core/log/diagnostic.h"
#include "debug/log/log_handler.h"
#include "debug/overlay/debug_canvas.h"
#include "lua_host/lua_host_test.h"
#include "render/material.h"

#include <sstream>

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::LogHandler;
using ZqFrame::Extensions::GameDebug::DebugCanvas;

class LogHandlerTest : public LuaHostTest {};

TEST_F(LogHandlerTest, ItsFirstUseRegistersOneOverlayHandlerAndObjectsOutsideLoadedScenesCountAsAssets) {
    // Handlers may already be open, so the counts are compared with this one and not with fixed
    // numbers.
    const int before = DebugCanvas::OpenHandlerCount();
    EXPECT_EQ(LogHandler::CollectMemInfo(), "Unready");
    LogHandler::doProfile(true);
    EXPECT_EQ(DebugCanvas::OpenHandlerCount(), before + 1);
    const int registered = DebugCanvas::OpenHandlerCount();
    LogHandler::InitLogSetting();
    EXPECT_EQ(DebugCanvas::OpenHandlerCount(), registered) << "registered once";

    const auto inScene = New<SceneObject>("Live");
    const auto destroyed = New<SceneObject>("Gone");
    DestroyImmediate(destroyed);
    const auto prototype = SceneObject::MakeDetached("Prototype");
    const auto part = prototype->AddComponent<Transform>();
    // An object in the scene and its transform are not assets, while a detached object, its
    // transform and a material are. Null and a destroyed object must be accepted as well, and give
    // false.
    const std::vector<std::pair<Ref<Object>, bool>> cases = {
        {nullptr, false},        {destroyed, false},
        {inScene, false},        {Ref<Object>(&inScene->transform()), false},
        {prototype, true},       {Ref<Object>(&prototype->transform()), true},
        {New<Material>(), true},
    };
    for (const auto& [object, expected] : cases) {
        EXPECT_EQ(LogHandler::IsAssetObject(object), expected) << (object ? object->ToString() : "none");
    }

    // The text is longer than 65,536 bytes, so a copy in blocks of up to that size needs more than
    // one. The last character differs so that a lost or repeated tail shows.
    std::string big(70'000, 'x');
    big.back() = 'y';
    std::istringstream input(big);
    std::ostringstream output;
    LogHandler::CopyStream(input, output);
    EXPECT_EQ(output.str(), big);
}

TEST_F(LogHandlerTest, TheCensusCountsTheObjectsThatScriptsHoldByKindAndName) {
    ASSERT_TRUE(Boot());
    const Ref<LuaTable> globals = host->getLuaState()->Globals();
    // Two separate objects share the name "Die", so they fall into one census row with a count of
    // 2, while "Cup" gets its own row with 1.
    globals->Set("dieA", Value(New<SceneObject>("Die")));
    globals->Set("dieB", Value(New<SceneObject>("Die")));
    globals->Set("cup", Value(New<SceneObject>("Cup")));
    const std::string memory = LogHandler::CollectMemInfo();
    // The expression has to match the whole text, so "Unready" or an extra field would fail.
    EXPECT_THAT(memory, testing::MatchesRegex("GC:[0-9.,]+[KM]?,Binder:[0-9]+,Lua:[0-9.,]+[KM]?"));

    LogHandler::printGCInfo();
    const std::string log = ReadFile(ZqFrame::Diagnostic::CurrentFilePath());
    EXPECT_THAT(log, testing::HasSubstr("SceneObject\tDie\tFalse\t2\n"));
    EXPECT_THAT(log, testing::HasSubstr("SceneObject\tCup\tFalse\t1\n"));
}

} // namespace
} // namespace Testing
