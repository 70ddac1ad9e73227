// zqreflect [--depfile FILE] [--docs FILE] INCLUDE_ROOT HEADER OUTPUT [COMPILER_FLAG...]
//
// Writes the type registration of one header. The depfile names every file that the registration was read
// from, in the form that make and Ninja read, so that editing an included header regenerates it. The docs
// file is the source of the header's documentation comments for the script API reference.

#include "docs_writer.h"
#include "header_reader.h"
#include "registration_writer.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <span>
#include <sstream>

namespace {

constexpr std::string_view DepfileOption = "--depfile";
constexpr std::string_view DocsOption = "--docs";
constexpr std::size_t Positionals = 3;

bool MentionsMarker(const std::filesystem::path& header) {
    std::ostringstream text;
    text << std::ifstream(header).rdbuf();
    return text.view().find("ZQ_") != std::string_view::npos;
}

/// Escapes a path for a make rule.
std::string RulePath(const std::string& path) {
    std::string escaped;
    for (const char c : path) {
        if (c == ' ' || c == '#') {
            escaped += '\\';
        } else if (c == '$') {
            escaped += '$';
        }
        escaped += c;
    }
    return escaped;
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path);
    file << text << std::flush;
    return static_cast<bool>(file);
}

bool WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const std::vector<std::string>& inputs) {
    std::ofstream file(depfile);
    file << RulePath(output.string()) << ':';
    for (const std::string& input : inputs) {
        file << " \\\n  " << RulePath(input);
    }
    file << '\n' << std::flush;
    return static_cast<bool>(file);
}

} // namespace

int main(int count, char** arguments) {
    std::span<char*> rest(arguments + 1, count - 1);
    std::filesystem::path depfile;
    std::filesystem::path docs;
    while (rest.size() >= 2 && (rest[0] == DepfileOption || rest[0] == DocsOption)) {
        (rest[0] == DepfileOption ? depfile : docs) = rest[1];
        rest = rest.subspan(2);
    }
    if (rest.size() < Positionals) {
        std::cerr << "usage: zqreflect [--depfile FILE] [--docs FILE] INCLUDE_ROOT HEADER OUTPUT "
                     "[COMPILER_FLAG...]\n";
        return 2;
    }
    const std::string includePath = rest[1];
    const std::filesystem::path header = std::filesystem::path(rest[0]) / includePath;
    const std::filesystem::path output = rest[2];
    const std::span<char*> compilerFlags = rest.subspan(Positionals);

    Reflect::HeaderModel model;
    if (MentionsMarker(header)) {
        model = Reflect::ReadHeader(header, {compilerFlags.begin(), compilerFlags.end()});
    } else {
        model.inputs.push_back(header.string());
    }
    for (const std::string& warning : model.warnings) {
        std::cerr << warning << '\n';
    }
    for (const std::string& error : model.errors) {
        std::cerr << error << '\n';
    }
    if (!model.errors.empty()) {
        return 1;
    }

    if (!WriteText(output, Reflect::WriteRegistration(includePath, model))) {
        return 1;
    }
    if (!docs.empty() && !WriteText(docs, Reflect::WriteDocs(includePath, model))) {
        return 1;
    }
    return depfile.empty() || WriteDepfile(depfile, output, model.inputs) ? 0 : 1;
}
