#include "bundle/resources.h"
#include "core/services/services.h"
#include "lua/lua_state.h"
#include "lua_host/vm/u_lua_manager.h"
#include "render/texture.h"
#include "sample/sample_game.h"
#include "scene/time.h"
#include "shell/game/lua_base_stage.h"
#include "shell/game/lua_game_system.h"
#include "shell/stages/stage_runner.h"

#include <lua.hpp>
#include <malloc.h>
#include <sanitizer/allocator_interface.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Testing {
namespace {

using namespace Engine;
using LuaFramework::ULuaManager;
using ZqLua::LuaGameSystem;

/// What a round must give back: everything that a leak would make grow.
struct Holdings {
    int sceneObjects = 0;
    int assets = 0;
    int bundles = 0;
    int textures = 0;
    int hostReferences = 0;
    int registryEntries = 0;
    int threads = 0;

    bool operator==(const Holdings&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const Holdings& held) {
        return out << held.sceneObjects << " scene objects, " << held.assets << " assets, " << held.bundles
                   << " bundles, " << held.textures << " textures, " << held.hostReferences
                   << " Lua values held by the host, " << held.registryEntries << " Lua registry entries, "
                   << held.threads << " threads";
    }
};

int RegistryEntries(lua_State* lua) {
    int count = 0;
    lua_pushnil(lua);
    while (lua_next(lua, LUA_REGISTRYINDEX) != 0) {
        lua_pop(lua, 1);
        ++count;
    }
    return count;
}

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

/// The bytes that the process's allocations hold: the C++ heap's, the driver's and the other libraries',
/// and Lua's own. Resident memory is no measure of a leak here: it also holds the pages that the allocator
/// keeps free, the driver's compiled code and the threads' stacks, all of which settle as the machine's
/// load has it, and against its size 5% would hide a leak of a few KiB a round.
long HeldBytes() {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    const auto heap = static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 usage = mallinfo2();
    const auto heap = static_cast<long>(usage.uordblks + usage.hblkhd);
#endif
    return heap + ULuaManager::instance()->GetState().MemoryInKilobytes() * 1024L;
}

long ResidentBytes() {
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

/// A thousand rounds by default; the sanitizers slow a frame down tenfold, so they take sixty. The
/// variable PELINDRA_SOAK_ROUNDS sets the number.
int Rounds() {
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    int rounds = 60;
#else
    int rounds = 1000;
#endif
    if (const char* set = std::getenv("PELINDRA_SOAK_ROUNDS")) {
        rounds = std::atoi(set);
    }
    return rounds;
}

/// The sample beside a bare lobby stage, played round after round at ten frames a second.
class SampleSoakTest : public SampleGameTest {
protected:
    static constexpr int RestartEvery = 10;
    static constexpr int WarmUpRounds = 2 * RestartEvery;

    SampleSoakTest()
        : SampleGameTest({{"bundles/luascript/Lobby.lua", "return class(\"Lobby\")\n"},
                          {"bundles/scene/lobby/Lobby.scene", R"({"children": [{"name": "Lobby"}]})"}}) {
        Time::SetFrameStep(0.1f);
        // Unfinished, the frames' drawing piles up in the software driver, tens of MiB of it at times,
        // until its own limit makes it draw; how much is queued when memory is read would decide the check.
        presentsFrames = true;
    }

    static std::string StageName() {
        const auto stage = LuaGameSystem::Instance()->GetStage().As<ZqLua::LuaBaseStage>();
        return stage ? stage->stageName : "";
    }

    [[nodiscard]] static bool RunUntilShown(const std::string& name) {
        return RunUntil([&] {
            const auto runner = ZqFrame::Services::getStageRunner().As<ZqFrame::StageRunner>();
            return runner && !runner->IsLoading() && StageName() == name;
        });
    }

    /// To the lobby and back to the table, by a VM restart when asked; the history opened and closed; a
    /// throw.
    void PlayRound(bool restart) {
        // The fixture keeps every console line for the tests that read them, and a round writes several:
        // left to pile up, they would weigh as a leak of some hundred bytes a round.
        messages.clear();
        const Ref<LuaGameSystem> system = LuaGameSystem::Instance();
        system->ShowLuaStage("Lobby", true);
        ASSERT_TRUE(RunUntilShown("Lobby"));
        if (restart) {
            system->RequestRestartLuaVM("Table", 0);
        } else {
            system->ShowLuaStage("Table", true);
        }
        ASSERT_TRUE(RunUntilShown("Table"));
        ASSERT_TRUE(
            RunUntil([] { return static_cast<bool>(SceneObject::Find("Dice/PlayBackDice(Clone)")); }));
        dice = SceneObject::Find("Dice/PlayBackDice(Clone)")->GetComponent<ZqFrame::ResultPlayBack>();

        Tap("History");
        ASSERT_TRUE(
            RunUntil([] { return static_cast<bool>(SceneObject::Find("HistoryPopup(Clone)/List")); }));
        Tap("Close");
        ASSERT_TRUE(RunUntil([] { return !SceneObject::Find("HistoryPopup(Clone)"); }));
        ASSERT_TRUE(Throw());
    }

    /// Read once the unused assets are unloaded and both collectors have run.
    static Holdings Measure() {
        RunFrames(10);
        LuaState& lua = ULuaManager::instance()->GetState();
        lua.CollectGarbage();
        return {.sceneObjects = SceneObject::LiveCount(),
                .assets = Resources::LoadedAssetCount(),
                .bundles = static_cast<int>(Resources::GetOpenBundles().size()),
                .textures = Texture::UploadedCount(),
                .hostReferences = lua.ReferenceCount(),
                .registryEntries = RegistryEntries(lua.Raw()),
                .threads = ThreadCount()};
    }
};

TEST_F(SampleSoakTest, RoundsOfStagesPopUpsThrowsAndRestartsGiveBackWhatTheyTake) {
    ASSERT_TRUE(RunUntilTheTable());
    const int rounds = Rounds();
    ASSERT_GE(rounds, WarmUpRounds + RestartEvery);
    int round = 0;
    const auto play = [&](int count) {
        for (const int end = round + count; round < end && !HasFatalFailure(); ++round) {
            PlayRound(round % RestartEvery == RestartEvery - 1);
        }
    };
    play(WarmUpRounds);
    ASSERT_FALSE(HasFatalFailure());
    const Holdings before = Measure();
    const long memoryBefore = HeldBytes();
    const long residentBefore = ResidentBytes();
    const auto start = std::chrono::steady_clock::now();
    play(rounds - WarmUpRounds);
    ASSERT_FALSE(HasFatalFailure()) << "round " << round;
    const Holdings after = Measure();
    const long memoryAfter = HeldBytes();
    const long residentAfter = ResidentBytes();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << rounds - WarmUpRounds << " rounds in " << seconds << " s\nafter warm-up: " << before << ", "
              << memoryBefore / 1024 << " KiB held, " << residentBefore / 1024
              << " KiB resident\nat the end:    " << after << ", " << memoryAfter / 1024 << " KiB held, "
              << residentAfter / 1024 << " KiB resident\n";
    EXPECT_EQ(after, before);
    EXPECT_LE(memoryAfter, memoryBefore * 105 / 100);
}

} // namespace
} // namespace Testing
