#include "script_interop/script_test.h"

#include "bundle/asset.h"
#include "bundle/bundle.h"
#include "client/client_lua_binder.h"
#include "core/utils/cipher/zq_util.h"
#include "script_interop/delegates/delegate_factory.h"
#include "script_interop/reflection/reflection_register.h"

namespace Testing {

using namespace Engine;

namespace {

void AddScripts(Files& files, const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".lua") {
            const auto relative = std::filesystem::relative(entry.path(), folder);
            files["bundles/luascript/" + relative.generic_string()] = ReadFile(entry.path());
        }
    }
}

} // namespace

ScriptTest::ScriptTest(std::vector<std::string> scriptFolders) {
    Files files;
    AddScripts(files, SourceFolder() / "content/base/bundles/luascript");
    for (const std::string& folder : scriptFolders) {
        AddScripts(files, SourceFolder() / folder);
    }
    Pack(files);
    bundle = Bundle::LoadFromFile(BundlePath("luascript").string());
    StartVm();
}

void ScriptTest::RestartVm() {
    lua->Close();
    StartVm();
}

void ScriptTest::StartVm() {
    lua = New<LuaState>();
    lua->Loader = [this](const std::string& name) -> std::optional<Bytes> {
        const Ref<TextAsset> script = bundle->Load<TextAsset>(name + ".lua");
        if (!script) {
            return std::nullopt;
        }
        // The packer scrambles scripts.
        Bytes text = script->Content();
        return ZqFrame::ZqUtil::Decrypt(text, std::nullopt);
    };
    lua->CallbackFactory = &DelegateFactory::CreateDelegate;
    ReflectionRegister::Register(*lua);
    ZqPlugins::ClientLuaBinder::Bind(*lua);
    lua->Require("dynamic_api_binding");
}

ScriptTest::~ScriptTest() {
    lua->Close();
    // A script may have unloaded every bundle already.
    if (bundle) {
        bundle->Unload(true);
    }
}

void ScriptTest::RunCases(const std::string& module) {
    const Ref<LuaTable> cases = lua->Require(module).AsObject<LuaTable>();
    ASSERT_TRUE(cases) << module << " returns no table of cases";
    const Ref<LuaFunction> protect = lua->DoString(R"lua(
        return function(case) local ok, failure = xpcall(case, debug.traceback) return failure end
    )lua")[0]
                                         .AsObject<LuaFunction>();
    int count = 0;
    for (const auto& [name, body] : cases->Entries()) {
        ++count;
        const Value failure = protect->Call<Value>(body);
        EXPECT_TRUE(failure.IsNil()) << module << "." << name.ToString() << ": " << failure.ToString();
    }
    EXPECT_GT(count, 0) << module << " has no cases";
}

Value ScriptTest::Evaluate(const std::string& expression) {
    return lua->DoString("return " + expression).at(0);
}

std::string ScriptTest::ErrorOf(const std::string& source) {
    return lua->DoString("return select(2, pcall(function() " + source + " end))").at(0).ToString();
}

} // namespace Testing
