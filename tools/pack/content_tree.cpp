/*
 * Merges content folders into one tree and splits the bundle files among their bundles. Files of
 * all folders are collected first, and grouping runs once on the merged set, because a file from
 * one content folder can decide where a bundle starts for files from another.
 */
#include "content_tree.h"

#include "runtime/errors.h"

#include <set>

namespace Pack {
namespace {

namespace fs = std::filesystem;

void AddFiles(const fs::path& folder, FileSet& files) {
    if (!fs::is_directory(folder)) {
        return;
    }
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            // Assigning instead of inserting lets a later content folder replace an earlier file
            // of the same relative path.
            files[entry.path().lexically_relative(folder)] = entry.path();
        }
    }
}

std::map<std::string, FileSet> GroupIntoBundles(const FileSet& files) {
    std::set<std::string> foldersWithFiles;
    for (const auto& [path, source] : files) {
        if (path.find('/') == std::string::npos) {
            throw Engine::FormatError(source.string() + ": the file is in no bundle's folder");
        }
        foldersWithFiles.insert(fs::path(path).parent_path());
    }

    std::map<std::string, FileSet> bundles;
    for (const auto& [path, source] : files) {
        std::size_t slash = path.find('/');
        // With files a/b/x.txt and a/b/c/y.txt, "a" holds no file itself, so y.txt goes to bundle
        // "a/b" as "c/y.txt". The walk ends at the latest at the file's own folder, which is in
        // the set.
        while (!foldersWithFiles.contains(path.substr(0, slash))) {
            slash = path.find('/', slash + 1);
        }
        bundles[path.substr(0, slash)][path.substr(slash + 1)] = source;
    }
    return bundles;
}

} // namespace

ContentTree ContentTree::Read(std::span<const fs::path> folders) {
    ContentTree tree;
    FileSet bundled;
    for (const fs::path& folder : folders) {
        if (!fs::is_directory(folder)) {
            throw Engine::IoError(folder.string() + ": there is no such content folder");
        }
        AddFiles(folder / "bundles", bundled);
        AddFiles(folder / "resources", tree.resources);
        AddFiles(folder / "streaming", tree.streaming);
    }
    tree.bundles = GroupIntoBundles(bundled);
    return tree;
}

} // namespace Pack
