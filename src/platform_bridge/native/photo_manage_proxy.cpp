/*
 * Starts the activity's photo picker and passes the resulting path back in steps.
 * `getPhotoPathEntry` receives it, `funcHandlePhotoCallBack` leads to `handleImagePath`, and that
 * calls `pickCallBack`. One of the two start methods must run first, since a path that arrives
 * before the hand-off is set is only logged.
 */
#include "platform_bridge/native/photo_manage_proxy.h"

#include "core/config/zq_frame_config.h"
#include "core/log/diagnostic.h"
#include "platform_bridge/android/android_library.h"

namespace ZqCommon {
namespace {

void Log(const std::string& text) {
    ZqFrame::Diagnostic::Log(text, true);
}

} // namespace

PhotoManageProxy::PhotoManageProxy(PathCallback pickCallBack) : pickCallBack(std::move(pickCallBack)) {}

void PhotoManageProxy::PrepareHandOff() {
    // The hand-off observes this object: owning it from its own field would keep it alive for good.
    funcHandlePhotoCallBack = PathCallback([self = Engine::Weak<PhotoManageProxy>(this)](std::string path) {
        // The lock keeps the proxy alive during the call; if it is already gone, the path is
        // dropped.
        if (const auto proxy = self.Lock()) {
            proxy->handleImagePath(path);
        }
    });
}

void PhotoManageProxy::startGetPhotoFromAndroid() {
    // Done before the picker is asked for, so that its answer finds the hand-off in place.
    PrepareHandOff();
    Log("PhotoManageProxy startGetPhotoFromAndroid");
    try {
        const auto activity = kp::AndroidLibrary::CurrentActivity();
        if (!activity) {
            handlePhotoPathError("the photo picker is not available: there is no running activity");
            return;
        }
        activity->Call("startPhotoActivity", {ZqFrame::ZqFrameConfig::Instance()->AppStoragePath()});
    } catch (const std::exception& error) {
        Log("PhotoManageProxy startGetPhotoFromAndroid error::" + Engine::Describe(error));
    }
}

void PhotoManageProxy::startGetPhotoFromIOS() {
    PrepareHandOff();
}

void PhotoManageProxy::getPhotoPathEntry(const std::string& imagePath) {
    Log("PhotoManageProxy getPhotoPathEntry:" + imagePath);
    if (funcHandlePhotoCallBack) {
        funcHandlePhotoCallBack(imagePath);
    }
}

void PhotoManageProxy::handlePhotoPathError(const std::string& error) {
    Log("PhotoManageProxy handlePhotoPathError:" + error);
}

void PhotoManageProxy::handleImagePath(const std::string& fileName) {
    if (!pickCallBack) {
        // The literal is split because a hex escape takes in every hex digit after it, and the "f"
        // of "funcTable" is one.
        Log("PhotoManageProxy handleImagePath\xEF\xBC\x9A"
            "funcTable is null");
        return;
    }
    pickCallBack(fileName);
}

void PhotoManageProxy::clearGetPhotoCallBack() {
    // The hand-off stays set, so a later path still reaches `handleImagePath` and ends in its log
    // line.
    pickCallBack = {};
}

} // namespace ZqCommon
