/*
 * Turns a stored exception into log text; rethrowing it is the standard way to get at its type.
 */
#include "engine/routines/operation_canceled.h"

namespace Engine {

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Engine
