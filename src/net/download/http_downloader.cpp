#include "net/download/http_downloader.h"

#include "core/log/diagnostic.h"
#include "core/system/zq_application.h"
#include "core/utils/files/file_stream.h"
#include "net/http/http_proxy_config.h"
#include "runtime/console.h"
#include "runtime/errors.h"
#include "web/http_status.h"

#include <strings.h>

#include <charconv>

namespace ZqFrame {
namespace {

constexpr int BufferSize = 131'072;
constexpr std::chrono::milliseconds Timeout{8000};
constexpr std::size_t MessageCut = 200;
constexpr const char* LoginPageMessage =
    "The network is abnormal. There may be a page that requires your login "
    "authentication. It is recommended that you open the browser to check the status.";

std::string Cut(const std::string& text) {
    return text.substr(0, MessageCut);
}

void Info(const std::string& message) {
    Diagnostic::Log(message, true);
}

std::string ThreadTag() {
    return "[ThreadID:" + std::to_string(ZqApplication::CurrentThreadId()) + "]";
}

bool IsCookieHeader(const std::string& name) {
    return strcasecmp(name.c_str(), "Set-Cookie") == 0 || strcasecmp(name.c_str(), "Cookie") == 0;
}

/// The response's headers for the log, with cookie values masked: they may hold a session.
std::string HeaderLines(const Engine::HttpBodyStream& response) {
    std::string lines;
    int index = 0;
    for (const auto& [name, value] : response.Headers()) {
        lines += "<Header " + std::to_string(index++) + ">: " + name + "\t=\t" +
                 (IsCookieHeader(name) ? "***" : value) + "\r\n";
    }
    return lines;
}

bool IsWebScheme(const std::string& url) {
    return strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
}

/// A location relative to the host of the URL that it answers.
std::string Resolved(const std::string& location, const std::string& url) {
    if (!location.starts_with("/") || location.starts_with("//")) {
        return location;
    }
    const auto hostStart = url.find("://");
    const auto pathStart = hostStart == std::string::npos ? std::string::npos : url.find('/', hostStart + 3);
    return url.substr(0, pathStart) + location;
}

std::string ErrorMessageFor(int status) {
    if (status >= 400 && status <= 417) {
        return "Network request exception, please try again!";
    }
    if (status >= 500 && status <= 505) {
        return "Server error, please try again!";
    }
    return "Network exception, please try again!";
}

/// The first byte of a "bytes A-B/T" content range, or -1.
std::int64_t RangeStartOf(const std::string& range) {
    const auto digits = range.find_first_of("0123456789");
    std::int64_t start = -1;
    if (digits == std::string::npos ||
        std::from_chars(range.data() + digits, range.data() + range.size(), start).ec != std::errc()) {
        return -1;
    }
    return start;
}

} // namespace

std::unique_ptr<Engine::HttpBodyStream>
HttpDownloader::Connect(const std::string& url, std::int64_t startRange, std::int64_t endRange) {
    Engine::HttpBodyStream::Options options;
    options.url = url;
    options.rangeStart = startRange;
    options.rangeEnd = endRange;
    options.responseTimeout = Timeout;
    options.readTimeout = Timeout;
    options.keepAlive = false;
    auto response = std::make_unique<Engine::HttpBodyStream>(std::move(options));
    if (!response->Open()) {
        Diagnostic::Warn("GetResponse Exception:" + Cut(response->Error()), true);
        return nullptr;
    }
    return response;
}

std::unique_ptr<Engine::HttpBodyStream>
HttpDownloader::getNetStream(std::string url, std::int64_t startRange, std::int64_t endRange,
                             ExceptionListener* listener, int retryTimes, int proxyIndex, int redirects) {
    Info("[HttpDownloader]getNetStream1:" + url + " proxyIndex:" + std::to_string(proxyIndex));
    if (HttpProxyConfig::isProxyable(url)) {
        url = HttpProxyConfig::GetProxyUrl(url, proxyIndex);
    }
    std::unique_ptr<Engine::HttpBodyStream> response = Connect(url, startRange, endRange);
    if (!response) {
        return nullptr;
    }
    const int status = response->StatusCode();
    std::string message;
    if (status >= 200 && status <= 206) {
        if (response->Header("Content-Type").find("text") == std::string::npos) {
            return response;
        }
        Diagnostic::Warn("The network is abnormal. The authentication page may appear.\r\n" +
                             HeaderLines(*response),
                         true);
        Diagnostic::Warn("HttpDownloader url=" + url + " answered a page of Content-Type " +
                             response->Header("Content-Type") + " where a file was asked for",
                         true);
        response->Close();
        if (listener) {
            listener->notifyWebAuth(LoginPageMessage);
        }
        return nullptr;
    }
    if (status >= 300 && status <= 307) {
        const std::string location = Resolved(response->Header("Location"), url);
        Info("HttpDownloader url=" + url + " response=" + Engine::HttpStatusName(status) +
             " Redirec_tUrL=" + location);
        response->Close();
        if (redirects < MaxRedirects && IsWebScheme(location)) {
            return getNetStream(location, startRange, endRange, listener, retryTimes, proxyIndex,
                                redirects + 1);
        }
        Diagnostic::Error(
            "HttpDownloader redirect refused after " + std::to_string(redirects) + " to:" + location, true);
        message = ErrorMessageFor(status);
    } else {
        Info("HttpDownloader url=" + url + " response=" + Engine::HttpStatusName(status));
        response->Close();
        if (retryTimes > 0) {
            return getNetStream(url, startRange, endRange, listener, retryTimes - 1, proxyIndex + 1,
                                redirects);
        }
        message = ErrorMessageFor(status);
    }
    Diagnostic::Error("HttpDownloader url=" + url + " failed with " + Engine::HttpStatusName(status) + " (" +
                          std::to_string(status) + "): " + message,
                      true);
    if (listener) {
        listener->notifyDownloadError(0, 0, message);
    }
    return nullptr;
}

void HttpDownloader::SkipToRangeStart(Engine::HttpBodyStream& netStream, std::int64_t start) {
    if (netStream.StatusCode() == 206) {
        const std::int64_t sent = RangeStartOf(netStream.Header("Content-Range"));
        if (sent != start) {
            throw Engine::IoError("The server sent a range from " + std::to_string(sent) + " for one from " +
                                  std::to_string(start));
        }
        return;
    }
    // The whole file came: its bytes before the fragment's are not the fragment's.
    std::vector<std::uint8_t> skipped(BufferSize);
    for (std::int64_t left = start; left > 0;) {
        const int read =
            netStream.Read(skipped.data(), static_cast<int>(std::min<std::int64_t>(left, BufferSize)));
        if (read == 0) {
            throw Engine::IoError("The file ended before the fragment's first byte.");
        }
        left -= read;
    }
}

bool HttpDownloader::startDownloadFile(const std::string& fileURL, const std::string& savePath,
                                       const Engine::Ref<DownFlagment>& flagment,
                                       const Engine::Ref<FlagmentManager>& flagmentManager,
                                       ExceptionListener* listener) {
    const std::string index = std::to_string(flagment->mFlagmentIndex());
    Info(ThreadTag() + " [Flagment]Index:" + index + " URL:" + fileURL);
    std::optional<FileStream> file;
    try {
        file.emplace(savePath, FileMode::OpenOrCreate, FileAccess::Write);
    } catch (const std::exception& e) {
        Diagnostic::Error("getFileStream at OpenWrite:   path:" + savePath + Cut(e.what()), true);
        Diagnostic::Error("[Flagment]Index:" + index + " 打开本地文件异常", true);
        return false;
    }
    std::unique_ptr<Engine::HttpBodyStream> netStream;
    try {
        const std::int64_t start =
            static_cast<std::int64_t>(flagment->mStartRange()) + flagment->getDownloadCount();
        if (start > 0) {
            file->SetPosition(start);
        }
        netStream = getNetStream(fileURL, start, flagment->mEndRange(), listener, DefaultRetryTimes, 0, 0);
        if (!netStream) {
            Info(ThreadTag() + " [Flagment]Index:" + index + " 打开网络连接异常");
            file->Close();
            return false;
        }
        SkipToRangeStart(*netStream, start);
        std::vector<std::uint8_t> buffer(BufferSize);
        while (!flagmentManager->Exit()) {
            const int left = flagment->mFlagmentSizeTotal() - flagment->getDownloadCount();
            if (left < 0) {
                Diagnostic::ReportError("flagment_size", "");
                break;
            }
            if (left == 0) {
                break;
            }
            const int read = readFully(*netStream, buffer.data(), 0, std::min(left, BufferSize));
            if (flagmentManager->Exit()) {
                break;
            }
            if (read <= 0) {
                const std::string text = ThreadTag() + "[startDownloadFile] readSize is " +
                                         std::to_string(read) + ", but DownloadedCount is not full!";
                Diagnostic::Error(text, true);
                throw Engine::IoError(text);
            }
            file->Write(Engine::ByteView(buffer.data(), static_cast<std::size_t>(read)));
            file->Flush();
            flagment->addDownloadCount(read);
        }
        Info(ThreadTag() + " [Flagment]Index:" + index + " 分片下载结束");
        file->Close();
        return true;
    } catch (const std::exception& e) {
        Diagnostic::Error(ThreadTag() + " [Flagment]Index:" + index +
                              " [ERROR]HttpDownloader url=" + fileURL + " Exception:" + Cut(e.what()),
                          true);
        Engine::Guarded([&file] { file->Close(); });
        return false;
    }
}

std::int64_t HttpDownloader::getTotalSizeInNetStream(const std::string& fileURL,
                                                     ExceptionListener* listener) {
    std::unique_ptr<Engine::HttpBodyStream> netStream =
        getNetStream(fileURL, 0, -1, listener, DefaultRetryTimes, 0, 0);
    if (!netStream) {
        return 0;
    }
    const std::int64_t length = netStream->ContentLength();
    const std::int64_t rangeSize = getTotalSizeInRange(netStream->Header("Content-Range"));
    Info("ContentLength:" + std::to_string(length) + " RangeSize:" + std::to_string(rangeSize));
    netStream->Close();
    return rangeSize > 0 ? rangeSize : length;
}

int HttpDownloader::readFully(Engine::HttpBodyStream& netStream, std::uint8_t* b, int off, int len) {
    int total = 0;
    while (len > 0) {
        int read = 0;
        try {
            read = netStream.Read(b + off, len);
        } catch (const Engine::IoError&) {
            if (total == 0) {
                throw;
            }
            // What arrived before a cut is the fragment's: it is written, and the next read fails at once.
            break;
        }
        if (read <= 0) {
            break;
        }
        off += read;
        len -= read;
        total += read;
    }
    return total;
}

std::int64_t HttpDownloader::getTotalSizeInRange(const std::string& rangeStr) {
    const auto slash = rangeStr.rfind('/');
    if (rangeStr.empty() || slash == std::string::npos || slash == 0) {
        return -1;
    }
    const std::string size = rangeStr.substr(slash + 1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), value);
    if (error != std::errc() || end != size.data() + size.size() || value > INT32_MAX) {
        Diagnostic::Error("[ERROR]getTotalSizeInRange:" + rangeStr + " at:" + Cut("not a 32-bit size"), true);
        return -1;
    }
    return value;
}

} // namespace ZqFrame
