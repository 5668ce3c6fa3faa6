#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Thornvale::Bowfolk {

// The saved god levels the balance formulas read; looking one up never creates a record.
class IGodLevels {
public:
    virtual ~IGodLevels() = default;
    // The saved level of the god with this name; empty when it has no record.
    virtual std::optional<int32_t> LevelOf(const std::string& godName) const = 0;
};

}  // namespace Thornvale::Bowfolk
