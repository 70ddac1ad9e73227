#pragma once

#include "reflect/markers.h"
#include "runtime/delegate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// The patch operations of the update scripts: one patch here or on a worker, the CRC-32 of a package as
/// if it had no zip comment, and a batch of patches checked by CRC on a pool of workers. A path list is
/// {old file, new file, patch file}. Every answer of a worker arrives on the main thread.
class ZQ_CLASS BsdiffDelegate {
public:
    using CrcCallback = Engine::Delegate<void(std::uint32_t)>;
    using CrcTextCallback = Engine::Delegate<void(const std::string&)>;
    using CodeCallback = Engine::Delegate<void(int)>;

    /// The worker count of the batches started after it was set.
    static int Max_Thread;

    /// Patches, then answers the new file's CRC without its comment. A list without a second entry throws
    /// `RangeError`; a file that cannot be read throws `IoError`.
    static std::uint32_t delegate_Patch(const std::vector<std::string>& pathList, bool copyZipComment);
    static void delegate_PatchInThread(const std::vector<std::string>& pathList, const CrcCallback& result,
                                       bool copyZipComment);
    /// Patches, then answers the whole new file's CRC as eight upper-case digits, "00000000" when it is
    /// missing.
    static std::string delegate_PatchAndIgnoreStripComment(const std::vector<std::string>& pathList,
                                                           bool copyZipComment);
    static void delegate_PatchInThreadAndIgnoreStripComment(const std::vector<std::string>& pathList,
                                                            const CrcTextCallback& result,
                                                            bool copyZipComment);

    /// 0 for an empty path.
    static std::uint32_t delegate_GetModifiedCRC(const std::string& path);
    static void delegate_GetModifiedCRCInThread(const std::string& path, const CrcCallback& result);
    /// The CRC-32 of the file as it reads without its zip comment: up to the comment, with the comment's
    /// length as 0. A file without an end record counts whole with its last two bytes as 0.
    static std::uint32_t GetModifiedCRC(const std::string& path);
    /// The new-file bytes written by the patches running now.
    static int delegate_GetCompositeSize();

    /// Patches every entry of the lists, checking each old and new file against its CRC text. Answers 1
    /// (a list is missing) or 2 (their lengths differ) at once; then 3 (an old file is not the expected
    /// one) or 4 (a new file is not) for each failed entry, after which no further entry starts, or 0 once
    /// all have passed. `mergeProcCallback` is called at each progress step of the workers.
    static void delegate_PatchFiles(const std::optional<std::vector<std::string>>& oldFileList,
                                    const std::optional<std::vector<std::string>>& newFileList,
                                    const std::optional<std::vector<std::string>>& diffFileList,
                                    const std::optional<std::vector<std::string>>& oldCrc32,
                                    const std::optional<std::vector<std::string>>& newCrc32,
                                    const CodeCallback& resultCallback,
                                    const Engine::Action& mergeProcCallback, bool copyZipComment);
    /// Hands a downloaded Android package to the installer of the Java side ("com/xxxx/ZqFrameUtil", static
    /// "InstallApk" with the path), attaching a worker thread for the call. A failing Java call raises its
    /// `Engine::JavaError`.
    static void delegate_InstallApk(const std::string& fullPackagePath);

    /// One entry of a batch: reports 3 or 4 on a failure and nothing on success.
    static void PatchAction(const std::string& oldFile, const std::string& diffFile,
                            const std::string& newFile, const std::string& oldCrcStr,
                            const std::string& newCrcStr, const CodeCallback& report, bool copyZipComment);
};

} // namespace ZqFrame
