/*
 * Turns file, stream, JSON, checksum and zip work into static calls that keep no state between
 * them. Reads of whole files and checksums go through a chunked reader that throws on a failed
 * read, and whole-file writes go through one truncating writer. The public methods either let such
 * exceptions pass or turn them into a log entry and a neutral result. The asynchronous loaders
 * copy their arguments into a background thread, do the disk and parsing work there, and queue the
 * callback on the main thread. A download follows the same path once its bytes arrive, storing
 * them first and then parsing the stored file.
 */
#include "core/utils/files/file_utils.h"

#include "bundle/template_reader.h"
#include "core/log/log.h"
#include "core/log/lua_exception_report.h"
#include "core/services/fetch.h"
#include "core/system/system_manager.h"
#include "core/threads/proxy_thread.h"
#include "core/utils/files/zip_extraction.h"
#include "core/utils/text/coding_utils.h"
#include "core/utils/text/text_hash.h"
#include "core/utils/time/time_helper.h"
#include "host/application.h"
#include "java/java_object.h"
#include "lua/lua_exception.h"
#include "runtime/boxes.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "runtime/format.h"
#include "runtime/text.h"

#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <system_error>

namespace ZqFrame {
namespace {

namespace fs = std::filesystem;

// Bounds the memory of a checksum whatever the file's size. A file of 150,000 bytes is read as
// 65,536, 65,536 and 18,928 bytes, and then an empty read ends the loop.
constexpr std::size_t ChecksumChunk = 65'536;
constexpr int MessageLimit = 200;
// The three bytes that may open a UTF-8 file. They belong to neither the text nor the JSON, so
// both readers drop them before decoding.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

fs::path PathOf(const std::string& path) {
    return fs::path(path);
}

// Keeps a long exception text or path from flooding the log.
std::string Cut(const std::string& text) {
    return Diagnostic::TruncateString(text, MessageLimit);
}

// Being marked as never returning, it lets callers go on to use a value, such as a filled
// optional, right after the check that calls it.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path) {
    throw Engine::IoError(what + ": " + path);
}

/// A file opened for reading, which tells a failed read from the end of the file.
class InputFile {
public:
    // A failed open throws from the constructor, so the destructor does not run for it and the
    // other methods can rely on an open handle.
    explicit InputFile(const std::string& path) : _path(path), _file(std::fopen(path.c_str(), "rb")) {
        if (!_file) {
            ThrowIo("Could not open the file", path);
        }
    }
    // Two copies would hold the same handle, and each would close it.
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { std::fclose(_file); }

    // Counts from the start of the file. Call it before reading, since `ReadChunks` goes on from
    // the current position.
    void Seek(std::int64_t offset) {
        if (fseeko(_file, offset, SEEK_SET) != 0) {
            ThrowIo("Could not seek in the file", _path);
        }
    }

    /// 0 at the end; a failed read throws `IoError`.
    std::size_t Read(std::span<std::uint8_t> buffer) {
        // A short count can mean the end or an error. Bytes already read are handed over first;
        // the error flag stays set on the stream, so the next call that gets nothing throws.
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), _file);
        if (count == 0 && std::ferror(_file)) {
            ThrowIo("Could not read the file", _path);
        }
        return count;
    }

    /// Reads up to `limit` bytes in chunks of one buffer, hands each to `consume` and answers the count.
    template <class Consume>
    std::int64_t ReadChunks(std::int64_t limit, Consume consume) {
        std::vector<std::uint8_t> buffer(ChecksumChunk);
        std::int64_t total = 0;
        // A limit of 0 or less reads nothing. With a limit of 100,000 the requests are 65,536 and
        // 34,464 bytes, so the reader does not run past the range asked for.
        while (total < limit) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::int64_t>(ChecksumChunk, limit - total));
            const std::size_t count = Read({buffer.data(), wanted});
            if (count == 0) {
                break;
            }
            // The view points into the one buffer, which the next read overwrites. `consume` must
            // use or copy the bytes before it returns.
            consume(Engine::ByteView(buffer.data(), count));
            total += static_cast<std::int64_t>(count);
        }
        return total;
    }

    // Reads until the end instead of asking for the size first, so the result is what the reads
    // delivered.
    Engine::Bytes ReadAll() {
        Engine::Bytes bytes;
        ReadChunks(std::numeric_limits<std::int64_t>::max(),
                   [&](Engine::ByteView chunk) { bytes.insert(bytes.end(), chunk.begin(), chunk.end()); });
        return bytes;
    }

