#include "net/download/flagment_manager.h"

#include "core/log/diagnostic.h"
#include "core/utils/files/file_stream.h"
#include "core/utils/text/text_hash.h"
#include "runtime/date_time.h"
#include "runtime/errors.h"

namespace ZqFrame {
namespace {

constexpr std::int64_t TicksPerSecond = 10'000'000;
constexpr int FieldsPerRecord = 5;

void PutInt32(Engine::Bytes& out, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

} // namespace

FlagmentManager::FlagmentManager(int fileSize, int flagmentSize) {
    if (fileSize <= 0) {
        return;
    }
    if (flagmentSize <= 0) {
        throw Engine::ArgumentError("The fragment size must be more than 0.");
    }
    const int count =
        static_cast<int>((static_cast<std::int64_t>(fileSize) + flagmentSize - 1) / flagmentSize);
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const int size = std::min(flagmentSize, fileSize - start);
        _flagList.push_back(Engine::New<DownFlagment>(i, size, start, start + size - 1, 0));
        start += size;
    }
}

Engine::Ref<DownFlagment> FlagmentManager::getFlagmentAt(int index) const {
    if (index < 0 || index >= getFlagmentCount()) {
        return nullptr;
    }
    return _flagList[static_cast<std::size_t>(index)];
}

Engine::Ref<DownFlagment> FlagmentManager::fetchNextFlagment() {
    if (_exit) {
        return nullptr;
    }
    const std::lock_guard lock(_lock);
    for (const auto& flagment : _flagList) {
        if (_exit) {
            return nullptr;
        }
        if (!flagment->Downloading && !flagment->IsComplete()) {
            flagment->Downloading = true;
            return flagment;
        }
    }
    return nullptr;
}

void FlagmentManager::releaseFlagment(const Engine::Ref<DownFlagment>& flagment) {
    if (!flagment) {
        return;
    }
    const std::lock_guard lock(_lock);
    flagment->Downloading = false;
}

int FlagmentManager::getDownloadingFlagmentCount() {
    const std::lock_guard lock(_lock);
    return static_cast<int>(std::count_if(_flagList.begin(), _flagList.end(),
                                          [](const auto& flagment) { return flagment->Downloading; }));
}

int FlagmentManager::getDownloadedCount() const {
    int sum = 0;
    for (const auto& flagment : _flagList) {
        sum += flagment->getDownloadCount();
    }
    return sum;
}

int FlagmentManager::getTotalSize() const {
    int sum = 0;
    for (const auto& flagment : _flagList) {
        sum += flagment->mFlagmentSizeTotal();
    }
    return sum;
}

int FlagmentManager::getNetworkSpeed() {
    const std::int64_t now = Engine::DateTime::Now().Ticks();
    if (_lastCountTime == 0) {
        _lastDownloadedCount = getDownloadedCount();
        _lastCountTime = now;
        return 0;
    }
    if (now - _lastCountTime < TicksPerSecond) {
        return _lastNetworkSpeed;
    }
    const int downloaded = getDownloadedCount();
    const float seconds = static_cast<float>(now - _lastCountTime) / static_cast<float>(TicksPerSecond);
    _lastNetworkSpeed =
        static_cast<int>(static_cast<float>((downloaded - _lastDownloadedCount) / 1024) / seconds);
    _lastDownloadedCount = downloaded;
    _lastCountTime = now;
    return _lastNetworkSpeed;
}

bool FlagmentManager::SerializeToFile(const std::string& path, int guid) {
    try {
        Engine::Bytes record;
        PutInt32(record, c_version);
        PutInt32(record, guid);
        PutInt32(record, getFlagmentCount());
        for (const auto& flagment : _flagList) {
            PutInt32(record, flagment->mFlagmentIndex());
            PutInt32(record, flagment->mFlagmentSizeTotal());
            PutInt32(record, flagment->mStartRange());
            PutInt32(record, flagment->mEndRange());
            PutInt32(record, flagment->getDownloadCount());
        }
        FileStream file(path, FileMode::OpenOrCreate, FileAccess::Write);
        file.SetPosition(0);
        file.Write(record);
        file.Close();
        return true;
    } catch (const std::exception& e) {
        Diagnostic::Error("[ERROR]SerializeToFile path:" + path + " exception:" + e.what(), true);
        return false;
    }
}

bool FlagmentManager::DeserializeFromFile(const std::string& path, int guid) {
    try {
        if (!ReadRecords(path, guid)) {
            return false;
        }
    } catch (const std::exception& e) {
        Diagnostic::Error("[ERROR]DeserializeFromFile path:" + path + " exception:" + e.what(), true);
        return false;
    }
    if (!RecordsAreSound()) {
        Diagnostic::Error("[ERROR]DeserializeFromFile path:" + path +
                              " exception:the fragments do not tile the file",
                          true);
        return false;
    }
    const int total = getTotalSize();
    const int percent =
        total > 0
            ? static_cast<int>(static_cast<float>(getDownloadedCount()) * 100.0f / static_cast<float>(total))
            : 0;
    Diagnostic::Log("DeserializeFromFile DownloadCount:" + std::to_string(getDownloadedCount()) + " (" +
                        std::to_string(percent) + "%)",
                    true);
    return true;
}

bool FlagmentManager::ReadRecords(const std::string& path, int guid) {
    const auto file = Engine::New<FileStream>(path, FileMode::Open, FileAccess::Read);
    BinaryReader reader(file);
    reader.ReadInt32();
    const int savedGuid = reader.ReadInt32();
    if (savedGuid != guid) {
        Diagnostic::Error("[ERROR]DeserializeFromFile saved_guid:" + std::to_string(savedGuid) +
                              " guid:" + std::to_string(guid),
                          true);
        return false;
    }
    const int count = reader.ReadInt32();
    // A damaged count must not make it allocate what the file does not hold.
    if (count < 0 ||
        static_cast<std::int64_t>(count) * FieldsPerRecord * 4 > file->Length() - file->Position()) {
        throw Engine::IoError("Unable to read beyond the end of the stream.");
    }
    for (int i = 0; i < count; ++i) {
        const int index = reader.ReadInt32();
        const int size = reader.ReadInt32();
        const int start = reader.ReadInt32();
        const int end = reader.ReadInt32();
        const int downloaded = reader.ReadInt32();
        _flagList.push_back(Engine::New<DownFlagment>(index, size, start, end, downloaded));
    }
    return true;
}

bool FlagmentManager::RecordsAreSound() const {
    std::int64_t next = 0;
    for (std::size_t i = 0; i < _flagList.size(); ++i) {
        const DownFlagment& flagment = *_flagList[i];
        const int size = flagment.mFlagmentSizeTotal();
        const int downloaded = flagment.getDownloadCount();
        if (flagment.mFlagmentIndex() != static_cast<int>(i) || size <= 0 || flagment.mStartRange() != next ||
            static_cast<std::int64_t>(flagment.mEndRange()) != next + size - 1 || downloaded < 0 ||
            downloaded > size) {
            return false;
        }
        next += size;
    }
    return next <= INT32_MAX;
}

int FlagmentManager::GuidOf(const std::string& url) {
    return static_cast<int>(TextHash(url));
}

} // namespace ZqFrame
