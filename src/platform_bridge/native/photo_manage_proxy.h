#pragma once

#include "lua/lua_handles.h"
#include "runtime/delegate.h"

#include <string>

namespace ZqCommon {

/// Asks the running activity for its photo picker and hands the chosen picture's path to a callback. The
/// picker's answer comes to `getPhotoPathEntry`, its failure to `handlePhotoPathError`. Main thread only.
class ZQ_CLASS PhotoManageProxy : public Engine::Object {
public:
    using PathCallback = Engine::Delegate<void(std::string)>;

    PathCallback pickCallBack;
    /// Set when a picker starts.
    PathCallback funcHandlePhotoCallBack;
    /// Kept for scripts; nothing uses it.
    Engine::Ref<Engine::LuaFunction> setPhotoPathToLua;

    explicit PhotoManageProxy(PathCallback pickCallBack);

    /// Without a running activity (as on a desktop) the picker is not available, which reaches
    /// `handlePhotoPathError`.
    void startGetPhotoFromAndroid();
    /// Only prepares the hand-off; no picker runs here.
    void startGetPhotoFromIOS();
    void getPhotoPathEntry(const std::string& imagePath);
    void handlePhotoPathError(const std::string& error);
    void handleImagePath(const std::string& fileName);
    void clearGetPhotoCallBack();

private:
    /// Points `funcHandlePhotoCallBack` at `handleImagePath`.
    void PrepareHandOff();
};

} // namespace ZqCommon
