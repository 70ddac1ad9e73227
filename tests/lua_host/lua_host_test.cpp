/*
 * Builds the world that the Lua tests run in: scripts are packed into a package, an asset service
 * is started on it, and Boot then drives the host's start-up through frames. The package must be
 * written before the asset service starts, since the scripts are read through that service. The VM
 * belongs to a shared host instance, so the destructor closes it to keep one test's Lua state out
 * of the next.
 */
#include "lua_host/lua_host_test.h"

#include "bundle/bundle.h"
#include "core/services/services.h"
#include "scene/behaviour.h"

namespace Testing {

using namespace Engine;

namespace {

void AddScripts(Files& files, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string bundle = entry.path().extension() == ".lua" ? "luascript" : "tests";
        // The name drops the subfolder, so of two files with the same name in one bundle the later
        // one wins, and a test folder can replace a framework script.
        files["bundles/" + bundle + "/" + entry.path().filename().string()] = ReadFile(entry.path());
    }
}

} // namespace

LuaHostTest::LuaHostTest(std::vector<std::string> scriptFolders) {
    Files files;
    AddScripts(files, SourceFolder() / "content/base/bundles/luascript");
    for (const std::string& folder : scriptFolders) {
        AddScripts(files, SourceFolder() / folder);
    }
    Pack(files);
    runner = Spawn<ScriptBehaviour>("Runner");
    assets = Spawn<ZqFrame::AssetService>("System");
    assets->StartRoutine(assets->Initialize());
}

LuaHostTest::~LuaHostTest() {
    LuaFramework::ULuaManager::Clear();
}

bool LuaHostTest::Boot() {
    const RoutineHandle boot = runner->StartRoutine(host->Initialize());
    // A start-up can end without a usable VM, so being done is not enough and available() is asked
    // as well.
    return RunUntil([&] { return boot->IsDone(); }) && host->available();
}

Ref<SceneObject> LuaHostTest::Instantiate(const std::string& name) {
    const Ref<Bundle> bundle = Bundle::LoadFromFile(BundlePath("tests").string());
    const Ref<SceneObject> original = bundle->Load<SceneObject>(name);
    return EngineObject::Instantiate(*original).As<SceneObject>();
}

Value LuaHostTest::Evaluate(const std::string& expression) {
    return host->GetState().DoString("return " + expression).at(0);
}

} // namespace Testing
