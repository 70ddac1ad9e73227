#pragma once

#include "reflect/markers.h"
#include "scene/engine_object.h"

#include <iosfwd>
#include <string>

namespace ZqFrame {

namespace Extensions::GameDebug {
class DebugCanvas;
}

/// Debug tools that scripts reach by name: memory figures, a census of the objects that scripts hold, and
/// exports of the log, a profile and the login ticket through the share sheet. Nothing in the framework calls
/// them. The first use registers an open handler of the debug overlay, which adds no items.
class ZQ_CLASS LogHandler {
public:
    /// Where a profile would be written, in the temporary cache folder.
    ZQ_PROPERTY static std::string profileLog();

    static void InitLogSetting();
    static void addCommand(const Engine::Ref<Extensions::GameDebug::DebugCanvas>& canvas);
    static void doProfile(bool active);

    /// "Unready" without a VM, else the native heap in use, the objects that scripts hold and the VM's memory
    /// in kilobytes: "GC:{0},Binder:{1},Lua:{2}".
    static std::string CollectMemInfo();
    /// Whether a live object is not part of a loaded scene: a template, an asset, or a part of one.
    static bool IsAssetObject(const Engine::Ref<Engine::Object>& obj);
    /// Logs to the file one line a kind of object that scripts hold, with its count.
    static void printGCInfo();

    /// Shares `path` and `path` + ".data" as the archive `path` + ".zip".
    static void sendProfileLog(const std::string& path);
    ZQ_NATIVE static void CopyStream(std::istream& input, std::ostream& output);

    static void doShowDeviceToken();
    /// Shares an archive of the newest log files.
    static void doExportLogDir();
    /// Shares the login ticket of the storage folder, zipped, when there is one.
    static void doExportAccessToken();

private:
    static void EnsureInitialised();

    static inline bool _switchNetLog = false;
};

} // namespace ZqFrame
