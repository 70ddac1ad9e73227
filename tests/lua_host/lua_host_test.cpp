#include "lua_host/lua_host_test.h"

#include "scene/behaviour.h"

namespace Testing {

using namespace Engine;

namespace {

void AddScripts(Files& files, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".lua") {
            files["bundles/luascript/" + entry.path().filename().string()] = ReadFile(entry.path());
        }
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
}

LuaHostTest::~LuaHostTest() {
    LuaFramework::ULuaManager::Clear();
}

bool LuaHostTest::Boot() {
    const RoutineHandle boot = runner->StartRoutine(host->Initialize());
    return RunUntil([&] { return boot->IsDone(); }) && host->available();
}

Value LuaHostTest::Evaluate(const std::string& expression) {
    return host->GetState().DoString("return " + expression).at(0);
}

} // namespace Testing
