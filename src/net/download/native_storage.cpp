#include "net/download/native_storage.h"

#include <sys/statvfs.h>

#include <atomic>

namespace ZqFrame {
namespace {

constexpr std::int64_t NotSet = -1;

std::atomic<std::int64_t>& Reported() {
    static std::atomic<std::int64_t> bytes = NotSet;
    return bytes;
}

} // namespace

std::int64_t NativeStorage::GetAvailableSize(const std::string& folder) {
    if (const std::int64_t reported = Reported(); reported != NotSet) {
        return reported;
    }
    struct statvfs facts{};
    if (statvfs(folder.c_str(), &facts) != 0) {
        return 0;
    }
    return static_cast<std::int64_t>(facts.f_bavail) * static_cast<std::int64_t>(facts.f_frsize);
}

void NativeStorage::SetReportedAvailableSize(std::optional<std::int64_t> bytes) {
    Reported() = bytes.value_or(NotSet);
}

} // namespace ZqFrame
