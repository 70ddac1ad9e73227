#include "debug/log/log_handler.h"

#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/logs/log_report_mgr.h"
#include "core/utils/logs/zip_writer.h"
#include "debug/overlay/debug_canvas.h"
#include "debug/overlay/debug_gui.h"
#include "host/application.h"
#include "java/java_object.h"
#include "java/java_vm.h"
#include "lua/lua_state.h"
#include "lua_host/behaviour/lua_behaviour_proxy.h"
#include "lua_host/behaviour/script_behaviour_binder.h"
#include "lua_host/vm/u_lua_manager.h"
#include "platform_bridge/native/native.h"
#include "runtime/date_time.h"
#include "runtime/format.h"
#include "scene/scene_object.h"

#include <malloc.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t CopyChunk = 32'768;
constexpr int StoredLevel = 0;
constexpr const char* PlayerClass = "com/pelindra/engine/Player";
constexpr const char* DeviceTokenTag = "LogHandler";
constexpr const char* TicketName = "_ticketName_";

Engine::Bytes ReadWhole(const std::string& path) {
    std::optional<Engine::Bytes> content = FileUtils::getDataFromFile(path);
    if (!content) {
        throw Engine::IoError("Cannot read " + path + ".");
    }
    return std::move(*content);
}

/// Replaces the archive at `zipPath` with one entry a file.
void ZipFiles(const std::string& zipPath, const std::vector<std::pair<std::string, std::string>>& entries) {
    FileUtils::Delete(zipPath);
    std::error_code ignored;
    fs::create_directories(fs::path(zipPath).parent_path(), ignored);
    ZipWriter writer = ZipWriter::ToFile(zipPath);
    for (const auto& [entryName, filePath] : entries) {
        writer.AddEntry(entryName, ReadWhole(filePath), Engine::DateTime::Now(), StoredLevel);
    }
    writer.Finish();
}

std::string TrueOrFalse(bool value) {
    return value ? "True" : "False";
}

/// The census key of one object that scripts hold.
std::string CensusKey(const Engine::Ref<Engine::Object>& held) {
    Engine::Object* object = held.StoredObject();
    const std::string typeName = object->GetType().Name();
    if (const auto* proxy = dynamic_cast<LuaFramework::LuaBehaviourProxy*>(object)) {
        const Engine::Ref<Engine::SceneObject> bound = proxy->gameObject();
        return proxy->luaName() + "\t" + (bound ? bound->Name() : std::string("null")) + "\t" +
               TrueOrFalse(LogHandler::IsAssetObject(proxy->binder()));
    }
    if (const auto* engineObject = dynamic_cast<Engine::EngineObject*>(object)) {
        const bool alive = static_cast<bool>(held);
        return typeName + "\t" + (alive ? engineObject->Name() : std::string("null")) + "\t" +
               TrueOrFalse(LogHandler::IsAssetObject(held));
    }
    return typeName + "\tnull\tfalse";
}

} // namespace

void LogHandler::EnsureInitialised() {
    static const bool registered =
        (Extensions::GameDebug::DebugCanvas::addOpenHandler(&LogHandler::addCommand), true);
    (void)registered;
}

std::string LogHandler::profileLog() {
    EnsureInitialised();
    return Engine::Application::TemporaryCachePath() + "/temp_profiler_file.log";
}

void LogHandler::InitLogSetting() {
    EnsureInitialised();
}

void LogHandler::addCommand(const Engine::Ref<Extensions::GameDebug::DebugCanvas>& /*canvas*/) {
    EnsureInitialised();
}

void LogHandler::doProfile(bool /*active*/) {
    EnsureInitialised();
}

std::string LogHandler::CollectMemInfo() {
    EnsureInitialised();
    const Engine::Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
    if (!host->IsReady()) {
        return "Unready";
    }
    using Extensions::GameDebug::DebugGUI;
    const auto heap = static_cast<std::int64_t>(mallinfo2().uordblks);
    const auto held = host->getLuaState()->Translator().Objects().size();
    return Engine::Format("GC:{0},Binder:{1},Lua:{2}", DebugGUI::NumberToString(heap), held,
                          DebugGUI::NumberToString(LuaFramework::ULuaManager::LuaMem()));
}

