/*
 * Holds the rules for reading the registry: which types are listed and under which module, how
 * defaults are spelled for scripts, and which parameters are results. It also writes the text
 * files.
 */
#include "api_modules.h"

#include "runtime/errors.h"

#include <cctype>
#include <fstream>

namespace Reference {
namespace {

using namespace Engine;

bool IsListed(const Type& type) {
    switch (type.Kind()) {
    case TypeKind::Class:
    case TypeKind::Interface:
    case TypeKind::Static:
    case TypeKind::Record:
    case TypeKind::Enum:
        return type.IsRegistered();
    default:
        return false;
    }
}

} // namespace

Modules GroupByModule() {
    Modules modules;
    for (const Type* type : Type::All()) {
        if (IsListed(*type)) {
            const std::string module = type->Namespace();
            modules[module.empty() ? std::string(Global) : module].push_back(type);
        }
    }
    return modules;
}

// Turns a C++ default into what a script reader expects: "0.5f" becomes "0.5", and text that
// matches no rule is passed on unchanged.
std::string ScriptDefault(std::string_view text) {
    if (text == "nullptr" || text == "std::nullopt") {
        return "nil";
    }
    if (text == "{}") {
        return "empty";
    }
    const bool isFloat =
        text.size() > 1 && text.back() == 'f' && std::isdigit(static_cast<unsigned char>(text[0]));
    return std::string(isFloat ? text.substr(0, text.size() - 1) : text);
}

// Objects are left out, since a script already holds them by reference.
bool IsOut(const Parameter& parameter) {
    return parameter.passing == Parameter::ByReference && !parameter.type->IsObject();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    // Flushing before the test brings out errors that buffering would hide until the destructor,
    // which reports none. A failed open is caught by the same test.
    file << text << std::flush;
    if (!file) {
        throw IoError("Cannot write " + path.string() + ".");
    }
}

} // namespace Reference
