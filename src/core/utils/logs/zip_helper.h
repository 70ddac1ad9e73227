#pragma once

#include "core/utils/logs/zip_writer.h"
#include "reflect/markers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZqFrame {

/// Packs the newest day folders of the log into a zip file, with the log closed meanwhile.
class ZQ_CLASS ZipHelper {
public:
    /// The front of every file path that entry names leave out, while an archive is built.
    static inline std::string baseSrcFilePath;

    /// At most `iDayCount` day folders from the one whose path names `startDate`, newest first. Each folder
    /// stops adding files once the archive holds `maxSize` bytes, unless that is 0 or less. Nothing happens
    /// when no folder matches.
    static void ZipLogFolder(const std::string& zipFileName, int iDayCount, std::int64_t maxSize,
                             const std::string& startDate);

    /// An archive of the folders, entries named by their path below `baseFilePath`, replacing the file.
    static void CreateZip(const std::vector<std::string>& sourceFilePathList, const std::string& baseFilePath,
                          const std::string& destinationZipFilePath, std::int64_t maxSize);
    static void CreateZip(const std::string& sourceFilePath, const std::string& baseFilePath,
                          const std::string& destinationZipFilePath);

    /// Adds the folder's files and sub-folders, the last listed first; ".meta" files are left out.
    ZQ_NATIVE static void CreateZipFiles(const std::string& sourceFilePath, ZipWriter& zipStream,
                                         std::int64_t maxSize);
};

} // namespace ZqFrame
