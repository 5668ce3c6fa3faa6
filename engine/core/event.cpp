/*
 * Writes the message of an exception caught by Event::Invoke to the error log.
 */
#include "engine/core/event.h"

#include "engine/log/log.h"

namespace Engine::Detail {

void ReportHandlerException(const char* what) {
    Log::Error("[Event] A handler threw: {}", what);
}

}  // namespace Engine::Detail
