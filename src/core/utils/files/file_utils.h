#pragma once

#include "core/utils/files/file_stream.h"
#include "core/utils/files/object_serializer.h"
#include "reflect/type_of.h"
#include "runtime/bytes.h"
#include "runtime/delegate.h"
#include "runtime/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ZqFrame {

/// The file toolbox of the framework and the scripts. Most failures are logged as errors and answered with
/// a neutral value (none, 0, -1, false); those that throw say so. Text is UTF-8.
class ZQ_CLASS FileUtils {
public:
    using JsonCallback = Engine::Delegate<void(const Engine::Value&)>;
    using ExtractCallback = Engine::Delegate<void(int)>;

    // Files and folders.

    /// Does nothing for a missing file; a failure to delete throws `IoError`.
    static void Delete(const std::string& path);
    static bool Exists(const std::string& path);
    /// Throws `IoError` when the source is missing or the destination exists.
    static void Move(const std::string& sourceFileName, const std::string& destFileName);
    static bool IsExistsDirectory(const std::string& path);
    /// Makes the missing parents too. A failure is logged.
    static void CreateDirectory(const std::string& path);
    /// With everything in it.
    static void DeletedDirectory(const std::string& foldPath);
    /// -1 for a missing file.
    static std::int64_t getFileLength(const std::string& path);
    /// Free bytes of the storage that holds the persistent data folder, as the device's Java side counts
    /// them: available blocks times the block size. A failing Java call raises its `Engine::JavaError`.
    static std::int64_t GetAvailableSpace();
    /// Deletes the files below `destPath` that the list file names, one a line. Names that lead out of
    /// `destPath` are skipped. Throws when the list cannot be read.
    static void removeFileList(const std::string& removeList_FileName, const std::string& destPath);
    /// Replaces the destination only once the whole copy has succeeded; a failure is logged.
    static void copyFileFromDirectory(const std::string& pathSrc, const std::string& pathDes);

    // Checksums.

    /// 0 for a missing file; a failed read throws `IoError`.
    static std::uint32_t getCRC(const std::string& path);
    /// Eight upper-case hexadecimal digits.
    static std::string getCRCString(const std::string& path);
    /// The CRC of at most `length` bytes from `offset`, and the count read. A failure is logged and leaves
    /// `crc` at 0.
    static std::int64_t TryGetCRC(const std::string& path, std::uint32_t& crc, std::int64_t offset,
                                  std::int64_t length);
    /// 32 upper-case hexadecimal digits; a missing file throws `IoError`.
    static std::string getMD5(const std::string& path);

    // Whole files.

    /// None for a missing file.
    static std::optional<Engine::Bytes> getDataFromFile(const std::string& filePath);
    /// Makes the folder; none deletes the file. A failure to write is logged and answers false.
    static bool SaveFile(const std::string& filePath, const std::optional<Engine::Bytes>& bytes);
    /// Afterwards the file holds exactly the data. A failure is logged.
    static void WriteAllBytes(const std::string& path, const Engine::Bytes& data);
    static void FsWriteAllText(const std::string& path, const std::string& content);
    /// Throws `IoError` for a missing file.
    static std::string FsReadAllText(const std::string& path);
    /// One line an element, each followed by a line end.
    static void FsWriteAllLine(const std::string& path, const std::vector<std::string>& content);
    static std::vector<std::string> FsReadAllLine(const std::string& path);
    /// The lines that could be read, none for a missing file.
    static std::vector<std::string> readStringsFromFile(const std::string& path);
    /// Malformed UTF-8 reads as U+FFFD.
    static std::optional<std::string> convertByteArrayToString(const std::optional<Engine::Bytes>& intput);

    // Streams and binary fields. Failures are logged and answered with none, or -1 for a number.

