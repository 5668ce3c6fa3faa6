#pragma once
#include <cstdint>
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Wallet::Currencies {

// One currency reward in a data asset: the currency type's name and the amount.
struct MoneySetup {
    // The name of a currency type; editing tools offer the registered names ("GetCurrencyTypes").
    std::string CurrencyType;
    int32_t Amount = 0;

    void Visit(Engine::FieldVisitor& v) {
        v.Field("CurrencyType", CurrencyType);
        v.Field("Amount", Amount);
    }
};

}  // namespace Wallet::Currencies
