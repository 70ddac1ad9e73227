#include "net/http/http_proxy_config.h"
#include "script_interop/script_test.h"

namespace Testing {
namespace {

using ProxyTableScripts = ScriptTest;

TEST_F(ProxyTableScripts, ScriptsFillBothTablesAndEachRewritesItsOwnWay) {
    lua->DoString(R"lua(
        local get, post = ZqFrame.HttpProxyConfig, ZqFrame.HttpPostProxyConfig
        get.ProxyPathList = { "/api/" }
        get.ProxyServerList = { "one.net", "two.net:81" }
        post.ProxyServerList = { "https://back.net" }
        local url = "https://main.net/api/roll"
        Seen = table.concat({
            tostring(get.isProxyable(url)),
            tostring(post.isProxyable(url)),
            get.GetProxyUrl(url, 3),
            get.GetHightPriorityUrl(url),
            post.GetProxyUrl(url, 0),
            get.GetDomain(url),
            post.GetDomain(url),
        }, " ")
    )lua");
    EXPECT_EQ(Evaluate("Seen").AsString(),
              "true false https://two.net:81/api/roll https://one.net/api/roll https://back.net/api/roll "
              "main.net https://main.net");
    EXPECT_EQ(ZqFrame::HttpProxyConfig::ProxyServerList.size(), 2u) << "the scripts' lists are the host's";
}

} // namespace
} // namespace Testing