private:
    std::string _path;
    std::FILE* _file;
};

// Opening empties an existing file, so no old bytes trail behind shorter new data. The folder must
// exist already.
void WriteWhole(const fs::path& path, Engine::ByteView data) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffered bytes, so a full disk may show only here. The check comes after
    // it and covers a failed open, write and flush together.
    file.close();
    if (!file) {
        throw Engine::IoError("Could not write the file: " + path.string());
    }
}

// Splits at line feeds and drops one carriage return before each, so files from either convention
// read alike. "a\r\n\r\nb\n" gives "a", an empty line and "b"; the final line end adds no further
// element.
std::vector<std::string> ReadLines(std::istream& file) {
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line)) {
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

/// Whether `name`, a relative path, stays inside the folder once joined to it.
bool StaysInside(const fs::path& name) {
    // Joining an absolute path to a folder replaces the folder, so such names are refused before
    // anything else.
    if (name.is_absolute() || name.has_root_name()) {
        return false;
    }
    // Resolves the dots in the text alone, without the disk: "a/../b" becomes "b" and passes,
    // while "a/../../b" becomes "../b" and is refused. The test for empty comes first because an
    // empty path has no first element to look at.
    const fs::path normal = name.lexically_normal();
    return normal.empty() || *normal.begin() != "..";
}

// Converts depth first, so nested objects and lists are finished before the container that holds
// them. JSON null falls to the default case and becomes an empty value.
Engine::Value ValueOf(const Engine::Json& json) {
    switch (json.type()) {
    case Engine::Json::value_t::object: {
        Engine::OrderedMap<Engine::Value, Engine::Value> entries;
        for (const auto& [key, value] : json.items()) {
            entries.try_emplace(key, ValueOf(value));
        }
        return Engine::New<Engine::Map>(entries);
    }
    case Engine::Json::value_t::array: {
        std::vector<Engine::Value> items;
        for (const Engine::Json& item : json) {
            items.push_back(ValueOf(item));
        }
        return Engine::New<Engine::List>(items);
    }
    case Engine::Json::value_t::string:
        return json.get<std::string>();
    case Engine::Json::value_t::boolean:
        return json.get<bool>();
    case Engine::Json::value_t::number_integer:
        return json.get<std::int64_t>();
    // nlohmann's parser keeps 5 as unsigned and -5 as signed. Without this case large numbers
    // above the signed 64-bit range would not survive.
    case Engine::Json::value_t::number_unsigned:
        return json.get<std::uint64_t>();
    case Engine::Json::value_t::number_float:
        return json.get<double>();
    default:
        return {};
    }
}

/// Runs the work on a new background thread.
void RunInBackground(Engine::Action work) {
    const auto thread = Engine::New<ProxyThread>();
    // Set before the start, so that the new thread cannot find its work missing.
    thread->runAction = std::move(work);
    thread->start();
}

void CallOnMainThread(Engine::Action task) {
    SystemManager::getInstance()->AddTaskInMainThread(task);
}

} // namespace

void FileUtils::Delete(const std::string& path) {
    std::error_code error;
    // Only a regular file is removed. A folder at this path, like a missing file, is passed over
    // without an error.
    if (fs::is_regular_file(PathOf(path), error) && !fs::remove(PathOf(path), error)) {
        ThrowIo("Could not delete the file (" + error.message() + ")", path);
    }
}

// True for regular files only: a folder answers false, and so does a path that cannot be examined,
// without throwing. Many methods here take that answer as "missing".
bool FileUtils::Exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(PathOf(path), error);
}

