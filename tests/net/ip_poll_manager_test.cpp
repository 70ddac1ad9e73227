#include "core/utils/time/time_util.h"
#include "net/socket/ip_poll_manager.h"
#include "platform_bridge/native/native.h"
#include "support/engine_test.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// One record of the cache file, written by hand: the format is what other builds of the game read.
std::string Record(const std::string& ip, int port, std::int64_t saveTime, const std::string& type) {
    std::string bytes;
    const auto text = [&](const std::string& value) {
        std::size_t length = value.size();
        for (; length >= 0x80; length >>= 7) {
            bytes.push_back(static_cast<char>((length & 0x7F) | 0x80));
        }
        bytes.push_back(static_cast<char>(length));
        bytes += value;
    };
    const auto number = [&](std::uint64_t value, int size) {
        for (int index = 0; index < size; ++index) {
            bytes.push_back(static_cast<char>(value >> (8 * index)));
        }
    };
    text(ip);
    number(static_cast<std::uint32_t>(port), 4);
    number(static_cast<std::uint64_t>(saveTime), 8);
    number(0, 4);
    text(type);
    return bytes;
}

std::string Count(int count) {
    return {static_cast<char>(count), 0, 0, 0};
}

class IpPollManagerTest : public EngineTest {
protected:
    IpPollManagerTest() { Native::SetReportedNetWorkType("wifi"); }
    ~IpPollManagerTest() override { Native::SetReportedNetWorkType(std::nullopt); }

    static Ref<IpPort> Address(const std::string& ip, int port) { return New<IpPort>(ip, port); }

    static std::string Answer(const Ref<IpPort>& address) {
        return address->ip + ":" + std::to_string(address->port);
    }

    std::vector<std::string> Rotate(int count) {
        std::vector<std::string> answers;
        for (int index = 0; index < count; ++index) {
            answers.push_back(Answer(manager->GetNextIpPort()));
        }
        return answers;
    }

    void InitWithCache(bool needSaveCache = true) {
        manager->Init("game.example", 443, std::nullopt, cacheFile.string(), needSaveCache);
    }

    Ref<IpPollManager> manager = New<IpPollManager>();
    std::filesystem::path cacheFile = scratch / "ip_cache.bin";
};

TEST_F(IpPollManagerTest, TheRotationWrapsAndGoesOnFromTheAddressThatConnected) {
    EXPECT_EQ(Answer(manager->GetNextIpPort()), ":0");
    manager->Init("host", 1, IpPollManager::IpPortList{Address("a", 1), Address("b", 2), Address("c", 3)}, "",
                  false);
    EXPECT_THAT(Rotate(4), ElementsAre("a:1", "b:2", "c:3", "a:1"));

    manager->SetIpPortConnectSuccess("b", 2);
    EXPECT_THAT(Rotate(2), ElementsAre("b:2", "c:3"));
    EXPECT_EQ(manager->GetConnSuccessIp(), "b");

    manager->SetIpPortConnectSuccess("d", 4);
    EXPECT_EQ(manager->SearchIpPortIndex(Address("d", 4)), 3);
    EXPECT_EQ(manager->SearchIpPortIndex(Address("d", 5)), -1);
    EXPECT_THAT(Rotate(5), ElementsAre("a:1", "b:2", "c:3", "d:4", "a:1"));

    manager->SetIpPortConnectSuccess("", 0);
    manager->SetCurrConnectIpPort("", 9);
    EXPECT_EQ(manager->GetConnSuccessIp(), "d");
    EXPECT_THAT(Rotate(1), ElementsAre("a:1"));
}

TEST_F(IpPollManagerTest, AShorterListAnswersTheEmptyAddressUntilTheRotationRestarts) {
    manager->Init("host", 1, IpPollManager::IpPortList{Address("a", 1), Address("b", 2), Address("c", 3)}, "",
                  false);
    Rotate(2);
    manager->Init("host", 1, IpPollManager::IpPortList{Address("a", 1)}, "", false);
    EXPECT_THAT(Rotate(2), ElementsAre(":0", ":0"));
    manager->reset();
    EXPECT_THAT(Rotate(2), ElementsAre("a:1", "a:1"));
}

