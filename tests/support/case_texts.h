#pragma once

#include <string_view>

namespace Testing {

/// The end of a chunk whose table `cases` holds functions: it runs each many times over, so that its call is
/// compiled, and answers what the last round of each gave as text, "true" and the result or "false" and the
/// message.
inline constexpr std::string_view CaseTexts = R"lua(
local texts = {}
for i, case in ipairs(cases) do
    for round = 1, 200 do
        local ok, result = pcall(case)
        texts[i] = tostring(ok) .. " " .. tostring(result)
    end
end
return unpack(texts)
)lua";

} // namespace Testing
