#include "bundle/zip_archive.h"
#include "host/files.h"
#include "runtime/text.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using namespace Engine;

class RecordValueTest : public ScriptTest {};

TEST_F(RecordValueTest, ARecordThatAScriptReadsIsItsOwnValue) {
    RunCases("record_value_cases");
}

TEST_F(RecordValueTest, TextHoldingAZeroByteTakesTheBytesFormOverTheTextOne) {
    const Bytes archive = ZipArchive::Write({{"inside/note.txt", ToBytes("note")}});
    const std::filesystem::path archiveFile = scratch.Path() / "note.zip";
    Engine::Files::WriteAtomically(archiveFile, archive);
    lua->Globals()->Set("Archive", std::string(AsText(archive)));
    lua->Globals()->Set("ArchiveFile", archiveFile.string());
    lua->Globals()->Set("Out", (scratch.Path() / "out").string());

    lua->DoString("ZqFrame.FileUtils.ExtractZipFile(Archive, Out .. '/bytes', '')");
    lua->DoString("ZqFrame.FileUtils.ExtractZipFile(ArchiveFile, Out .. '/file', '')");
    for (const char* form : {"bytes", "file"}) {
        EXPECT_EQ(AsText(Engine::Files::Read(scratch.Path() / "out" / form / "inside/note.txt")), "note")
            << form;
    }
}

} // namespace
} // namespace Testing
