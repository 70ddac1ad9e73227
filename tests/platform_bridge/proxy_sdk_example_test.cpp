#include "platform_bridge/core/proxy_sdk.h"
#include "platform_bridge/sample/payload_json.h"
#include "platform_bridge/sample/payload_records.h"
#include "platform_bridge/sample/proxy_sdk_example.h"
#include "support/java_test.h"

namespace Testing {
namespace {

using namespace Engine;
using kp::ProxySDK;
using proxy::ProxySDKExample;
using testing::AnyOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The sample on the desktop, where no phone app is installed. What it sends shows in
/// the bridge's log, one "actionName:" line an action.
class ProxySDKExampleTest : public JavaTest {
protected:
    /// The bridge's lines since the last look, without the "ProxySDK:" in front.
    std::vector<std::string> Lines() {
        RunFrames(1);
        std::vector<std::string> lines;
        for (std::size_t i = _seen; i < messages.size(); ++i) {
            if (messages[i].starts_with("ProxySDK:")) {
                lines.push_back(messages[i].substr(std::string_view("ProxySDK:").size()));
            }
        }
        _seen = messages.size();
        return lines;
    }

    void Raise(const std::string& event, const std::string& payload) {
        ProxySDK::getInstance()->DispatchEvent(event, payload);
        ProxySDK::getInstance()->Update();
    }

