#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Reference {

/// Writes the script API reference of every registered type into `folder`: one Markdown page per script
/// module, named after it ("ZqFrame.Item.md"), and "index.md", which lists them. Each class is listed with
/// its base and its members in declaration order: every overload's signature, what a script can do with it
/// and the first paragraph of the header's comment. Answers the pages' file names, the index last.
std::vector<std::string> WriteReference(const std::filesystem::path& folder);

} // namespace Reference