void FileUtils::Move(const std::string& sourceFileName, const std::string& destFileName) {
    if (!Exists(sourceFileName)) {
        ThrowIo("Could not find the file", sourceFileName);
    }
    std::error_code error;
    // A POSIX rename would silently replace an existing file, so the destination is tested first.
    // A folder of that name counts as existing too.
    if (fs::exists(PathOf(destFileName), error)) {
        ThrowIo("The file already exists", destFileName);
    }
    // A rename does not copy, so moving to another file system fails here and is thrown with the
    // system's message.
    fs::rename(PathOf(sourceFileName), PathOf(destFileName), error);
    if (error) {
        ThrowIo("Could not move the file (" + error.message() + ") to " + destFileName, sourceFileName);
    }
}

bool FileUtils::IsExistsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(PathOf(path), error);
}

void FileUtils::CreateDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(PathOf(path), error);
    // Another thread may have made the folder in the meantime, so an error counts only if the
    // folder is still not there.
    if (error && !IsExistsDirectory(path)) {
        Diagnostic::Error(Cut("Could not create the folder " + path + ": " + error.message()), true);
    }
}

void FileUtils::DeletedDirectory(const std::string& foldPath) {
    if (IsExistsDirectory(foldPath)) {
        // This overload throws `std::filesystem::filesystem_error` when something cannot be
        // removed; nothing is logged here.
        fs::remove_all(PathOf(foldPath));
    }
}

std::int64_t FileUtils::getFileLength(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(PathOf(path), error);
    // The existence test also turns a folder into -1, since the size reported for one has no
    // defined meaning.
    return error || !Exists(path) ? -1 : static_cast<std::int64_t>(size);
}

std::int64_t FileUtils::GetAvailableSpace() {
    const Engine::Ref<Engine::JavaObject> statFs =
        Engine::JavaObject::Create("android.os.StatFs", {Engine::Application::PersistentDataPath()});
    const auto blocks = statFs->Call<std::int32_t>("getAvailableBlocks");
    const auto blockSize = statFs->Call<std::int32_t>("getBlockSize");
    // Widened before multiplying: 1,000,000 blocks of 4,096 bytes are 4,096,000,000 bytes, more
    // than 32 signed bits can hold.
    return std::int64_t{blocks} * std::int64_t{blockSize};
}

// A missing list means nothing to remove, so it is no error.
void FileUtils::removeFileList(const std::string& removeList_FileName, const std::string& destPath) {
    if (!Exists(removeList_FileName)) {
        return;
    }
    std::string content(Engine::AsText(InputFile(removeList_FileName).ReadAll()));
    // The list ends at its first zero byte. Without one, `find` answers the largest size and the
    // minimum keeps the content whole.
    content.resize(std::min(content.size(), content.find('\0')));
    std::istringstream lines(content);
    for (const std::string& line : ReadLines(lines)) {
        const fs::path name = PathOf(line);
        if (!StaysInside(name)) {
            continue;
        }
        const fs::path target = PathOf(destPath) / name;
        // An empty line joins to the folder itself, and this test leaves it alone along with
        // subfolders and files already gone.
        if (fs::is_regular_file(target)) {
            fs::remove(target);
        }
    }
}

void FileUtils::copyFileFromDirectory(const std::string& pathSrc, const std::string& pathDes) {
    // The copy goes to a file beside the destination first, so that a failure leaves the old one as it was.
    const fs::path destination = PathOf(pathDes);
    // Beside the destination means on the same file system, which the rename needs in order to
    // replace the old file in one step.
    const fs::path partial = destination.string() + ".copying";
    std::error_code error;
    // Overwriting is allowed because an interrupted copy may have left its partial file behind.
    // The rename reports into the same `error`, so the branch below handles a failure of either
    // step.
    if (fs::copy_file(PathOf(pathSrc), partial, fs::copy_options::overwrite_existing, error)) {
        fs::rename(partial, destination, error);
    }
    if (error) {
        fs::remove(partial);
        Diagnostic::Level_Error("FileUtil copyFileFromDirectory error :{0}",
                                {error.message() + ": " + pathSrc});
        return;
    }
    Diagnostic::Level_Log("FileUtil copyFileFromDirectory start {0} {1}", {pathSrc, pathDes});
}

// Feeds each chunk's result into the next, so the value does not depend on the chunk size. An
// empty file hands over no chunk and gives 0, the same as a missing one.
std::uint32_t FileUtils::getCRC(const std::string& path) {
    if (!Exists(path)) {
        return 0;
    }
    InputFile file(path);
    std::uint32_t crc = 0;
    file.ReadChunks(std::numeric_limits<std::int64_t>::max(),
                    [&](Engine::ByteView chunk) { crc = Engine::Crc32(chunk, crc); });
    return crc;
}

