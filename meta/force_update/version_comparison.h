#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Thornvale::ForceUpdate {

// Version texts as the store and the remote config write them ("1.4", "v1.10", "1.4.0-beta"),
// compared number by number. Nothing here fails: a text that is not a version reads as 0.

// Unset, empty or blank gives "0"; otherwise the text without surrounding blanks, without one
// leading "v"/"V" and without everything from the first "-" on.
std::string NormalizeVersion(const std::optional<std::string>& version);

// Whether `current` is older than `required`, comparing the dot-separated numbers in turn; a
// missing number, or one that is not a 32-bit decimal number, counts as 0.
bool IsVersionLower(const std::optional<std::string>& current, const std::optional<std::string>& required);

// The exact negation of IsVersionLower: equal versions count as reached.
bool IsVersionGreaterOrEqual(const std::optional<std::string>& current,
                             const std::optional<std::string>& required);

}  // namespace Thornvale::ForceUpdate
