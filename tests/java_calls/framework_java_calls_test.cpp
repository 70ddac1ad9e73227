/*
 * Exercises framework functions that reach Java: measuring free space, handing over a package to
 * install and asking for a support address. The first is compared with what the standard library
 * reports for the same folder. The other two are followed through the diagnostic log, read back
 * from its current file.
 */
#include "core/log/diagnostic.h"
#include "core/utils/cipher/zq_util.h"
#include "core/utils/files/file_utils.h"
#include "host/application.h"
#include "java/java_vm.h"
#include "net/patch/bsdiff_delegate.h"
#include "support/java_test.h"

#include <filesystem>
#include <thread>

namespace Testing {
namespace {

using namespace Engine;
using namespace ZqFrame;
using testing::HasSubstr;
using FrameworkJavaCalls = JavaTest;

std::string FrameworkLog() {
    return ReadFile(Diagnostic::CurrentFilePath());
}

TEST_F(FrameworkJavaCalls, FreeSpaceIsCountedInBlocksOfTheDataFolder) {
    // The folder has to exist before it is measured, as `std::filesystem::space` throws for a
    // missing path.
    std::filesystem::create_directories(Application::PersistentDataPath());
    const auto space = std::filesystem::space(Application::PersistentDataPath());
    // Free space moves while the test runs.
    EXPECT_NEAR(static_cast<double>(FileUtils::GetAvailableSpace()), static_cast<double>(space.available),
                64.0 * 1024 * 1024);
    EXPECT_GT(FileUtils::GetAvailableSpace(), 0);
}

TEST_F(FrameworkJavaCalls, APackageIsHandedToTheInstallerFromAnyThreadWhichIsDetachedAfter) {
    BsdiffDelegate::delegate_InstallApk("/data/update.apk");
    bool attachedAfter = true;
    std::string failure;
    // An exception that left the thread's function would end the process, so a Java error is
    // carried out as text. The join makes both results readable afterwards.
    std::thread([&] {
        try {
            BsdiffDelegate::delegate_InstallApk("/data/other.apk");
        } catch (const JavaError& error) {
            failure = error.what();
        }
        // Attachment belongs to a thread, so the worker has to ask this itself before it ends.
        attachedAfter = JavaVm::IsCurrentThreadAttached();
    }).join();
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(attachedAfter);
    const std::string log = FrameworkLog();
    EXPECT_THAT(log, HasSubstr("[delegate_InstallApk]/data/update.apk"));
    EXPECT_THAT(log, HasSubstr("[delegate_InstallApk]/data/other.apk"));
    EXPECT_THAT(log, HasSubstr("[delegate_InstallApk]mainThread:False"));
}

TEST_F(FrameworkJavaCalls, TheSupportAddressComesFromJavaAndTheDesktopHasNone) {
    EXPECT_EQ(ZqUtil::getSupportUrl("fid", "secret-key", "http://head", "Name", "open-id", "unused"), "");
    EXPECT_THAT(FrameworkLog(), HasSubstr("ZqUtil ANDROID getSupportUrl:"));
}

} // namespace
} // namespace Testing
