#include "net/upload/aliyun_oss_sdk.h"

#include "runtime/console.h"
#include "runtime/text.h"
#include "web/object_store_client.h"

#include <array>
#include <filesystem>

namespace ZqFrame {
namespace {

constexpr std::string_view Prefix = "Aliyun oss upload file: ";
constexpr std::array<std::string_view, 6> FieldNames = {"endpoint",   "accessKeyId", "accessKeySecret",
                                                        "bucketName", "localpath",   "objectName"};

void Tell(std::string_view text) {
    Engine::Console::Log(std::string(Prefix) + std::string(text));
}

} // namespace

void AliyunOssSDK::Abandon() {
    if (!_upload) {
        return;
    }
    *_upload->stop = true;
    // The thread sees the stop at its next progress report and ends; it is not waited for here.
    _upload->thread.detach();
    _upload.reset();
}

void AliyunOssSDK::UploadLogFile(const std::string& param) {
    if (param.empty()) {
        Tell("param is empty");
        return;
    }
    const std::vector<std::string> fields = Engine::Split(param, "|");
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
        Abandon();
        _upload = std::make_unique<Upload>();
        _upload->thread =
            std::thread([client, bucket = fields[3], localPath, object = fields[5], stop = _upload->stop] {
                try {
                    client->PutObject(bucket, object, localPath, stop.get());
                    std::error_code ignored;
                    std::filesystem::remove(localPath, ignored);
                } catch (const std::exception& error) {
                    Tell("Put object failed, " + std::string(error.what()));
                }
            });
    } catch (const std::exception& error) {
        Tell("Put object failed, " + std::string(error.what()));
        Abandon();
    }
}

void AliyunOssSDK::WaitForUpload() {
    if (_upload && _upload->thread.joinable()) {
        _upload->thread.join();
    }
    _upload.reset();
}

} // namespace ZqFrame
