#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "economy/contracts/currency_type.h"
#include "engine/serialization/field_visitor.h"

namespace Thornvale::Wallet {

// The start balances of a fresh install, loaded from "Settings/Wallet/WalletConfig".
class WalletConfig {
public:
    static constexpr std::string_view kAssetName = "Settings/Wallet/WalletConfig";

    // One currency's start balance; the currency is written as its Name.
    struct CurrencyDefault {
        std::string Type;
        int32_t Value = 0;
        void Visit(Engine::FieldVisitor& v) {
            v.Field("Type", Type);
            v.Field("Value", Value);
        }
    };

    std::vector<CurrencyDefault> CurrencyDefaults;

    // The Value of the first entry of that currency's Name; 0 when none has it.
    int32_t GetDefaultValueBy(const ICurrencyType& currencyType) const {
        for (const CurrencyDefault& entry : CurrencyDefaults)
            if (entry.Type == currencyType.Name()) return entry.Value;
        return 0;
    }

    void Visit(Engine::FieldVisitor& v) { v.Field("CurrencyDefaults", CurrencyDefaults); }
};

}  // namespace Thornvale::Wallet
