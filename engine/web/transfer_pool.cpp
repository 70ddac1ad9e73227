/*
 * Drives many HTTP exchanges from the frame loop without blocking. Start configures a libcurl
 * handle around a Running record and adds it to the multi handle; Poll, called at the beginning of
 * a frame, lets libcurl move data, during which WriteBody and ReadHeader fill the record's
 * outcome. When an exchange ends, Judge classifies it, Remove frees it, and only then does its
 * callback run. The cookie share belongs to one pool, while the trusted certificate file is common
 * to all pools.
 */
#include "web/transfer_pool.h"

#include "runtime/console.h"
#include "runtime/format.h"
#include "runtime/lifetime.h"
#include "runtime/main_thread.h"
#include "runtime/text.h"
#include "scene/frame_loop.h"
#include "web/curl_library.h"

#include <algorithm>
#include <map>

namespace Engine::Web {
namespace {

constexpr const char* WebProtocols = "http,https";

// Read by Configure, so a change affects exchanges started later, not those under way.
std::string& TrustedCertificates() {
    return Immortal<std::string>();
}

// CannotConnect covers failures before a server was reached. Others, such as a rejected
// certificate or a body refused by WriteBody, fall to Failed.
TransferOutcome::Kind KindOf(CURLcode code) {
    switch (code) {
    case CURLE_OK:
        return TransferOutcome::Kind::Finished;
    case CURLE_OPERATION_TIMEDOUT:
        return TransferOutcome::Kind::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return TransferOutcome::Kind::CannotConnect;
    default:
        return TransferOutcome::Kind::Failed;
    }
}

} // namespace

struct TransferPool::State {
    // libcurl keeps raw pointers into this record (error text, body, callback context), so it is
    // held by unique_ptr and must not move or die before its handle.
    struct Running {
        CURL* easy = nullptr;
        curl_slist* headers = nullptr;
        TransferSpec spec;
        TransferOutcome outcome;
        std::function<void(TransferOutcome)> done;
        // Set by WriteBody so that Judge can tell a body over the limit from other write errors.
        bool isTooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    // Increased before use, so the first id is 1 and callers can keep 0 for "no exchange".
    std::uint64_t lastId = 0;
    std::map<std::uint64_t, std::unique_ptr<Running>> running;

    // The order matters: the handle leaves the multi handle before its cleanup, and the header
    // list and record go last because the handle points to them. The id is taken by value, since
    // Poll passes the key of the very entry erased here.
    void Remove(std::uint64_t id) {
        const auto found = running.find(id);
        if (found == running.end()) {
            return;
        }
        Curl().multi_remove_handle(multi, found->second->easy);
        Curl().easy_cleanup(found->second->easy);
        Curl().slist_free_all(found->second->headers);
        running.erase(found);
    }
};

namespace {

using Running = TransferPool::State::Running;

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto& running = *static_cast<Running*>(context);
    const std::size_t length = size * count;
    Bytes& body = running.outcome.body;
    // With a limit of 10 and 8 bytes held, 2 more fit, while 3 would make 11 and are refused.
    // Returning less than was offered makes libcurl end the transfer with an error; the bytes
    // already held stay in the outcome.
    if (running.spec.maxBodyBytes > 0 && body.size() + length > running.spec.maxBodyBytes) {
        running.isTooLarge = true;
        return 0;
    }
    body.insert(body.end(), data, data + length);
    return length;
}

// libcurl hands over one header line per call, without a terminating null. The blank line that
// ends the headers has no colon and is skipped.
std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto& outcome = static_cast<Running*>(context)->outcome;
    const std::size_t length = size * count;
    const std::string_view line = Trim(std::string_view(data, length));
    if (line.starts_with("HTTP/")) {
        // Each response of a redirect chain starts afresh.
        outcome.statusLine = line;
        outcome.headers.clear();
        return length;
    }
    // Only the first colon separates, so a value may contain more of them.
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        outcome.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return length;
}

// Must be given the record at its final address, as several options store pointers into it.
void Configure(CURL* easy, Running& running, CURLSH* share) {
    const CurlLibrary& curl = Curl();
    const TransferSpec& spec = running.spec;
    curl.easy_setopt(easy, CURLOPT_URL, spec.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PRIVATE, &running);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, running.errorText);
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, WebProtocols);
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, WebProtocols);
    // A limit of 0 or less turns redirects off altogether; a negative count passed on alone would
    // mean no limit to libcurl.
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, spec.redirectLimit > 0 ? 1L : 0L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(spec.redirectLimit));
    // The first option checks the certificate chain, the second that the certificate names the
    // host; both are needed to know the server.
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!TrustedCertificates().empty()) {
        curl.easy_setopt(easy, CURLOPT_CAINFO, TrustedCertificates().c_str());
    }
    curl.easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(std::max(spec.timeoutSeconds, 0)));
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &running);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &running);
    // libcurl decodes the body once this is set, so WriteBody then measures the limit in decoded
    // bytes.
    if (!spec.acceptEncoding.empty()) {
        curl.easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, spec.acceptEncoding.c_str());
    }
    // Exchanges without this flag stay off the share, so they neither send nor change its cookies.
    if (spec.usesCookies) {
        curl.easy_setopt(easy, CURLOPT_SHARE, share);
        curl.easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    }

    if (spec.method == "GET") {
        curl.easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (spec.method == "HEAD") {
        // HEAD as a mere custom method name would leave libcurl waiting for a body that does not
        // come.
        curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (spec.method != "POST") {
        // POST has no branch of its own because the body options below select it.
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, spec.method.c_str());
    }
    if (spec.hasBody || spec.method == "POST") {
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(spec.body.data()));
        // The explicit size lets a body contain zero bytes and lets an empty POST send a length of
        // 0.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
        // Servers that never answer "100 Continue" would cost a second.
        running.headers = curl.slist_append(running.headers, "Expect:");
    }
    for (const auto& [name, value] : spec.headers) {
        running.headers = curl.slist_append(running.headers, (name + ": " + value).c_str());
    }
    // The list is not copied; the record owns it until Remove.
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, running.headers);
}