    Ref<ProxySDKExample> sample = New<ProxySDKExample>();

private:
    std::size_t _seen = 0;
};

TEST_F(ProxySDKExampleTest, RecordsAreWrittenMemberByMemberInDeclarationOrder) {
    EXPECT_EQ(proxy::ToJson(proxy::FacebookShare{"", "\xE6\x81\xAD", "https://a.b"}),
              R"({"title":"","desc":"恭","link":"https://a.b"})");
    proxy::AI_Help_Data support;
    support.UserId = "7";
    support.faqId = 1;
    EXPECT_EQ(proxy::ToJson(support),
              R"({"UserId":"7","UserName":null,"vipPoint":0,"coins":0,"diamonds":0,)"
              R"("shield":0,"star":0,"spins":0,"level":0,"loginType":null,"UserTags":null,)"
              R"("PurchaseError":null,"welcomeMsg":null,"storyId":null,"faqId":1,"isHuman":0})");
    proxy::Properties properties;
    properties.total_pay = 1.5;
    properties.activity_list = {3, 4};
    properties.is_debug = true;
    const std::string json = proxy::ToJson(properties);
    EXPECT_THAT(json,
                HasSubstr(R"("continuity_login_days":0,"total_pay":1.5,"activity_list":[3,4],"pack_list":[],)"
                          R"("is_debug":true,"current_level":0)"));
    EXPECT_THAT(json, HasSubstr(R"("activity_collect_remining_time":0,"activity_rank_id":0)"));
    EXPECT_TRUE(json.starts_with(R"({"total_obtain_spin":0,)"));
    EXPECT_TRUE(json.ends_with(R"("activity_rank_symbol":0})"));
}

TEST_F(ProxySDKExampleTest, SharingThroughAMissingAppSendsNothingAndTheSystemShareAlwaysSends) {
    sample->messagerShare();
    sample->systemShareTypeFB();
    EXPECT_THAT(Lines(), ElementsAre("请安装Messager客户端，在使用分享", "请安装facebook客户端，在使用分享"));
    sample->systemShare();
    const std::string share = R"({"title":"","desc":"恭喜你赢得大奖","link":"https://example.com/pelindra"})";
    EXPECT_THAT(Lines(),
                ElementsAre("facebook Share:" + share, "actionName:SYSTEM_SHARE,str:,json:" + share));
}

TEST_F(ProxySDKExampleTest, ListenersWriteWhatTheyHeardAndNothingForAnUnknownState) {
    sample->facebookShare();
    sample->netStateChange();
    // The desktop answers the share itself, on a thread of its own.
    std::vector<std::string> answered;
    ASSERT_TRUE(RunUntil([&] {
        ProxySDK::getInstance()->Update();
        const std::vector<std::string> lines = Lines();
        answered.insert(answered.end(), lines.begin(), lines.end());
        return std::ranges::find(answered, "failed") != answered.end();
    }));
    Raise("FACEBOOK_SHARE", "");
    EXPECT_THAT(Lines(), ElementsAre(""));
    Raise("FACEBOOK_SHARE", "canceled");
    EXPECT_THAT(Lines(), ElementsAre("canceled", "取消了分享"));
    Raise("NATIVE_NET_STATE_CHANGE", "NATIVE_NET_WIFI_CONNECT");
    EXPECT_THAT(Lines(), ElementsAre("WIFI网络已连接"));
    Raise("NATIVE_NET_STATE_CHANGE", "SOMETHING_ELSE");
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST_F(ProxySDKExampleTest, ASignInAnswerIsLoggedWithItsSecretsMaskedAndTheRestReadable) {
    sample->facebookLogin();
    sample->appleLogin();
    Lines();
    const std::string refusal = R"({"code":-1,"msg":"not available on this desktop"})";
    Raise("FACEBOOK_LOGIN", refusal);
    EXPECT_THAT(Lines(), Contains("=========> facebook:" + refusal));
    Raise("FACEBOOK_LOGIN",
          R"({"userId":"42","accessToken":"EAAB0123456789wxyz","profile":{"id_token":"abc","name":"Ann"}})");
    const auto facebook = Lines();
    EXPECT_THAT(facebook, Contains(R"(=========> facebook:{"userId":"42","accessToken":"**************wxyz",)"
                                   R"("profile":{"id_token":"***","name":"Ann"}})"));
    Raise("APPLE_LOGIN", R"([{"authorizationCode":"c0de","user":"7"}])");
    const auto apple = Lines();
    EXPECT_THAT(apple, Contains(R"(appleLoginClick:[{"authorizationCode":"****","user":"7"}])"));
    // A bare text may be the token itself.
    Raise("APPLE_LOGIN", "eyJhbGciOiJSUzI1NiJ9.payload");
    const auto bare = Lines();
    EXPECT_THAT(bare, Contains("appleLoginClick:" + std::string(24, '*') + "load"));
    // Below the depth that the mask reads, and so deep that writing it again would run out of stack.
    for (const int depth : {70, 200'000}) {
        const std::string payload =
            std::string(depth, '[') + R"({"token":"deep-secret-value"})" + std::string(depth, ']');
        Raise("APPLE_LOGIN", payload);
        EXPECT_THAT(Lines(), Contains("appleLoginClick:" + std::string(payload.size() - 4, '*') + "]]]]"))
            << depth;
    }
    for (const auto& lines : {facebook, apple, bare}) {
        EXPECT_THAT(lines, Each(Not(AnyOf(HasSubstr("0123456789"), HasSubstr("c0de"), HasSubstr("eyJ")))));
    }
}

TEST_F(ProxySDKExampleTest, AskingForAnAdListensOnceToEachOfTheSevenAdEventsAndSendsARequest) {
    const auto before = ProxySDK::getInstance()->events().size();
    sample->tradplusCreateAndLoadAd();
    sample->tradplusCreateAndLoadAd();
    const auto events = ProxySDK::getInstance()->events();
    EXPECT_EQ(events.size(), before + 7);
    for (const char* event :
         {"TRADPLUS_LOAD_AD_SUCC", "TRADPLUS_LOAD_AD_FAIL", "TRADPLUS_CLOSE_AD", "TRADPLUS_SHOWAD",
          "TRADPLUS_CLICK_AD", "TRADPLUS_AD_REWARD", "TRADPLUS_AD_ECPM"}) {
        ASSERT_TRUE(events.contains(event)) << event;
        EXPECT_EQ(events.find(event)->second.size(), 1u) << event;
    }
    std::vector<std::string> requests;
    for (const std::string& line : Lines()) {
        if (line.starts_with("actionName:TRADPLUS_CREATE_AND_LOAD_AD")) {
            requests.push_back(line);
        }
    }
    EXPECT_THAT(requests, ElementsAre(HasSubstr(R"("adUnitId":"0123456789ABCDEF0123456789ABCDEF")"),
                                      HasSubstr(R"("channel":"iOS")")));
}

TEST_F(ProxySDKExampleTest, TheTimeIsCalibratedInMillisecondsAndEveryAppEventKindIsTracked) {
    sample->shushuCalibrateTime();
    const auto calibration = Lines();
    ASSERT_EQ(calibration.size(), 2u);
    const std::string time = calibration[0].substr(std::string_view("calibrateTime = ").size());
    EXPECT_EQ(time.size(), 13u);
    EXPECT_EQ(calibration[1], "actionName:TA_CALIBRATE_TIME,str:" + time + ",json:");
    const auto seconds = std::stoll(ProxySDKExample::GetTimeStamps()) / 1000;
    EXPECT_NEAR(static_cast<double>(std::stoll(time) / 1000), static_cast<double>(seconds), 2.0);

    sample->facebookTrack();
    const auto tracks = Lines();
    ASSERT_EQ(tracks.size(), 16u);
    EXPECT_EQ(tracks[0], R"(actionName:FACEBOOK_TRACK,str:logAchieveLevelEvent,json:{"level":"1"})");
    EXPECT_EQ(tracks[3],
              R"(actionName:FACEBOOK_TRACK,str:logInitiateCheckoutEvent,json:{"contentData":"",)"
              R"("contentId":"","contentType":"","numItems":0,"paymentInfoAvailable":0,"currency":"",)"
              R"("totalPrice":"1.0"})");
    EXPECT_EQ(tracks[15],
              R"(actionName:FACEBOOK_TRACK,str:logUnlockAchievementEvent,json:{"description":""})");
}

} // namespace
} // namespace Testing
