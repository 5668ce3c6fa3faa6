#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Thornvale::Saves {

// A save that cannot be read or written: bytes that are no save, a value of the wrong shape, a
// record type that is not allowed. The load flow turns it into a damaged save and a fresh start;
// the writer into a logged error with the files left as they were.
class SaveError : public std::runtime_error {
public:
    explicit SaveError(const std::string& what) : std::runtime_error(what) {}
};

// "Thornvale::Saves::SaveError: text": an error's type and message, the full description the
// save log lines carry.
std::string DescribeError(const std::exception& error);
std::string DescribeError(const std::exception_ptr& error);

}  // namespace Thornvale::Saves
