/*
 * Describes an error by its runtime type and message, whether it arrives as a reference or as an
 * exception_ptr.
 */
#include "persistence/saves/save_error.h"

#include "engine/di/type_name.h"

namespace Thornvale::Saves {

std::string DescribeError(const std::exception& error) {
    return Engine::TypeName(typeid(error)) + ": " + error.what();
}

std::string DescribeError(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        // An exception_ptr does not expose its object, so rethrowing lets the catch clauses sort
        // it.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeError(e);
    } catch (...) {
        return "an error that is no std::exception";
    }
}

}  // namespace Thornvale::Saves
