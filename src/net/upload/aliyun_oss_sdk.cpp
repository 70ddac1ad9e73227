/*
 * Uploads one file at a time on a worker thread, with the current upload in `_upload` and replaced
 * ones in `_abandoned` until their threads are joined. UploadLogFile checks its parameter,
 * abandons the upload under way and starts the next. The two sides talk through the shared `stop`
 * and `done` flags, and FinishAtShutdown, hooked up by the first upload, joins what is left.
 */
#include "net/upload/aliyun_oss_sdk.h"

#include "runtime/console.h"
#include "runtime/text.h"
#include "scene/frame_loop.h"
#include "web/object_store_client.h"

#include <array>
#include <chrono>
#include <filesystem>

namespace ZqFrame {
namespace {

constexpr std::string_view Prefix = "Aliyun oss upload file: ";
// In the order of the parts of `param`, since UploadLogFile names an empty part by its index.
constexpr std::array<std::string_view, 6> FieldNames = {"endpoint",   "accessKeyId", "accessKeySecret",
                                                        "bucketName", "localpath",   "objectName"};

/// How long a shutdown waits for an upload under way to end by itself.
constexpr auto ShutdownWait = std::chrono::seconds(5);
constexpr auto ShutdownPoll = std::chrono::milliseconds(10);

void Tell(std::string_view text) {
    Engine::Console::Log(std::string(Prefix) + std::string(text));
}

} // namespace

AliyunOssSDK::Upload::~Upload() {
    // Destroying a std::thread that is still joinable would terminate the process.
    if (thread.joinable()) {
        *stop = true;
        thread.detach();
    }
}

void AliyunOssSDK::Abandon() {
    // `done` is the last thing a thread sets, so joining a finished one hardly waits. Those still
    // running stay in the list for a later call.
    std::erase_if(_abandoned, [](const std::unique_ptr<Upload>& upload) {
        if (!*upload->done) {
            return false;
        }
        upload->thread.join();
        return true;
    });
    if (!_upload) {
        return;
    }
    *_upload->stop = true;
    // The move leaves `_upload` null, ready for the next upload.
    _abandoned.push_back(std::move(_upload));
}

void AliyunOssSDK::FinishAtShutdown() {
    if (_upload) {
        const auto deadline = std::chrono::steady_clock::now() + ShutdownWait;
        while (!*_upload->done && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(ShutdownPoll);
        }
        Abandon();
    }
    WaitForUpload();
}

void AliyunOssSDK::UploadLogFile(const std::string& param) {
    if (param.empty()) {
        Tell("param is empty");
        return;
    }
    const std::vector<std::string> fields = Engine::Split(param, "|");
    // A "|" inside a value makes a seventh part, and the call is refused.
    if (fields.size() != FieldNames.size()) {
        Tell("param is error: ");
        return;
    }
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (fields[index].empty()) {
            Tell(std::string(FieldNames[index]) + " is empty");
            return;
        }
    }
    const std::string& localPath = fields[4];
    if (!std::filesystem::is_regular_file(localPath)) {
        Tell("localpath not exist");
        return;
    }
    try {
        // The endpoint and keys of this call, not those of an earlier one.
        auto client = std::make_shared<Engine::ObjectStoreClient>(fields[0], fields[1], fields[2]);
        // A static's initializer runs once, so the shutdown handler is added a single time however
        // many uploads follow.
        static const bool finishesAtShutdown =
            (Engine::FrameLoop::On(Engine::FramePhase::Shutdown).Add([] { FinishAtShutdown(); }), true);
        (void)finishesAtShutdown;
        Abandon();
        _upload = std::make_unique<Upload>();
        // The thread gets its own copies and shares of all it uses and touches no static member,
        // so it can go on after `_upload` has moved or gone.
        _upload->thread = std::thread([client, bucket = fields[3], localPath, object = fields[5],
                                       stop = _upload->stop, done = _upload->done] {
            try {
                client->PutObject(bucket, object, localPath, stop.get());
                // Reached only when PutObject returns without throwing, so a failed upload keeps
                // its file. A failed delete is ignored.
                std::error_code ignored;
                std::filesystem::remove(localPath, ignored);
            } catch (const std::exception& error) {
                Tell("Put object failed, " + std::string(error.what()));
            }
            *done = true;
        });
    } catch (const std::exception& error) {
        Tell("Put object failed, " + std::string(error.what()));
        // If the thread could not start, `_upload` holds an entry without one. It moves to
        // `_abandoned` too, which is why WaitForUpload asks `joinable` first.
        Abandon();
    }
}

void AliyunOssSDK::WaitForUpload() {
    if (_upload && _upload->thread.joinable()) {
        _upload->thread.join();
    }
    _upload.reset();
    for (const std::unique_ptr<Upload>& upload : _abandoned) {
        if (upload->thread.joinable()) {
            upload->thread.join();
        }
    }
    _abandoned.clear();
}

} // namespace ZqFrame
