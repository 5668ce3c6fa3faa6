#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Thornvale::Configs {

// Which members remote JSON may reach: every visited member except those named in
// propsToIgnore (any letter case) and references to engine objects, alone or in lists.
class IgnoreEngineObjectsAndPropsResolver {
public:
    explicit IgnoreEngineObjectsAndPropsResolver(std::vector<std::string> propsToIgnore)
        : propsToIgnore_(std::move(propsToIgnore)) {}

    bool IgnoresName(std::string_view member) const;
    const std::vector<std::string>& propsToIgnore() const { return propsToIgnore_; }

private:
    std::vector<std::string> propsToIgnore_;
};

}  // namespace Thornvale::Configs
