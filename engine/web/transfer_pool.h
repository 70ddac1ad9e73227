#pragma once

#include "runtime/bytes.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Web {

using Headers = std::vector<std::pair<std::string, std::string>>;

/// What one HTTP exchange sends.
struct TransferSpec {
    std::string method = "GET";
    std::string url;
    Headers headers;
    Bytes body;
    bool hasBody = false;
    /// Whole seconds for the whole exchange; 0 waits for ever.
    int timeoutSeconds = 0;
    int redirectLimit = 32;
    /// Empty sends no "Accept-Encoding" and decodes nothing.
    std::string acceptEncoding;
    /// A body that grows past this fails the exchange; 0 allows any size.
    std::size_t maxBodyBytes = 0;
    /// Keeps the cookies that responses set and sends them with the later exchanges that use them too.
    bool usesCookies = false;
};

/// How it ended.
struct TransferOutcome {
    enum class Kind { Finished, TimedOut, CannotConnect, Aborted, Failed };

    Kind kind = Kind::Failed;
    /// Of the last response; 0 when none arrived.
    long code = 0;
    /// The status line as the server sent it ("HTTP/1.1 404 Not Found"), without the line break.
    std::string statusLine;
    Headers headers;
    Bytes body;
    /// Empty for a finished exchange.
    std::string error;
    /// Whether a connection to the server was made.
    bool connected = false;
};

/// Runs HTTP exchanges on one libcurl multi handle, a little in every frame, so that no frame waits for the
/// network. Certificates are checked, and redirects are followed to http and https only. Main thread only.
class TransferPool {
public:
    /// A `maxConnectionsPerHost` of 0 sets no limit.
    explicit TransferPool(int maxConnectionsPerHost = 0);
    TransferPool(const TransferPool&) = delete;
    TransferPool& operator=(const TransferPool&) = delete;
    ~TransferPool();

    /// The callback runs on the main thread in a later frame, unless the exchange is cancelled first.
    /// Answers an id for `Cancel`.
    std::uint64_t Start(TransferSpec spec, std::function<void(TransferOutcome)> done);

    /// Ends an exchange without its callback. An unknown id is ignored.
    void Cancel(std::uint64_t id);

    void SetMaxConnectionsPerHost(int count);
    /// Forgets every cookie.
    void ClearCookies();

    /// A file of trusted certificates in place of the system's; empty returns to the system's.
    static void SetTrustedCertificates(std::string file);
    /// Empty while the system's are used.
    static const std::string& TrustedCertificatesFile();

    /// What the source file keeps of the pool.
    struct State;

private:
    void Poll();

    std::unique_ptr<State> _state;
};

} // namespace Engine::Web
