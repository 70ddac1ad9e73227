// zqreflect INCLUDE_ROOT HEADER OUTPUT [COMPILER_FLAG...]
//
// Writes the type registration of one header.

#include "header_reader.h"
#include "registration_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

constexpr int FirstCompilerFlag = 4;

bool MentionsMarker(const std::filesystem::path& header) {
    std::ostringstream text;
    text << std::ifstream(header).rdbuf();
    return text.view().find("ZQ_") != std::string_view::npos;
}

} // namespace

int main(int count, char** arguments) {
    if (count < FirstCompilerFlag) {
        std::cerr << "usage: zqreflect INCLUDE_ROOT HEADER OUTPUT [COMPILER_FLAG...]\n";
        return 2;
    }
    const std::string includePath = arguments[2];
    const std::filesystem::path header = std::filesystem::path(arguments[1]) / includePath;
    const std::filesystem::path output = arguments[3];

    Reflect::HeaderModel model;
    if (MentionsMarker(header)) {
        model = Reflect::ReadHeader(header, {arguments + FirstCompilerFlag, arguments + count});
    }
    for (const std::string& error : model.errors) {
        std::cerr << error << '\n';
    }
    if (!model.errors.empty()) {
        return 1;
    }

    std::filesystem::create_directories(output.parent_path());
    std::ofstream file(output);
    file << Reflect::WriteRegistration(includePath, model) << std::flush;
    return file ? 0 : 1;
}
