#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown for composition mistakes (a missing or ambiguous binding, a cycle): these are
// programming errors, already logged with the "[DiContainer]" tag when thrown.
class DiException : public std::runtime_error {
public:
    explicit DiException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
