#include "core/utils/files/date_compare_file_info.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace ZqFrame {

int DateCompareFileInfo::Compare(const std::string& fi1, const std::string& fi2) {
    const std::int64_t first = CreationTime(fi1);
    const std::int64_t second = CreationTime(fi2);
    if (first == second) {
        return 0;
    }
    return first < second ? 1 : -1;
}

std::int64_t DateCompareFileInfo::CreationTime(const std::string& path) {
    constexpr std::int64_t NanosecondsPerSecond = 1'000'000'000;
    struct statx facts{};
    if (statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_CTIME, &facts) != 0) {
        return 0;
    }
    const statx_timestamp& time = facts.stx_mask & STATX_BTIME ? facts.stx_btime : facts.stx_ctime;
    return time.tv_sec * NanosecondsPerSecond + time.tv_nsec;
}

} // namespace ZqFrame
