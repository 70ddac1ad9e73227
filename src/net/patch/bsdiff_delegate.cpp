#include "net/patch/bsdiff_delegate.h"

#include "core/log/diagnostic.h"
#include "core/system/system_manager.h"
#include "core/system/zq_application.h"
#include "core/threads/multi_thread.h"
#include "core/utils/files/file_stream.h"
#include "core/utils/files/file_utils.h"
#include "net/patch/binary_patch_utility.h"
#include "net/patch/bs_patch.h"
#include "platform_bridge/native/native.h"
#include "runtime/console.h"

#include <algorithm>
#include <atomic>

namespace ZqFrame {
namespace {

using ZqPlugins::BsDiff::BinaryPatchUtility;
using ZqPlugins::BsDiff::BsPatch;

constexpr int CrcBlockSize = 65'536;
constexpr int AllPassed = 0;
constexpr int ListMissing = 1;
constexpr int ListLengthsDiffer = 2;
constexpr int OldFileMismatch = 3;
constexpr int NewFileMismatch = 4;

/// Other builds of the game name the installer so.
constexpr const char* InstallerClass = "com/xxxx/ZqFrameUtil";

void Log(const std::string& message) {
    Diagnostic::Log(message, true);
}

void CallOnMainThread(const Engine::Action& task) {
    const Engine::Ref<SystemManager> system = SystemManager::getInstance();
    if (!system) {
        Engine::Console::LogError("BsdiffDelegate: no system manager to call back on the main thread");
        return;
    }
    system->AddTaskInMainThread(task);
}

/// Runs the work on a new background thread. The work's failure is logged by the thread and answers
/// nothing.
void RunInBackground(Engine::Action work) {
    const auto thread = Engine::New<ProxyThread>();
    thread->runAction = std::move(work);
    thread->start();
}

/// What the tasks of one batch share.
struct Batch : Engine::Object {
    BsdiffDelegate::CodeCallback resultCallback;
    Engine::Action mergeProcCallback;
    std::atomic<bool> errorFlag = false;
};

} // namespace

int BsdiffDelegate::Max_Thread = 5;

std::uint32_t BsdiffDelegate::delegate_Patch(const std::vector<std::string>& pathList, bool copyZipComment) {
    Log("[delegate_Patch]");
    BsPatch::Patch(pathList, copyZipComment);
    if (pathList.size() < 2) {
        throw Engine::RangeError("The path list has no new file.");
    }
    return GetModifiedCRC(pathList[1]);
}

void BsdiffDelegate::delegate_PatchInThread(const std::vector<std::string>& pathList,
                                            const CrcCallback& result, bool copyZipComment) {
    Log("[delegate_PatchInThread]");
    RunInBackground([pathList, result, copyZipComment] {
        const std::uint32_t crc = delegate_Patch(pathList, copyZipComment);
        CallOnMainThread([result, crc] { result(crc); });
    });
}

std::string BsdiffDelegate::delegate_PatchAndIgnoreStripComment(const std::vector<std::string>& pathList,
                                                                bool copyZipComment) {
    Log("[delegate_PatchAndIgnoreStripComment]");
    BsPatch::Patch(pathList, copyZipComment);
    if (pathList.size() < 2) {
        throw Engine::RangeError("The path list has no new file.");
    }
    return FileUtils::getCRCString(pathList[1]);
}

void BsdiffDelegate::delegate_PatchInThreadAndIgnoreStripComment(const std::vector<std::string>& pathList,
                                                                 const CrcTextCallback& result,
                                                                 bool copyZipComment) {
    Log("[delegate_PatchInThread]");
    RunInBackground([pathList, result, copyZipComment] {
        const std::string crc = delegate_PatchAndIgnoreStripComment(pathList, copyZipComment);
        CallOnMainThread([result, crc] { result(crc); });
    });
}

std::uint32_t BsdiffDelegate::delegate_GetModifiedCRC(const std::string& path) {
    Log("[delegate_GetModifiedCRC] path:" + path);
    if (path.empty()) {
        return 0;
    }
    return GetModifiedCRC(path);
}

void BsdiffDelegate::delegate_GetModifiedCRCInThread(const std::string& path, const CrcCallback& result) {
    RunInBackground([path, result] {
        const std::uint32_t crc = delegate_GetModifiedCRC(path);
        CallOnMainThread([result, crc] { result(crc); });
    });
}

std::uint32_t BsdiffDelegate::GetModifiedCRC(const std::string& path) {
    const auto file = Engine::New<FileStream>(path, FileMode::Open, FileAccess::Read);
    const std::optional<Engine::Bytes> comment = BinaryPatchUtility::GetComment(file);
    const std::int64_t end = file->Length() - static_cast<std::int64_t>(comment ? comment->size() : 0);
    // The two bytes before the end are the comment's length, which counts as 0.
    const std::int64_t lengthField = std::max<std::int64_t>(end - 2, 0);
    file->SetPosition(0);
    Engine::Bytes block(CrcBlockSize);
    std::uint32_t crc = 0;
    for (std::int64_t position = 0; position < end;) {
        const int wanted = static_cast<int>(std::min<std::int64_t>(end - position, CrcBlockSize));
        const int read = file->Read(block.data(), 0, wanted);
        if (read == 0) {
            throw Engine::IoError("The file ended while its CRC was read: " + path);
        }
        for (std::int64_t i = std::max(lengthField, position); i < position + read; ++i) {
            block[static_cast<std::size_t>(i - position)] = 0;
        }
        crc = Engine::Crc32(Engine::ByteView(block.data(), static_cast<std::size_t>(read)), crc);
        position += read;
    }
    file->Close();
    Log("[GetModifiedCRC] crc:" + std::to_string(crc));
    return crc;
}

int BsdiffDelegate::delegate_GetCompositeSize() {
    return BinaryPatchUtility::GetCompositeSize();
}

void BsdiffDelegate::delegate_PatchFiles(const std::optional<std::vector<std::string>>& oldFileList,
                                         const std::optional<std::vector<std::string>>& newFileList,
                                         const std::optional<std::vector<std::string>>& diffFileList,
                                         const std::optional<std::vector<std::string>>& oldCrc32,
                                         const std::optional<std::vector<std::string>>& newCrc32,
                                         const CodeCallback& resultCallback,
                                         const Engine::Action& mergeProcCallback, bool copyZipComment) {
    Log("[delegate_PatchFiles]Start");
    if (!oldFileList || !newFileList || !diffFileList || !oldCrc32 || !newCrc32) {
        Log("PatchFiles Error,Param has NULL");
        resultCallback(ListMissing);
        return;
    }
    const std::size_t count = oldFileList->size();
    if (newFileList->size() != count || diffFileList->size() != count || oldCrc32->size() != count ||
        newCrc32->size() != count) {
        Log("PatchFiles Error,Param Count not equal");
        resultCallback(ListLengthsDiffer);
        return;
    }
    const auto batch = Engine::New<Batch>();
    batch->resultCallback = resultCallback;
    batch->mergeProcCallback = mergeProcCallback;
    const auto pool = Engine::New<MultiThread>();
    // The pool holds the tasks, which hold the reporter: it observes the pool so that they form no cycle.
    const Engine::Weak<MultiThread> observedPool(pool);
    const CodeCallback report = [batch, observedPool](int code) {
        if (code != AllPassed) {
            batch->errorFlag = true;
            if (const Engine::Ref<MultiThread> running = observedPool.Lock()) {
                running->SetStop(true);
            }
        }
        CallOnMainThread([batch, code] { batch->resultCallback(code); });
    };
    for (std::size_t i = 0; i < count; ++i) {
        pool->addTask(Engine::Action([entry = std::array{(*oldFileList)[i], (*diffFileList)[i],
                                                         (*newFileList)[i], (*oldCrc32)[i], (*newCrc32)[i]},
                                      report, copyZipComment] {
            PatchAction(entry[0], entry[1], entry[2], entry[3], entry[4], report, copyZipComment);
        }));
    }
    const MultiThread::Progress progress = [batch](int finished, int all) {
        Log("PatchAction progress:" + std::to_string(finished) + "/" + std::to_string(all));
        CallOnMainThread([batch] { batch->mergeProcCallback(); });
    };
    const MultiThread::Progress end = [batch, report](int finished, int all) {
        const bool failed = batch->errorFlag;
        Log("[delegate_PatchFiles]End progress:" + std::to_string(finished) + "/" + std::to_string(all) +
            " Error:" + (failed ? "True" : "False"));
        if (!failed) {
            report(AllPassed);
        }
    };
    pool->start(Max_Thread, progress, end, -1);
}

void BsdiffDelegate::PatchAction(const std::string& oldFile, const std::string& diffFile,
                                 const std::string& newFile, const std::string& oldCrcStr,
                                 const std::string& newCrcStr, const CodeCallback& report,
                                 bool copyZipComment) {
    Log("PatchAction newFile:" + newFile);
    const std::string oldCrc = FileUtils::getCRCString(oldFile);
    if (oldCrc != oldCrcStr) {
        Log("PatchFiles Error oldCrc:" + oldCrcStr + " CaclCrc:" + oldCrc + " oldFile:" + oldFile +
            " diffFile:" + diffFile + " newFile:" + newFile);
        report(OldFileMismatch);
        return;
    }
    Log("StartPatch newFile:" + newFile + "   oldFile:" + oldFile + "   diffFile:" + diffFile);
    BsPatch::Patch({oldFile, newFile, diffFile}, copyZipComment);
    Log("EndPatch newFile:" + newFile);
    const std::string newCrc = FileUtils::getCRCString(newFile);
    if (newCrc != newCrcStr) {
        Log("PatchFiles Error newCrc:" + newCrcStr + " CaclCrc:" + newCrc + " newFile:" + newFile);
        report(NewFileMismatch);
        return;
    }
    Log("EndPatchAction newFile:" + newFile);
}

void BsdiffDelegate::delegate_InstallApk(const std::string& fullPackagePath) {
    Log("[delegate_InstallApk]" + fullPackagePath);
    if (!ZqApplication::IsMainThread()) {
        Log("[delegate_InstallApk]mainThread:False");
    }
    Native::JNICall(Engine::Action([&fullPackagePath] {
        Engine::JavaObject::ForClass(InstallerClass)->CallStatic<void>("InstallApk", {fullPackagePath});
    }));
}

} // namespace ZqFrame
