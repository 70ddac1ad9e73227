#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace LuaFramework {

/// Finds the statements that write a field of a record that a member hands out, as in
/// `o.LocalPosition.x = 7`. A member gives the script its own copy of a record, so such a statement changes
/// only that copy and nothing that the script can see. The check reads the source alone: a plain table whose
/// keys happen to be a record member's and field's names looks the same, so a finding is a warning.
class RecordWriteCheck {
public:
    struct Finding {
        int line = 0;
        /// The assignment's target as written: "o.LocalPosition.x".
        std::string target;
        /// The statement that does what was meant: "local p = o.LocalPosition; p.x = 7; o.LocalPosition = p".
        std::string fix;

        /// "FILE:LINE: ..." with the target and the fix.
        std::string Describe(std::string_view file) const;

        bool operator==(const Finding&) const = default;
    };

    /// The writable fields and properties of the records that members of each name have as their type.
    using FieldsByMember = std::map<std::string, std::set<std::string, std::less<>>, std::less<>>;

    explicit RecordWriteCheck(FieldsByMember fieldsByMember);

    /// The check on the names of every registered type, made at the first call.
    static const RecordWriteCheck& Registered();

    /// In the order of the source.
    std::vector<Finding> Find(std::string_view source) const;

    /// Warns, on the log and on the console, of each finding in a script as it is loaded in the development
    /// build; a script is checked once for each text that it has, so a VM restart does not repeat it.
    static void WarnWhenLoaded(const std::string& file, std::string_view source);

private:
    FieldsByMember _fieldsByMember;
};

} // namespace LuaFramework
