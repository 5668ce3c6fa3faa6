#pragma once
#include <exception>
#include <string>

namespace Thornvale::UI {

// The message of a caught failure, for a log line.
std::string FailureText(const std::exception_ptr& error);

}  // namespace Thornvale::UI
