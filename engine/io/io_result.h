#pragma once
#include <cassert>
#include <string>
#include <system_error>
#include <utility>

namespace Engine {

// Outcome of a file operation: success, or the system error and a text naming the operation, the file
// and the cause. Callers decide whether and how to log it, so the text carries no tag of its own.
class [[nodiscard]] IoResult {
public:
    static IoResult Success() { return IoResult(); }
    static IoResult Failure(std::error_code code, std::string error) {
        IoResult result;
        result.code_ = code ? code : std::make_error_code(std::errc::io_error);
        result.error_ = std::move(error);
        return result;
    }

    bool ok() const { return !code_; }
    explicit operator bool() const { return ok(); }
    // The file (or a folder on its path) does not exist: often a normal case, such as a first start.
    bool notFound() const { return code_ == std::errc::no_such_file_or_directory; }
    const std::error_code& code() const { return code_; }
    const std::string& error() const { return error_; }

private:
    IoResult() = default;
    std::error_code code_;
    std::string error_;
};

// A value read from a file, or the failure that kept it from being read.
template <typename T>
class [[nodiscard]] IoValue {
public:
    IoValue(T value) : value_(std::move(value)) {}
    IoValue(IoResult failure) : result_(std::move(failure)) {
        assert(!result_.ok() && "a value needs a value");
    }

    bool ok() const { return result_.ok(); }
    explicit operator bool() const { return ok(); }
    bool notFound() const { return result_.notFound(); }
    const std::error_code& code() const { return result_.code(); }
    const std::string& error() const { return result_.error(); }
    const IoResult& result() const { return result_; }

    // After a failure this is a default-constructed T.
    const T& value() const& { return value_; }
    T& value() & { return value_; }
    T&& value() && { return std::move(value_); }

private:
    IoResult result_ = IoResult::Success();
    T value_{};
};

}  // namespace Engine
