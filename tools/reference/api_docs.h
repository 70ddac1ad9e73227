#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace Reference {

/// The documentation comments of the registered types and members, which the registry generator copies from
/// the headers. The registry itself carries none, so that the player does not; the reference links them.
class ApiDocs {
public:
    /// The registry's member kinds, with a type's own comment and its enumeration values besides.
    enum class Kind : std::uint8_t { Type, Constructor, Method, Property, Field, NestedType, EnumEntry };

    struct Entry {
        /// The type's full script name.
        std::string_view type;
        Kind kind;
        std::string_view name;
        /// The place among the overloads of the name and kind, the sides of a property included.
        int overload;
        /// Text that lives as long as the process.
        std::string_view comment;
        /// A line a parameter of the whole declaration, "name" or "name = default" as the header spells it.
        std::string_view parameters;
    };

    struct Parameter {
        std::string_view name;
        /// Empty where it has none.
        std::string_view byDefault;
    };

    /// Called by the generated tables before main().
    static bool Add(std::initializer_list<Entry> entries);

    /// Empty where the header has no comment.
    static std::string_view Find(std::string_view type, Kind kind, std::string_view name, int overload = 0);
    /// The parameters of the declaration that the overload comes from, all of them even where the overload is
    /// a shorter form; empty where they are not known.
    static std::vector<Parameter> FindParameters(std::string_view type, Kind kind, std::string_view name,
                                                 int overload);
    /// The comments of every overload or side, in order and without repeats.
    static std::vector<std::string_view> FindAll(std::string_view type, Kind kind, std::string_view name);
};

} // namespace Reference