std::string FileUtils::getCRCString(const std::string& path) {
    // Padded with zeros to a fixed width: 0xABC becomes "00000ABC".
    return Engine::Format("{0:X8}", getCRC(path));
}

std::int64_t FileUtils::TryGetCRC(const std::string& path, std::uint32_t& crc, std::int64_t offset,
                                  std::int64_t length) {
    crc = 0;
    // Lives outside the `try`, so that after a failed read the answer still tells how many bytes
    // had been counted.
    std::int64_t counted = 0;
    try {
        if (!Exists(path)) {
            return 0;
        }
        InputFile file(path);
        const std::int64_t size = getFileLength(path);
        if (length <= 0 || offset >= size) {
            return 0;
        }
        // Clamps the range to the file. In a file of 1,000 bytes, offset 900 with length 500
        // covers 100 bytes; offset -50 with length 100 covers the first 100, as the length is not
        // shortened for the part before the start.
        offset = std::max<std::int64_t>(offset, 0);
        length = std::min(length, size - offset);
        file.Seek(offset);
        // Kept apart from `crc` until the whole range is read, so a failure midway cannot leave a
        // partial checksum in the caller's variable.
        std::uint32_t running = 0;
        file.ReadChunks(length, [&](Engine::ByteView chunk) {
            running = Engine::Crc32(chunk, running);
            counted += static_cast<std::int64_t>(chunk.size());
        });
        crc = running;
        return counted;
    } catch (const std::exception& exception) {
        Diagnostic::Level_Error("FileUtils.TryGetCRC() error : {0}", {Cut(Engine::Describe(exception))});
        return counted;
    }
}

std::string FileUtils::getMD5(const std::string& path) {
    InputFile file(path);
    // The smart pointer frees the context even when a read throws between here and the final step.
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        throw Engine::InvalidOperationError("MD5 is not available.");
    }
    file.ReadChunks(std::numeric_limits<std::int64_t>::max(), [&](Engine::ByteView chunk) {
        EVP_DigestUpdate(context.get(), chunk.data(), chunk.size());
    });
    // Room for the largest digest OpenSSL makes. The final call reports the true size, 16 bytes
    // for MD5, and the resize cuts to it so that the text has 32 digits.
    Engine::Bytes digest(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &size);
    digest.resize(size);
    return Engine::ToUpper(Engine::ToHex(digest));
}

// None means missing only. An empty file gives empty bytes, and a file that exists but cannot be
// read throws.
std::optional<Engine::Bytes> FileUtils::getDataFromFile(const std::string& filePath) {
    if (!Exists(filePath)) {
        return std::nullopt;
    }
    return InputFile(filePath).ReadAll();
}

// None and empty bytes differ: none removes the file, empty bytes leave a file of length 0. Only
// the write is guarded, so a failure to delete or to make the folder throws.
bool FileUtils::SaveFile(const std::string& filePath, const std::optional<Engine::Bytes>& bytes) {
    if (!bytes) {
        Delete(filePath);
        return true;
    }
    const fs::path folder = PathOf(filePath).parent_path();
    // A bare file name has an empty parent, which means the current folder and must not be
    // created.
    if (!folder.empty() && !fs::is_directory(folder)) {
        fs::create_directories(folder);
    }
    try {
        WriteWhole(PathOf(filePath), *bytes);
        return true;
    } catch (const std::exception& exception) {
        Log::Error("【SaveFile】ERROR filePath:" + filePath + "  " + Cut(exception.what()));
        return false;
    }
}

// Unlike `SaveFile` it makes no folder, so a missing one ends as a logged failure.
void FileUtils::WriteAllBytes(const std::string& path, const Engine::Bytes& data) {
    try {
        WriteWhole(PathOf(path), data);
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil FsWriteByte:" + Engine::Describe(exception), true);
    }
}

// No byte-order mark is written, and a failed write throws `IoError` to the caller.
void FileUtils::FsWriteAllText(const std::string& path, const std::string& content) {
    WriteWhole(PathOf(path), Engine::AsBytes(content));
}

