/*
 * Rethrows the stored exception to learn its type; only those derived from std::exception have a
 * message to return.
 */
#include "framework/ui/failure_text.h"

namespace Thornvale::UI {

std::string FailureText(const std::exception_ptr& error) {
    if (!error) return "no error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace Thornvale::UI