TEST_F(IpPollManagerTest, EachKindOfNetworkKeepsOneRecordInPlaceAndASecondSaveWritesNothing) {
    InitWithCache();
    manager->SaveIpPortToCache(Address("10.0.0.1", 7000));
    const std::string firstFile = ReadFile(cacheFile);
    std::filesystem::remove(cacheFile);
    manager->SaveIpPortToCache(Address("10.0.0.1", 7000));
    EXPECT_FALSE(std::filesystem::exists(cacheFile));

    Native::SetReportedNetWorkType("4g");
    manager->SaveIpPortToCache(Address("10.0.0.2", 7001));
    Native::SetReportedNetWorkType("wifi");
    const std::string longHost(200, 'h');
    manager->SaveIpPortToCache(Address(longHost, 7002));

    const std::string file = ReadFile(cacheFile);
    EXPECT_EQ(file.substr(0, 4), Count(2));
    EXPECT_EQ(file.substr(4, 2), "\xC8\x01");
    EXPECT_EQ(firstFile.substr(4, 9), "\x08"
                                      "10.0.0.1");

    // A fresh start reads the file back, and finds the address of its own kind of network.
    const auto later = New<IpPollManager>();
    later->Init("game.example", 443, std::nullopt, cacheFile.string(), true);
    EXPECT_EQ(Answer(later->GetCacheMatchIpPort()), longHost + ":7002");
    Native::SetReportedNetWorkType("4g");
    EXPECT_EQ(Answer(later->GetCacheMatchIpPort()), "10.0.0.2:7001");
    Native::SetReportedNetWorkType("ethernet");
    EXPECT_EQ(Answer(later->GetCacheMatchIpPort()), ":0");
}

TEST_F(IpPollManagerTest, AnAddressADayOldIsNoLongerOffered) {
    const std::int64_t now = TimeUtil::GetLocationTimeStamp();
    WriteFile(cacheFile, Count(3) + Record("old", 1, now - 86400, "wifi") +
                             Record("fresh", 2, now - 86390, "wifi") + Record("future", 3, now + 1000, "4g"));
    InitWithCache();
    EXPECT_EQ(Answer(manager->GetCacheMatchIpPort()), "fresh:2");
    Native::SetReportedNetWorkType("4g");
    EXPECT_EQ(Answer(manager->GetCacheMatchIpPort()), "future:3");

    // Saving over a stale record of the same address renews it in place.
    Native::SetReportedNetWorkType("wifi");
    manager->SaveIpPortToCache(Address("old", 1));
    ASSERT_EQ(manager->vecCachedIpPortList()->size(), 3u);
    EXPECT_GE((*manager->vecCachedIpPortList())[0]->saveTime, now);
}

TEST_F(IpPollManagerTest, WithoutTheCacheNothingIsMatchedOrSaved) {
    WriteFile(cacheFile, Count(1) + Record("fresh", 2, TimeUtil::GetLocationTimeStamp(), "wifi"));
    InitWithCache(false);
    EXPECT_EQ(Answer(manager->GetCacheMatchIpPort()), ":0");
    manager->SaveIpPortToCache(Address("new", 3));
    EXPECT_EQ(manager->vecCachedIpPortList()->size(), 1u);
}

TEST_F(IpPollManagerTest, BrokenCacheFilesKeepWhatCouldBeRead) {
    const std::int64_t now = TimeUtil::GetLocationTimeStamp();
    const struct {
        std::string content;
        std::size_t kept;
        bool isEngineError;
    } cases[] = {
        {Count(21) + Record("a", 1, now, "wifi"), 0, false},
        {Count(1), 0, true},
        {Count(2) + Record("a", 1, now, "wifi") + Record("b", 2, now, "4g").substr(0, 5), 1, true},
        {"\x01\x00", 0, true},
    };
    for (const auto& broken : cases) {
        WriteFile(cacheFile, broken.content);
        const auto fresh = New<IpPollManager>();
        fresh->Init("host", 1, std::nullopt, cacheFile.string(), true);
        EXPECT_EQ(fresh->vecCachedIpPortList()->size(), broken.kept);
        const std::vector<std::string> errors = TakeErrors();
        EXPECT_EQ(errors.size(), broken.isEngineError ? 1u : 0u);
    }
}

TEST_F(IpPollManagerTest, TheFileIsReadAgainOnlyForAnotherPath) {
    WriteFile(cacheFile, Count(1) + Record("a", 1, TimeUtil::GetLocationTimeStamp(), "wifi"));
    InitWithCache();
    WriteFile(cacheFile, Count(0));
    InitWithCache();
    EXPECT_EQ(manager->vecCachedIpPortList()->size(), 1u);
    manager->Init("host", 1, std::nullopt, (scratch / "other.bin").string(), true);
    EXPECT_THAT(*manager->vecCachedIpPortList(), IsEmpty());
    EXPECT_EQ(IpPollManager::Instance(), IpPollManager::Instance());
}

} // namespace
} // namespace Testing
