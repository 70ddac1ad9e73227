#include "net/patch/bs_patch.h"

#include "core/utils/files/file_stream.h"
#include "net/patch/binary_patch_utility.h"
#include "runtime/console.h"

#include <filesystem>
#include <iostream>

namespace ZqPlugins::BsDiff {
namespace {

using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

} // namespace

void BsPatch::Patch(const std::vector<std::string>& args, bool copyZipComment) {
    if (args.size() < 3) {
        std::cerr << "Patch args is NULL" << std::endl;
        return;
    }
    const std::string& oldPath = args[0];
    const std::string& newPath = args[1];
    const std::string& patchPath = args[2];
    if (SameFile(newPath, oldPath) || SameFile(newPath, patchPath)) {
        Engine::Console::LogError("The new file of a patch cannot be its old file or its patch: " + newPath);
        return;
    }
    Engine::Ref<FileStream> oldFile;
    Engine::Ref<FileStream> newFile;
    try {
        oldFile = Engine::New<FileStream>(oldPath, FileMode::Open, FileAccess::Read);
        newFile = Engine::New<FileStream>(newPath, FileMode::Create, FileAccess::ReadWrite);
        const BinaryPatchUtility::PatchOpener open = [patchPath] {
            return Engine::New<FileStream>(patchPath, FileMode::Open, FileAccess::Read);
        };
        BinaryPatchUtility::Apply(oldFile, open, newFile, copyZipComment);
    } catch (const std::exception& e) {
        Engine::Console::LogError(e.what());
    }
    for (const auto& file : {oldFile, newFile}) {
        if (file) {
            Engine::Guarded([&file] { file->Close(); });
        }
    }
}

} // namespace ZqPlugins::BsDiff
