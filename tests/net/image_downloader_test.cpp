/*
 * Checks a picture downloader that answers from memory, then from files in its cache folder, then
 * from the network, and the service that keeps one downloader for each folder. The tests tell the
 * sources apart by when an answer comes: memory and a readable file answer within the call, while
 * a download or a routine read needs frames. Answers records what each caller gets, and a
 * ScratchFolder holds the cache files. Several tests change or remove the served picture between
 * requests to prove which copy was used.
 */
#include "net/images/download_service.h"
#include "net/images/image_downloader.h"
#include "net/net_test.h"
#include "render/texture_2d.h"
#include "runtime/errors.h"

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
namespace fs = std::filesystem;

/// A downloader over a scratch folder, and a 4×4 picture that nginx serves.
class ImageDownloaderTest : public NetTest {
protected:
    // Members are initialised before this body runs, so the cache path is already set when its
    // folder is created.
    ImageDownloaderTest() {
        const auto picture = New<Texture2D>(4, 4);
        picture->SetPixel(1, 1, Color(1, 0, 0, 1));
        picture->Apply();
        png = picture->EncodeToPNG();
        // The same bytes are kept in png, so tests can compare a cached file with what was served.
        WriteFile(nginx.Root() / "face.png", std::string(png.begin(), png.end()));
        fs::create_directories(cache);
    }

    // The folder is passed with its closing slash. The two numbers bound the files kept in the
    // folder and the pictures kept in memory.
    Ref<ImageDownloader> Downloader(int files = 100, int memory = 6) {
        return New<ImageDownloader>(cache.string() + "/", host, files, memory);
    }

    /// Records (picture, error) of each answer.
    struct Answers {
        std::vector<std::pair<Ref<EngineObject>, std::string>> got;
        // The callback holds this, so an Answers must not be moved or copied once its callback has
        // been handed out.
        ImageLoadCallback callback{
            [this](std::string, Ref<EngineObject> obj, std::optional<std::string> error) {
                // A missing error is stored as an empty string, which lets the tests compare plain
                // strings.
                got.emplace_back(obj, error.value_or(""));
            }};
    };

    // Has to stay declared before cache, whose initialiser asks it for its path.
    ScratchFolder scratch;
    fs::path cache = scratch.Path() / "Cache/Temp";
    Ref<ScriptBehaviour> host = Spawn<ScriptBehaviour>("Downloads");
    Bytes png;
};

TEST_F(ImageDownloaderTest, TenRequestsMakeOneDownloadAndTheFileAnswersOfflineAfterARestart) {
    const std::string url = nginx.HttpUrl("/face.png");
    // Made at full size and never grown, since growing would move the elements that the callbacks
    // point to.
    std::vector<Answers> answers(10);
    const Ref<ImageDownloader> downloader = Downloader();
    for (Answers& answer : answers) {
        downloader->LoadFromCacheOrDownload(url, false, answer.callback, false);
    }
    // The other nine requests join the first one's download instead of starting their own.
    EXPECT_EQ(downloader->PendingCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !answers.back().got.empty(); }));
    for (const Answers& answer : answers) {
        ASSERT_EQ(answer.got.size(), 1u);
        // Compares addresses: the picture is decoded once and shared, not decoded for each caller.
        EXPECT_EQ(answer.got[0].first.Get(), answers[0].got[0].first.Get()) << "one texture for all";
    }
    EXPECT_EQ(downloader->Count(), 1);
    const fs::path file = cache / downloader->GetUrlMD5(url);
    EXPECT_EQ(ReadFile(file), std::string(png.begin(), png.end()));

    // Memory goes with the old downloader and the served file is removed as well, so only the file
    // in the cache folder can answer the next request.
    downloader->Destroy();
    fs::remove(nginx.Root() / "face.png");
    Answers offline;
    Downloader()->LoadFromCacheOrDownload(url, false, offline.callback, false);
    // No frame has run since the call, which shows that a cached file needs no waiting.
    ASSERT_EQ(offline.got.size(), 1u) << "answered within the call";
    EXPECT_EQ(offline.got[0].first.As<Texture2D>()->Width(), 4);
}

