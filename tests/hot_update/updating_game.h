/*
 * Starts the client and its Lua VM on the package that a test has prepared, and reads assets and
 * scripts back from it. StartGame has to succeed before LoadText and Lua are of use, and the
 * destructor clears the VM again for the next test.
 */
#pragma once

#include "assets/service/asset_service.h"
#include "bundle/asset.h"
#include "client/client_application.h"
#include "core/services/services.h"
#include "lua_host/vm/u_lua_manager.h"
#include "platform_bridge/native/native.h"
#include "scene/behaviour.h"
#include "support/engine_test.h"

#include <filesystem>

namespace Testing {

/// The scripts of the framework and the update script, as the package's script bundle.
inline Files WithScripts(Files files) {
    // A later file replaces an earlier one of the same name, so the test's scripts win over the
    // framework's, and both win over those passed in.
    for (const std::filesystem::path& folder :
         {SourceFolder() / "content/base/bundles/luascript", SourceFolder() / "tests/hot_update/scripts"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            files["bundles/luascript/" + entry.path().filename().string()] = ReadFile(entry.path());
        }
    }
    return files;
}

/// The system object on the running package, with the Lua VM booted from its script bundle.
class UpdatingGame : public EngineTest {
protected:
    void StartGame() {
        // The device's answer stands in for Java's, which this process does not start.
        ZqFrame::Native::SetReportedAvailableSize(std::int64_t{1} << 40);
        Spawn<ZqFrame::ClientApplication>("System");
        // Initialize is a routine, so a behaviour has to run it frame by frame.
        const auto runner = Spawn<Engine::ScriptBehaviour>("Runner");
        const Engine::RoutineHandle boot = runner->StartRoutine(host->Initialize());
        // The routine's end is not enough: the host must also be available.
        ASSERT_TRUE(RunUntil([&] { return boot->IsDone() && host->available(); }));
    }

    ~UpdatingGame() override {
        LuaFramework::ULuaManager::Clear();
        ZqFrame::Native::SetReportedAvailableSize(std::nullopt);
    }

    std::string LoadText(const std::string& bundle, const std::string& asset) {
        // Without a started game there may be no service, which becomes a test failure and not a
        // null call.
        const auto assets = ZqFrame::Services::GetService<ZqFrame::IAssetService>();
        if (!assets) {
            ADD_FAILURE() << "no asset service";
            return "<none>";
        }
        std::optional<std::string> text;
        assets->LoadAsset(
            bundle, asset, Engine::TypeOf<Engine::TextAsset>(),
            [&text](Engine::Ref<Engine::EngineObject> loaded, std::string) {
                const auto textAsset = loaded.As<Engine::TextAsset>();
                text = textAsset ? std::string(textAsset->Text()) : "<none>";
            },
            false);
        EXPECT_TRUE(RunUntil([&] { return text.has_value(); }));
        return text.value_or("<none>");
    }

    Engine::Value Lua(const std::string& expression) {
        // The expression becomes the chunk's result: "require('Greeting')" runs as "return
        // require('Greeting')". Its first value is given back, and `at` throws if there is none.
        return host->GetState().DoString("return " + expression).at(0);
    }

    Engine::Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
};

} // namespace Testing
