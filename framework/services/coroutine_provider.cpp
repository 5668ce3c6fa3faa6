/*
 * Passes this component as the host, which ties a service's routine to this object's lifetime, not
 * the service's.
 */
#include "framework/services/coroutine_provider.h"

#include <utility>

namespace Thornvale::Utils {

Engine::Coroutine CoroutineProvider::StartCoroutine(Engine::Routine routine) {
    return Engine::StartCoroutine(*this, std::move(routine));
}

void CoroutineProvider::StopCoroutine(const Engine::Coroutine& coroutine) {
    Engine::StopCoroutine(coroutine);
}

}  // namespace Thornvale::Utils