TEST_F(ImageDownloaderTest, ADamagedCachedFileIsDeletedAndFetchedAgain) {
    const std::string url = nginx.HttpUrl("/face.png");
    const Ref<ImageDownloader> downloader = Downloader();
    const fs::path file = cache / downloader->GetUrlMD5(url);
    // Stored under the name the downloader derives from the URL, so it is taken for the cached
    // copy.
    WriteFile(file, "not a picture");
    Answers answer;
    downloader->LoadFromCacheOrDownload(url, false, answer.callback, false);
    // The damaged file is not reported to the caller; the request stays open until the download
    // answers it.
    EXPECT_TRUE(answer.got.empty());
    ASSERT_TRUE(RunUntil([&] { return !answer.got.empty(); }));
    EXPECT_EQ(answer.got[0].first.As<Texture2D>()->Width(), 4);
    EXPECT_EQ(ReadFile(file), std::string(png.begin(), png.end()));
    // The failed decoding still leaves exactly one error in the log.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("neither PNG nor JPEG")));
}

TEST_F(ImageDownloaderTest, TheRoutineReadOfTheFolderAnswersInALaterFrameWithThePictureOrTheError) {
    // No host: the waiting requests are answered by the read alone, never by a download.
    const Ref<ImageDownloader> downloader = New<ImageDownloader>(cache.string() + "/", nullptr, 100, 6);
    // The downloader has no host to run routines, so this behaviour runs the read.
    const Ref<ScriptBehaviour> reader = Spawn<ScriptBehaviour>("Reader");
    // Runs one read from the folder and returns its answer; without content no file is written.
    // The request is registered before the routine starts, so that the read finds someone waiting
    // for its result.
    const auto read = [&](const std::string& url, const std::optional<std::string>& content) {
        if (content) {
            WriteFile(cache / downloader->GetUrlMD5(url), *content);
        }
        Answers answer;
        downloader->LoadFromCacheOrDownload(url, false, answer.callback, true);
        reader->StartRoutine(downloader->LoadFromCache(url, false, ""));
        EXPECT_TRUE(answer.got.empty()) << url << " is answered within the call";
        EXPECT_TRUE(RunUntil([&] { return !answer.got.empty(); })) << url;
        // Indexing an empty vector would be undefined, so a wait that failed yields an empty pair.
        return answer.got.empty() ? std::pair<Ref<EngineObject>, std::string>() : answer.got[0];
    };

    const auto [picture, noError] = read("cached", std::string(png.begin(), png.end()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.As<Texture2D>()->Width(), 4);
    EXPECT_EQ(noError, "");
    // A successful read also puts the picture into memory.
    EXPECT_EQ(downloader->GetValue("cached"), picture);

    const auto [none, missing] = read("missing", std::nullopt);
    EXPECT_FALSE(none);
    EXPECT_NE(missing, "");

    const auto [damaged, notAPicture] = read("damaged", "not a picture");
    EXPECT_FALSE(damaged);
    EXPECT_THAT(notAPicture, testing::HasSubstr("neither PNG nor JPEG"));
    // Failed reads release their waiting requests too, so nothing stays pending.
    EXPECT_EQ(downloader->PendingCount(), 0);
    // Three reads leave one logged error, that of the damaged file; the missing file is reported
    // to its callback only.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("neither PNG nor JPEG")));
}

TEST_F(ImageDownloaderTest, AFileNameThatLeavesTheFolderIsRefused) {
    const Ref<ImageDownloader> downloader = Downloader();
    Answers answer;
    downloader->LoadFromCacheOrDownload(nginx.HttpUrl("/face.png"), false, answer.callback, false,
                                        "../escape.png");
    // The refusal comes within the call, before any frame could start a download.
    ASSERT_EQ(answer.got.size(), 1u);
    EXPECT_FALSE(answer.got[0].first);
    EXPECT_THAT(answer.got[0].second, testing::HasSubstr("leaves the cache folder"));
    RunFrames(30);
    // From Cache/Temp the name "../escape.png" would lead to Cache, so that is where the file is
    // looked for.
    EXPECT_FALSE(fs::exists(cache.parent_path() / "escape.png"));
    EXPECT_EQ(downloader->GetLocalPath("x", "a.png"), cache.string() + "/a.png");
    // An absolute name is refused as well, here by an empty path.
    EXPECT_EQ(downloader->GetLocalPath("x", "/etc/passwd"), "");
}

TEST_F(ImageDownloaderTest, OneFailingCallbackLeavesThePictureToTheRest) {
    const std::string url = nginx.HttpUrl("/face.png");
    const Ref<ImageDownloader> downloader = Downloader();
    // This callback throws when the picture arrives. The second request waits for the same URL and
    // must still get its answer.
    downloader->LoadFromCacheOrDownload(
        url, false,
        [](std::string, Ref<EngineObject>, std::optional<std::string>) {
            throw InvalidOperationError("no view");
        },
        false);
    Answers later;
    downloader->LoadFromCacheOrDownload(url, false, later.callback, false);
    ASSERT_TRUE(RunUntil([&] { return !later.got.empty(); }));
    EXPECT_TRUE(later.got[0].first);
    EXPECT_THAT(FrameworkLog(), testing::HasSubstr("no view"));
}

TEST_F(ImageDownloaderTest, AWithdrawnURLIsNeitherSavedNorAnswered) {
    const std::string url = nginx.HttpUrl("/face.png");
    const Ref<ImageDownloader> downloader = Downloader();
    Answers answer;
    downloader->LoadFromCacheOrDownload(url, false, answer.callback, false);
    // Withdrawn before a frame has run, so the request is already waiting but cannot have been
    // answered.
    downloader->UnLoad(url);
    // Leaves time for a download that was not stopped to save its file or call back.
    RunFrames(60);
    EXPECT_TRUE(answer.got.empty());
    EXPECT_FALSE(fs::exists(cache / downloader->GetUrlMD5(url)));
    EXPECT_EQ(downloader->Count(), 0);
}

TEST_F(ImageDownloaderTest, NamesMemoryAndFolderKeepTheirBounds) {
    const Ref<ImageDownloader> downloader = Downloader(100, 2);
    EXPECT_EQ(downloader->GetUrlMD5("abc"), "AF5DA9F45AF7A300E3ADED972F8FF687");
    // With room for two, "c" drives out index 0 and leaves b and c; "d" then drives out index 1,
    // which is "c", and leaves b and d.
    for (const std::string url : {"a", "b", "c", "d"}) {
        downloader->AddToCache(url, New<Texture2D>(), false);
    }
    // Round robin over the current list: index 0 ("a"), then index 1 ("c").
    EXPECT_FALSE(downloader->Contains("a"));
    EXPECT_TRUE(downloader->Contains("b"));
    EXPECT_FALSE(downloader->Contains("c"));
    EXPECT_TRUE(downloader->Contains("d"));
    EXPECT_EQ(downloader->RemoveCount(), 2);

    const auto now = fs::file_time_type::clock::now();
    for (int index = 0; index < 105; ++index) {
        const fs::path file = cache / ("f" + std::to_string(index));
        WriteFile(file, "x");
        // Each file is one hour older than the one before: f0 is the newest, f104 the oldest.
        fs::last_write_time(file, now - std::chrono::hours(index));
    }
    // Creating the downloader is enough to trim the folder. Of 105 files the five oldest, f100 to
    // f104, go.
    Downloader(100, 2);
    int left = 0;
    for (const auto& entry : fs::directory_iterator(cache)) {
        ++left;
        // Skips the "f" and reads the number, which must be below 100 for a file that was kept.
        EXPECT_LT(std::stoi(entry.path().filename().string().substr(1)), 100) << entry.path();
    }
    EXPECT_EQ(left, 100);
}

} // namespace
} // namespace Testing