    static Engine::Ref<FileStream> FileOpen(const std::string& path, FileMode fileMode,
                                            FileAccess fileAccess);
    /// These do nothing for none.
    static void FileStreamClose(const Engine::Ref<FileStream>& fStream);
    static void BinaryWriterClose(const Engine::Ref<BinaryWriter>& bw);
    static void BinaryReaderClose(const Engine::Ref<BinaryReader>& br);
    static Engine::Ref<BinaryWriter> CreateBinaryWriter(const Engine::Ref<FileStream>& fStream);
    static Engine::Ref<BinaryReader> CreateBinaryReader(const Engine::Ref<FileStream>& fStream);
    static void BwWrite(const Engine::Ref<BinaryWriter>& bw, int value);
    static void BwWrite(const Engine::Ref<BinaryWriter>& bw, const std::string& value);
    static int BrReadInt32(const Engine::Ref<BinaryReader>& br);
    static std::optional<std::string> BrReadString(const Engine::Ref<BinaryReader>& br);

    // JSON and zip archives.

    /// Skips a byte-order mark. A missing file or bad JSON throws.
    static Engine::Value GetJsonFromFile(const std::string& filePath);
    /// Parses on a worker; calls back on the main thread with the value, or none when it failed.
    static void LoadJsonFromFileAnsyn(const std::string& filePath, const JsonCallback& callback);
    /// Fetches the text at the address and calls back with its value, or with none when the request failed.
    /// Text that is not JSON is logged and calls nothing.
    static void GetJsonFromWebRequest(const std::string& filePath, const JsonCallback& callback);
    /// Reads the copy cached for the address, or downloads, stores and reads it. The cached copy is named by
    /// `cachePath` and a hash of the address, the same in every run.
    static void loadJsonFromHttpOrCache(const std::optional<std::string>& url, const std::string& cachePath,
                                        const JsonCallback& callback, bool isZip);
    /// Downloads, stores at `savePath` (or unpacks the archive beside it and moves the file `cachePath`
    /// there) and reads it on a worker; calls back on the main thread, with none when anything failed.
    static void loadJsonFromHttpAnsyn(const std::string& url, const std::string& cachePath,
                                      const std::optional<std::string>& savePath,
                                      const JsonCallback& callback, bool isZip);

    /// Writes the file entries below `outFolder`, skipping any that would land outside it. A missing or
    /// unreadable archive throws; a failure later is logged and keeps what was written.
    static void ExtractZipFile(const std::string& archiveFileName, const std::string& outFolder,
                               const std::string& password);
    /// The same for an archive held in memory.
    static void ExtractZipFile(const Engine::Bytes& s, const std::string& outFolder,
                               const std::string& password);
    /// Extracts on a worker, then calls back on the main thread with 0, or -1 when anything failed, the
    /// archive missing among it.
    static void ExtractZipFileInThread(const std::string& archiveFileName, const std::string& outFolder,
                                       const std::string& password, const ExtractCallback& callback);
    /// The sum of the recorded sizes of the file entries. Throws for a missing or broken archive.
    static std::int64_t GetExtractedZipSize(const std::string& filePath, const std::string& password);

    // Objects stored by their members. Nothing in the framework keeps data this way.

    /// A registered object or record with the fields that cloning copies.
    static Engine::Bytes SerializeToBinary(const Engine::Value& obj) {
        return ObjectSerializer::ToBinary(obj);
    }
    static Engine::Value DeserializeWithBinary(const Engine::Bytes& data) {
        return ObjectSerializer::FromBinary(data);
    }
    /// The file's object as a T; an empty file, made when missing, gives T's empty value. An object of
    /// another type throws `InvalidCastError`.
    template <class T>
    static T DeserializeFilePath(const std::string& filePath);
    /// The public fields and properties that can be written back, as XML.
    static Engine::Bytes SerializeToXml(const Engine::Value& obj) { return ObjectSerializer::ToXml(obj); }
    template <class T>
    static T DeserializeWithXml(const Engine::Bytes& data) {
        return ObjectSerializer::FromXml(data, Engine::TypeOf<T>()).template As<T>();
    }
};

template <class T>
T FileUtils::DeserializeFilePath(const std::string& filePath) {
    if (!Exists(filePath)) {
        FsWriteAllText(filePath, {});
    }
    const Engine::Bytes data = getDataFromFile(filePath).value_or(Engine::Bytes());
    return data.empty() ? T() : DeserializeWithBinary(data).template As<T>();
}

} // namespace ZqFrame
