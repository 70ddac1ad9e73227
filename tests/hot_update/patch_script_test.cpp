/*
 * Drives the patch functions from Lua, to show that a Lua table arrives as the list of paths and
 * that the CRC text, the size and the static field come back as script values.
 */
#include "core/utils/files/file_utils.h"
#include "net/patch/binary_patch_utility.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;
using ZqFrame::FileAccess;
using ZqFrame::FileMode;
using ZqFrame::FileStream;

using PatchScripts = ScriptTest;

TEST_F(PatchScripts, AScriptPatchesAFileAndChecksItByCrc) {
    const std::string old = "the first version of the script, long enough to be worth a patch";
    // Two characters longer than the old text, so the size checked below cannot be that of the old
    // file.
    const std::string next = "the second version of the script, long enough to be worth a patch!";
    WriteFile(scratch / "old.lua", old);
    const auto patch =
        New<FileStream>((scratch / "update.patch").string(), FileMode::Create, FileAccess::ReadWrite);
    ZqPlugins::BsDiff::BinaryPatchUtility::Create(ToBytes(old), ToBytes(next), patch);
    patch->Close();
    lua->DoString("Folder = [[" + scratch.Path().string() + "]]");
    // The path order is old, new, patch. This must run before delegate_GetCompositeSize, which
    // reports on the patch just applied.
    const std::string crc = Evaluate(R"lua(ZqFrame.BsdiffDelegate.delegate_PatchAndIgnoreStripComment(
        {Folder .. "/old.lua", Folder .. "/new.lua", Folder .. "/update.patch"}, false))lua")
                                .AsString();
    EXPECT_EQ(crc, ZqFrame::FileUtils::getCRCString((scratch / "new.lua").string()));
    EXPECT_EQ(ReadFile(scratch / "new.lua"), next);
    EXPECT_EQ(Evaluate("ZqFrame.BsdiffDelegate.delegate_GetCompositeSize()").AsNumber(),
              static_cast<double>(next.size()));
    EXPECT_EQ(Evaluate("ZqFrame.BsdiffDelegate.Max_Thread").AsNumber(), 5.0);
}

} // namespace
} // namespace Testing