std::string FileUtils::FsReadAllText(const std::string& path) {
    const std::optional<Engine::Bytes> bytes = getDataFromFile(path);
    if (!bytes) {
        ThrowIo("Could not find the file", path);
    }
    // The view borrows from `bytes`, which must stay alive until the conversion has made its own
    // string.
    std::string_view text = Engine::AsText(*bytes);
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return CodingUtils::ConvertToUTF8(text);
}

// {"a", "b"} is stored as "a\nb\n", and an empty list as an empty file. `FsReadAllLine` gives the
// same elements back as long as none contains a line end or finishes with a carriage return.
void FileUtils::FsWriteAllLine(const std::string& path, const std::vector<std::string>& content) {
    std::string text;
    for (const std::string& line : content) {
        text += line + "\n";
    }
    FsWriteAllText(path, text);
}

std::vector<std::string> FileUtils::FsReadAllLine(const std::string& path) {
    std::istringstream lines(FsReadAllText(path));
    return ReadLines(lines);
}

// Reads the raw bytes: unlike `FsReadAllLine` it neither drops a byte-order mark nor repairs
// malformed UTF-8. A file that does not open gives a failed stream, hence no lines.
std::vector<std::string> FileUtils::readStringsFromFile(const std::string& path) {
    std::ifstream file(PathOf(path), std::ios::binary);
    return ReadLines(file);
}

std::optional<std::string> FileUtils::convertByteArrayToString(const std::optional<Engine::Bytes>& intput) {
    if (!intput) {
        return std::nullopt;
    }
    return CodingUtils::ConvertToUTF8(Engine::AsText(*intput));
}

// A failed open answers null, which the close methods ignore and the two create methods below log
// and pass on as null.
Engine::Ref<FileStream> FileUtils::FileOpen(const std::string& path, FileMode fileMode,
                                            FileAccess fileAccess) {
    try {
        return Engine::New<FileStream>(path, fileMode, fileAccess);
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil FileOpen:" + Engine::Describe(exception), true);
        return nullptr;
    }
}

void FileUtils::FileStreamClose(const Engine::Ref<FileStream>& fStream) {
    if (fStream) {
        fStream->Close();
    }
}

// Closes the stream under the writer too, as the writer shares it. A later `FileStreamClose` on
// that stream then does nothing.
void FileUtils::BinaryWriterClose(const Engine::Ref<BinaryWriter>& bw) {
    if (bw) {
        bw->Close();
    }
}

void FileUtils::BinaryReaderClose(const Engine::Ref<BinaryReader>& br) {
    if (br) {
        br->Close();
    }
}

Engine::Ref<BinaryWriter> FileUtils::CreateBinaryWriter(const Engine::Ref<FileStream>& fStream) {
    if (!fStream) {
        Diagnostic::Error("FileUtil CreateBinaryWriter fStream is null", true);
        return nullptr;
    }
    // The writer holds a reference to the caller's stream and goes on from its current position.
    return Engine::New<BinaryWriter>(fStream);
}

Engine::Ref<BinaryReader> FileUtils::CreateBinaryReader(const Engine::Ref<FileStream>& fStream) {
    if (!fStream) {
        Diagnostic::Error("FileUtil CreateBinaryReader fStream is null", true);
        return nullptr;
    }
    return Engine::New<BinaryReader>(fStream);
}

// The stored fields carry no names or types, so they must be read back in the order and with the
// types in which they were written.
void FileUtils::BwWrite(const Engine::Ref<BinaryWriter>& bw, int value) {
    try {
        bw->Write(value);
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil BwWriteInt32:" + Engine::Describe(exception), true);
    }
}

// The length counts UTF-8 bytes, not characters: "hi" is stored as the byte 2 and then its two
// letters.
void FileUtils::BwWrite(const Engine::Ref<BinaryWriter>& bw, const std::string& value) {
    try {
        bw->Write(value);
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil BwWriteString:" + Engine::Describe(exception), true);
    }
}

int FileUtils::BrReadInt32(const Engine::Ref<BinaryReader>& br) {
    try {
        return br->ReadInt32();
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil BrReadInt32:" + Engine::Describe(exception), true);
        // -1 may also be a stored number, in which case only the log tells it from a failure.
        return -1;
    }
}

