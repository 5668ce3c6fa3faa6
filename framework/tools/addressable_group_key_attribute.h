#pragma once
#include <string>
#include <utility>

namespace Thornvale::Tools {

// Marks a text field whose value is a key of the named addressable group, for editing tools.
class AddressableGroupKeyAttribute {
public:
    explicit AddressableGroupKeyAttribute(std::string groupName) : groupName_(std::move(groupName)) {}
    const std::string& GroupName() const { return groupName_; }

private:
    std::string groupName_;
};

}  // namespace Thornvale::Tools
