#include "core/utils/logs/aliyun_oss_sdk.h"

#include "core/routines/routine.h"
#include "core/system/system_manager.h"
#include "core/utils/files/file_utils.h"
#include "core/utils/logs/object_storage_client.h"
#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/text.h"
#include "web/web_request.h"

#include <array>
#include <memory>

namespace ZqFrame {
namespace {

constexpr std::string_view Prefix = "Aliyun oss upload file: ";
constexpr std::array<std::string_view, 6> FieldNames = {"endpoint",   "accessKeyId", "accessKeySecret",
                                                        "bucketName", "localpath",   "objectName"};

struct Uploads {
    std::unique_ptr<ObjectStorageClient> client;
    /// The last upload, which a new one abandons.
    Engine::Ref<Engine::WebRequest> thread;
};

Uploads& State() {
    static Uploads uploads;
    return uploads;
}

void Say(std::string_view text) {
    Engine::Console::Log(std::string(Prefix) + std::string(text));
}

/// Deletes the file once its upload has succeeded; a failed or abandoned one leaves it.
Engine::Steps DeleteWhenStored(Engine::Ref<Engine::WebRequest> request, std::string localPath) {
    while (!request->IsDone()) {
        co_yield Engine::NextFrame;
    }
    const bool isStored = request->GetResult() == Engine::WebRequest::Result::Success &&
                          request->ResponseCode() >= 200 && request->ResponseCode() < 300;
    if (isStored) {
        FileUtils::Delete(localPath);
    }
}

} // namespace

void AliyunOssSDK::UploadLogFile(const std::string& param) {
    if (param.empty()) {
        Say("param is empty");
        return;
    }
    const std::vector<std::string> fields = Engine::Split(param, "|");
    if (fields.size() != FieldNames.size()) {
        Say("param is error: ");
        return;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].empty()) {
            Say(std::string(FieldNames[i]) + " is empty");
            return;
        }
    }
    const std::string& localPath = fields[4];
    if (!FileUtils::Exists(localPath)) {
        Say("localpath not exist");
        return;
    }
    Uploads& uploads = State();
    try {
        // Each call's own endpoint and keys: a client kept from the first call would send later uploads to
        // the first store, signed with its keys.
        uploads.client = std::make_unique<ObjectStorageClient>(fields[0], fields[1], fields[2]);
        if (uploads.thread) {
            uploads.thread->Abort();
        }
        uploads.thread = uploads.client->PutObject(fields[3], fields[5], localPath);
        OvaneRoutine::StartRoutine(*SystemManager::getInstance(),
                                   DeleteWhenStored(uploads.thread, localPath));
    } catch (const std::exception& exception) {
        Say(Engine::Format("Put object failed, {0}", exception.what()));
        if (uploads.thread) {
            uploads.thread->Abort();
            uploads.thread = nullptr;
        }
    }
}

} // namespace ZqFrame