// None marks a failure, while a stored empty text comes back as an empty string.
std::optional<std::string> FileUtils::BrReadString(const Engine::Ref<BinaryReader>& br) {
    try {
        return br->ReadString();
    } catch (const std::exception& exception) {
        Diagnostic::Error("FileUtil BrReadString:" + Engine::Describe(exception), true);
        return std::nullopt;
    }
}

// A file that holds just `null` gives an empty value, which the callbacks of the asynchronous
// loaders cannot tell from a failure.
Engine::Value FileUtils::GetJsonFromFile(const std::string& filePath) {
    const std::optional<Engine::Bytes> bytes = getDataFromFile(filePath);
    if (!bytes) {
        ThrowIo("Could not find the file", filePath);
    }
    std::string_view text = Engine::AsText(*bytes);
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return ValueOf(Engine::ParseJson(Engine::AsBytes(text)));
}

void FileUtils::LoadJsonFromFileAnsyn(const std::string& filePath, const JsonCallback& callback) {
    // Captures copies, since the caller's references may be gone by the time the thread runs.
    RunInBackground([filePath, callback] {
        Engine::Value value;
        const std::int64_t start = TimeHelper::Now();
        try {
            value = GetJsonFromFile(filePath);
            Log::ColorInfo("LoadJsonFromFileAnsyn :" + filePath +
                               " cost:" + std::to_string(TimeHelper::Now() - start),
                           LogColor::Fuchsia);
        } catch (const std::exception& exception) {
            Log::Error("LoadJsonFromFileAnsyn GetJsonFromFile: filePath:" + filePath + "  " +
                       Cut(Engine::Describe(exception)));
        }
        // Stands after the `catch`, so the callback is queued after a failure too, with the value
        // still empty.
        CallOnMainThread([callback, value] { callback(value); });
    });
}

void FileUtils::GetJsonFromWebRequest(const std::string& filePath, const JsonCallback& callback) {
    constexpr int Retries = 2;
    constexpr int TimeOut = 12;
    const auto parsed = [filePath, callback](std::string text) {
        Engine::Value value;
        try {
            value = ValueOf(Engine::ParseJson(Engine::AsBytes(text)));
        } catch (const std::exception& exception) {
            // The answer is not the script's fault, so it says where it came from; the callback is not
            // called.
            const std::string report =
                "GetJsonFromWebRequest: the answer from " + filePath + " is not JSON: " + exception.what();
            Log::Error(report);
            Engine::Console::LogError(report);
            return;
        }
        // Outside the `try`, so that an exception from the callback itself is not reported as bad
        // JSON.
        callback(value);
    };
    Fetch::QueuedText(
        filePath, parsed, Retries, [callback](std::string) { callback(Engine::Value()); }, TimeOut);
}

void FileUtils::loadJsonFromHttpOrCache(const std::optional<std::string>& url, const std::string& cachePath,
                                        const JsonCallback& callback, bool isZip) {
    // Without an address, `cachePath` is itself the file to read, with no hash added.
    if (!url) {
        LoadJsonFromFileAnsyn(cachePath, callback);
        return;
    }
    // The hash is written as a signed decimal, so a name may contain a minus sign: the bits
    // 0xFFFFFFFF add "-1". Changing the cast or the hash would leave copies already stored
    // unfound.
    const std::string filePath = cachePath + std::to_string(static_cast<std::int32_t>(TextHash(*url)));
    // A stored copy is used as it is, with no request to see whether the address has newer
    // content.
    if (Exists(filePath)) {
        LoadJsonFromFileAnsyn(filePath, callback);
    } else {
        loadJsonFromHttpAnsyn(*url, cachePath, filePath, callback, isZip);
    }
}

