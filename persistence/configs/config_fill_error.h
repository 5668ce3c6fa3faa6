#pragma once
#include <stdexcept>
#include <string>

namespace Thornvale::Configs {

// A remote or cached config value that can not be applied: malformed JSON, a value of the
// wrong kind for a member, a converter's key missing. The fill leaves the config untouched.
class ConfigFillError : public std::runtime_error {
public:
    explicit ConfigFillError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Thornvale::Configs
