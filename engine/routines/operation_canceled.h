#pragma once
#include <exception>
#include <string>

namespace Engine {

// Thrown by awaiting a canceled task (and by CancellationToken::ThrowIfCancellationRequested);
// a task body that lets it escape ends canceled rather than faulted.
class OperationCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "The operation was canceled."; }
};

// The text of an exception for a log line: what() for standard exceptions.
std::string DescribeException(const std::exception_ptr& error);

}  // namespace Engine