void FileUtils::loadJsonFromHttpAnsyn(const std::string& url, const std::string& cachePath,
                                      const std::optional<std::string>& savePath,
                                      const JsonCallback& callback, bool isZip) {
    constexpr int Retries = 2;
    constexpr int TimeOut = 12;
    const auto stored = [url, cachePath, savePath, callback, isZip](Engine::Bytes data) {
        // Unpacking, storing and parsing move to a worker of their own, away from whichever thread
        // delivers the download.
        RunInBackground([url, cachePath, savePath, callback, isZip, data] {
            Engine::Value value;
            try {
                const std::int64_t start = TimeHelper::ClientNowSeconds();
                if (isZip) {
                    const std::string folder = PathOf(savePath.value_or(cachePath)).parent_path().string();
                    CreateDirectory(folder);
                    // A failure part way through the archive is logged and not thrown, so an
                    // incomplete result first shows when the move or the read below misses its
                    // file.
                    ExtractZipFile(data, folder, "");
                    // The archive has to unpack a file to `cachePath`. `Move` refuses an existing
                    // destination, which `loadJsonFromHttpOrCache` rules out by coming here only
                    // when the copy is missing.
                    Move(cachePath, savePath.value_or(cachePath));
                } else if (savePath) {
                    SaveFile(*savePath, data);
                }
                const std::int64_t storedAt = TimeHelper::ClientNowSeconds();
                value = GetJsonFromFile(savePath.value_or(cachePath));
                Log::Info("loadJsonFromHttpAnsyn ExtractZip:" + std::to_string(storedAt - start) +
                          " loadJson:" + std::to_string(TimeHelper::ClientNowSeconds() - storedAt));
            } catch (const std::exception& exception) {
                Log::Error("loadJsonFromHttpAnsyn GetJsonFromFile: url:" + url + "  " +
                           Cut(exception.what()));
                // A copy that cannot be read would be served from the cache for good.
                Delete(savePath.value_or(cachePath));
            }
            CallOnMainThread([url, callback, value] {
                // The worker's `catch` cannot reach this task, which runs later on the main
                // thread, so the callback's exceptions are caught and reported here.
                try {
                    callback(value);
                } catch (const std::exception& exception) {
                    Engine::LuaException::Show(exception);
                    Log::Error("loadJsonFromHttpAnsyn callback: url:" + url + "  " + Cut(exception.what()));
                    // The report hook is optional and is tested before the call.
                    if (const auto& report = LuaFramework::LuaExceptionReport::LuaExceptionCallback) {
                        report(std::string("loadJsonFromHttpAnsyn: ") + exception.what());
                    }
                }
            });
        });
    };
    // There is nothing to store or parse after a failed request, so it skips the worker and queues
    // the empty value directly.
    const auto failed = [url, callback](std::string error) {
        Log::Info("RemoteAsset_notifyError content:" + error + " url:" + url);
        CallOnMainThread([callback] { callback(Engine::Value()); });
    };
    Fetch::QueuedBytes(url, stored, Retries, failed, TimeOut);
}

void FileUtils::ExtractZipFileInThread(const std::string& archiveFileName, const std::string& outFolder,
                                       const std::string& password, const ExtractCallback& callback) {
    RunInBackground([archiveFileName, outFolder, password, callback] {
        // Starts as failed, so an exception from opening the archive still reaches the callback as
        // -1.
        int result = -1;
        try {
            result = ZipExtraction::FromFile(archiveFileName, password).ExtractTo(outFolder) ? 0 : -1;
        } catch (const std::exception& exception) {
            Log::Error("[FileUtils] ExtractZipFile:" + std::string(exception.what()));
        }
        CallOnMainThread([callback, result] { callback(result); });
    });
}

// The result of `ExtractTo` is not passed on. A caller that needs to know whether everything was
// written can use `ExtractZipFileInThread`.
void FileUtils::ExtractZipFile(const std::string& archiveFileName, const std::string& outFolder,
                               const std::string& password) {
    ZipExtraction::FromFile(archiveFileName, password).ExtractTo(outFolder);
}

void FileUtils::ExtractZipFile(const Engine::Bytes& s, const std::string& outFolder,
                               const std::string& password) {
    ZipExtraction::FromMemory(s, password).ExtractTo(outFolder);
}

// Adds up sizes without unpacking anything, so it can be asked before an extraction.
std::int64_t FileUtils::GetExtractedZipSize(const std::string& filePath, const std::string& password) {
    return ZipExtraction::FromFile(filePath, password).ExtractedSize();
}

} // namespace ZqFrame
