#include "net/net_test.h"

#include "core/log/diagnostic.h"
#include "net/http/http_proxy_config.h"
#include "web/web_request.h"

namespace Testing {

NetTest::NetTest() {
    WriteFile(nginx.Root() / "hello.txt", "hello from nginx");
    Engine::WebRequest::SetTrustedCertificates(nginx.Certificate().string());
}

NetTest::~NetTest() {
    Engine::WebRequest::SetTrustedCertificates({});
    ZqFrame::HttpProxyConfig::ProxyServerList.clear();
    ZqFrame::HttpProxyConfig::ProxyPathList.clear();
    ZqFrame::HttpPostProxyConfig::ProxyServerList.clear();
    ZqFrame::HttpPostProxyConfig::ProxyPathList.clear();
}

std::string NetTest::FrameworkLog() const {
    ZqFrame::Diagnostic::CloseLogFile();
    std::string text;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch / "data")) {
        if (entry.is_regular_file() && entry.path().parent_path().parent_path().filename() == "log") {
            text += ReadFile(entry.path());
        }
    }
    return text;
}

} // namespace Testing
