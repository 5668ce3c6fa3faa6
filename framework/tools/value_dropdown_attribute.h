#pragma once
#include <string>
#include <utility>

namespace Thornvale::Tools {

// Marks a field whose editing tool offers the values of the named static member of the
// field's class ("GetCurrencyTypes", "GetTokenTypes", "GetIDs", "GetCardsTypes").
class ValueDropdownAttribute {
public:
    explicit ValueDropdownAttribute(std::string valuesProviderName)
        : valuesProviderName_(std::move(valuesProviderName)) {}
    const std::string& ValuesProviderName() const { return valuesProviderName_; }

private:
    std::string valuesProviderName_;
};

}  // namespace Thornvale::Tools