bool LogHandler::IsAssetObject(const Engine::Ref<Engine::Object>& obj) {
    EnsureInitialised();
    if (!obj) {
        return false;
    }
    const Engine::Ref<Engine::EngineObject> engineObject = obj.As<Engine::EngineObject>();
    if (!engineObject) {
        return true;
    }
    if (const Engine::Ref<Engine::SceneObject> sceneObject = Engine::SceneObject::Of(engineObject)) {
        return sceneObject->IsTemplate();
    }
    return true;
}

void LogHandler::printGCInfo() {
    EnsureInitialised();
    const Engine::Ref<LuaFramework::ULuaManager> host = LuaFramework::ULuaManager::instance();
    if (!host->IsReady()) {
        return;
    }
    // Kinds keep the order in which the census first met them.
    std::vector<std::pair<std::string, int>> counts;
    for (const Engine::Ref<Engine::Object>& held : host->getLuaState()->Translator().Objects()) {
        const std::string key = CensusKey(held);
        const auto found =
            std::ranges::find_if(counts, [&key](const auto& entry) { return entry.first == key; });
        if (found == counts.end()) {
            counts.emplace_back(key, 1);
        } else {
            ++found->second;
        }
    }
    std::string text;
    for (const auto& [key, count] : counts) {
        text += Engine::Format("{0}\t{1}\n", key, count);
    }
    Diagnostic::Log(text, true);
}

void LogHandler::sendProfileLog(const std::string& path) {
    EnsureInitialised();
    const std::string zipPath = path + ".zip";
    ZipFiles(zipPath, {{"profile.log", path}, {"profile.log.data", path + ".data"}});
    Native::SendShareFile(zipPath);
}

void LogHandler::CopyStream(std::istream& input, std::ostream& output) {
    EnsureInitialised();
    std::array<char, CopyChunk> buffer{};
    while (input.read(buffer.data(), buffer.size()) || input.gcount() > 0) {
        output.write(buffer.data(), input.gcount());
    }
}

void LogHandler::doShowDeviceToken() {
    EnsureInitialised();
    Diagnostic::Log("ClientLogHandler doShowDeviceToken", true);
    try {
        const auto activity = Engine::JavaObject::ForClass(PlayerClass)
                                  ->GetStatic<Engine::Ref<Engine::JavaObject>>("currentActivity");
        if (!activity) {
            throw Engine::JavaError("there is no current activity");
        }
        activity->Call("printDeviceToken", {std::string(DeviceTokenTag)});
    } catch (const std::exception& error) {
        Diagnostic::Log(std::string("ClientLogHandler doShowDeviceToken error::") + error.what(), true);
    }
}

void LogHandler::doExportLogDir() {
    EnsureInitialised();
    LogReportMgr::instance()->ZipLogFolder([](const std::string& path) { Native::SendShareFile(path); });
}

void LogHandler::doExportAccessToken() {
    EnsureInitialised();
    const std::string storage = ZqFrameConfig::Instance()->AppStoragePath();
    Diagnostic::Log("tokenPath: " + storage, true);
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(storage, error)) {
        if (!entry.is_regular_file() || entry.path().filename() != TicketName) {
            continue;
        }
        const std::string tokenPath = entry.path().string();
        Diagnostic::Log("FindToken: " + tokenPath, true);
        const std::string zipPath = Engine::Application::TemporaryCachePath() + "ZqToken.zip";
        ZipFiles(zipPath, {{TicketName, tokenPath}});
        Diagnostic::Log("TokenBytesCount: " + std::to_string(fs::file_size(entry.path())), true);
        Diagnostic::Log("SendShareFile...", true);
        Native::SendShareFile(zipPath);
        Diagnostic::Log("SendShareFileSuccess", true);
        return;
    }
}

} // namespace ZqFrame