namespace Testing {
namespace {

using DownloadServiceTest = NetTest;

TEST_F(DownloadServiceTest, EachCacheFolderHasOneDownloaderUnderTheStoragePath) {
    const Engine::Ref<ZqFrame::DownloadService> service = Spawn<ZqFrame::DownloadService>("Service");
    const Engine::Ref<ZqFrame::DownloadCacheInfo> preset = ZqFrame::DownloadCacheInfo::Friend_Cache();
    EXPECT_EQ(std::tuple(preset->cachePath, preset->Max_CacheFile, preset->Max_CacheMemory),
              std::tuple("Cache/FriendHead", 300, 10));
    const Engine::Ref<ZqFrame::ImageDownloader> friends = service->GetDownloader(preset);
    // Asking again for the same folder gives the same object, so two downloaders never manage its
    // files side by side.
    EXPECT_EQ(service->GetDownloader(preset).Get(), friends.Get());
    // Without a preset there is no folder to serve, and the result is an empty reference.
    EXPECT_FALSE(service->GetDownloader(nullptr));
    // The folder exists as soon as its downloader does, before anything is saved.
    EXPECT_TRUE(std::filesystem::is_directory(friends->CachePath()));
    EXPECT_TRUE(friends->CachePath().ends_with("Cache/FriendHead/"));
    service->Destory();
    EXPECT_TRUE(service->Downloaders().empty());
}

TEST_F(DownloadServiceTest, APictureHeldByAnotherFoldersDownloaderIsServedAndARefreshReplacesIt) {
    // Replaces the served picture with one of the given size and returns its bytes, so a later
    // check can tell old from new.
    const auto serve = [this](int size) {
        const Engine::Bytes png = Engine::New<Engine::Texture2D>(size, size)->EncodeToPNG();
        WriteFile(nginx.Root() / "face.png", std::string(png.begin(), png.end()));
        return std::string(png.begin(), png.end());
    };
    // Gives 0 for an empty reference, so it can be used in a wait before a picture is there.
    const auto width = [](const Engine::Ref<Engine::EngineObject>& picture) {
        return picture ? picture.As<Engine::Texture2D>()->Width() : 0;
    };
    serve(4);
    const Engine::Ref<ZqFrame::DownloadService> service = Spawn<ZqFrame::DownloadService>("Service");
    const Engine::RoutineHandle bind = service->StartRoutine(service->BindService());
    ASSERT_TRUE(RunUntil([&] { return bind->IsDone(); }));
    const Engine::Ref<ZqFrame::ImageDownloader> friends =
        service->GetDownloader(ZqFrame::DownloadCacheInfo::Friend_Cache());
    const Engine::Ref<ZqFrame::ImageDownloader> temp =
        service->GetDownloader(ZqFrame::DownloadCacheInfo::Temp_Cache());
    std::vector<std::pair<Engine::Ref<Engine::EngineObject>, std::string>> got;
    const ZqFrame::ImageLoadCallback record(
        [&](std::string, Engine::Ref<Engine::EngineObject> obj, std::optional<std::string> error) {
            got.emplace_back(obj, error.value_or(""));
        });
    const std::string url = nginx.HttpUrl("/face.png");
    friends->LoadFromCacheOrDownload(url, false, record, false);
    ASSERT_TRUE(RunUntil([&] { return got.size() == 1; }));

    // Answered within the call with the other downloader's picture, which this one now holds too.
    temp->LoadFromCacheOrDownload(url, false, record, false);
    // No frame has run since the call, so the second downloader cannot have fetched the picture
    // itself.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].first.Get(), got[0].first.Get());
    EXPECT_EQ(got[1].second, "");
    EXPECT_EQ(temp->GetValue(url).Get(), got[0].first.Get());
    EXPECT_EQ(temp->PendingCount(), 0);

    // A refresh answers from memory at once, then its download replaces the folder's and memory's copies.
    const std::string fresh = serve(8);
    temp->LoadFromCacheOrDownload(url, false, record, true);
    ASSERT_EQ(got.size(), 3u);
    // The caller gets the old 4 pixel picture at once although the server already offers the 8
    // pixel one.
    EXPECT_EQ(width(got[2].first), 4);
    // Waits on memory rather than on the callback, because the finished refresh does not call back
    // a second time; the count of answers stays at 3.
    ASSERT_TRUE(RunUntil([&] { return width(temp->GetValue(url)) == 8; }, 10));
    EXPECT_EQ(ReadFile(temp->GetLocalPath(url, "")), fresh);
    EXPECT_EQ(width(friends->GetValue(url)), 4) << "the other folder keeps its own copy";
    EXPECT_EQ(got.size(), 3u);
}

} // namespace
} // namespace Testing
