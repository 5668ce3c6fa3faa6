#pragma once
#include <exception>

namespace UserProfilePackage {

// How one initialisation of the profile client ended. This client never cancels, so IsCancelled
// stays false; Exception is the error that ended the attempt, when one did.
struct InitializationStatus {
    bool IsSuccess = false;
    bool IsCancelled = false;
    bool IsError = false;
    bool IsConnectionError = false;
    bool WasAccountCreated = false;
    std::exception_ptr Exception;

    static InitializationStatus Success(bool accountCreated = false) {
        InitializationStatus status;
        status.IsSuccess = true;
        status.WasAccountCreated = accountCreated;
        return status;
    }
    static InitializationStatus Error(std::exception_ptr exception = nullptr, bool connection = false) {
        InitializationStatus status;
        status.IsError = true;
        status.IsConnectionError = connection;
        status.Exception = std::move(exception);
        return status;
    }
};

}  // namespace UserProfilePackage
