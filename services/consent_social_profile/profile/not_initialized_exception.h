#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace UserProfilePackage {

// The profile package's error for a call that needs an initialised client: a kind of invalid
// operation, with the error that caused it when there is one. The client itself raises none; it is
// for the backend services built on it.
class NotInitializedException : public std::logic_error {
public:
    explicit NotInitializedException(const std::string& message, std::exception_ptr inner = nullptr)
        : std::logic_error(message), inner_(std::move(inner)) {}
    const std::exception_ptr& InnerException() const { return inner_; }

private:
    std::exception_ptr inner_;
};

}  // namespace UserProfilePackage