bool AsksForRange(const TransferSpec& spec) {
    return std::ranges::any_of(spec.headers,
                               [](const auto& header) { return EqualsIgnoringCase(header.first, "Range"); });
}

// Has to run before Remove, because it queries the handle, and before the outcome is moved out to
// the callback.
void Judge(Running& running, CURLcode code) {
    const CurlLibrary& curl = Curl();
    TransferOutcome& outcome = running.outcome;
    curl.easy_getinfo(running.easy, CURLINFO_RESPONSE_CODE, &outcome.code);
    // A reused connection reports no connect time, so a request that went out counts as connected too.
    curl_off_t connectTime = 0;
    curl.easy_getinfo(running.easy, CURLINFO_CONNECT_TIME_T, &connectTime);
    long requestBytes = 0;
    curl.easy_getinfo(running.easy, CURLINFO_REQUEST_SIZE, &requestBytes);
    outcome.connected = connectTime > 0 || requestBytes > 0;
    outcome.kind = KindOf(code);
    // Without this test a fragment would pass for the whole file. The code stays 206, so
    // HttpClientRequest does not retry it.
    if (code == CURLE_OK && outcome.code == 206 && !AsksForRange(running.spec)) {
        outcome.kind = TransferOutcome::Kind::Failed;
        outcome.error = "The server sent part of a file to a request for all of it";
        return;
    }
    if (code == CURLE_OK) {
        return;
    }
    // Tested first because libcurl itself would report only a failed write.
    if (running.isTooLarge) {
        outcome.error = Format("The response is larger than {0} bytes", running.spec.maxBodyBytes);
    } else {
        outcome.error = running.errorText[0] != 0 ? running.errorText : curl.easy_strerror(code);
    }
}

} // namespace

TransferPool::TransferPool(int maxConnectionsPerHost) : _state(std::make_unique<State>()) {
    const CurlLibrary& curl = Curl();
    _state->multi = curl.multi_init();
    _state->share = curl.share_init();
    // Only cookies are shared. No lock functions are set, which is sound only while one thread
    // uses the share.
    curl.share_setopt(_state->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE);
    SetMaxConnectionsPerHost(maxConnectionsPerHost);
    FrameLoop::On(FramePhase::Begin) += [this] { Poll(); };
}

TransferPool::~TransferPool() {
    // Exchanges still running are dropped without their callbacks. Their handles must go first,
    // since libcurl refuses to free a share that is in use.
    while (!_state->running.empty()) {
        _state->Remove(_state->running.begin()->first);
    }
    Curl().multi_cleanup(_state->multi);
    Curl().share_cleanup(_state->share);
}

// Only queues the exchange: data moves in the next Poll, so the callback cannot run before this
// returns.
std::uint64_t TransferPool::Start(TransferSpec spec, std::function<void(TransferOutcome)> done) {
    auto running = std::make_unique<Running>();
    running->spec = std::move(spec);
    running->done = std::move(done);
    running->easy = Curl().easy_init();
    Configure(running->easy, *running, _state->share);
    Curl().multi_add_handle(_state->multi, running->easy);

    const std::uint64_t id = ++_state->lastId;
    _state->running.emplace(id, std::move(running));
    return id;
}

void TransferPool::Cancel(std::uint64_t id) {
    _state->Remove(id);
}

void TransferPool::SetMaxConnectionsPerHost(int count) {
    Curl().multi_setopt(_state->multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(std::max(count, 0)));
}

void TransferPool::ClearCookies() {
    const CurlLibrary& curl = Curl();
    // Shared cookies can be reached only through an easy handle, so a temporary one joins the
    // share and erases them.
    CURL* easy = curl.easy_init();
    curl.easy_setopt(easy, CURLOPT_SHARE, _state->share);
    curl.easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    curl.easy_cleanup(easy);
}

void TransferPool::SetTrustedCertificates(std::string file) {
    TrustedCertificates() = std::move(file);
}

const std::string& TransferPool::TrustedCertificatesFile() {
    return TrustedCertificates();
}

void TransferPool::Poll() {
    const CurlLibrary& curl = Curl();
    if (_state->running.empty()) {
        return;
    }
    int stillRunning = 0;
    // Does what can be done at once and returns without waiting for the network.
    curl.multi_perform(_state->multi, &stillRunning);

    std::vector<std::pair<std::function<void(TransferOutcome)>, TransferOutcome>> finished;
    int queued = 0;
    while (CURLMsg* message = curl.multi_info_read(_state->multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        Running* running = nullptr;
        // Yields the record that Configure attached to the handle.
        curl.easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &running);
        Judge(*running, message->data.result);
        finished.emplace_back(std::move(running->done), std::move(running->outcome));
        for (const auto& [id, entry] : _state->running) {
            if (entry.get() == running) {
                _state->Remove(id);
                // Remove has erased the entry the loop stands on, so going on would use an invalid
                // iterator. The message is invalid by now as well, hence its result is read
                // earlier.
                break;
            }
        }
    }
    // Callbacks may start or cancel exchanges, so they run once the pool is settled.
    for (auto& [done, outcome] : finished) {
        Guarded([&] { done(std::move(outcome)); });
    }
}

} // namespace Engine::Web
