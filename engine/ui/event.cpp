/*
 * Writes the text of a listener's exception to the error log.
 */
#include "engine/ui/event.h"

#include "engine/log/log.h"

namespace Engine::Detail {

void ReportListenerException(const char* what) {
    Log::Error("[Event] A listener threw: {}", what);
}

}  // namespace Engine::Detail
