/*
 * Fills the identifier from the engine's UUID generator, at construction and again on Regenerate.
 */
#include "framework/services/unique_id.h"

#include "engine/random/uuid.h"

namespace Thornvale::Utils {

UniqueID::UniqueID() : value_(GetNewGuid()) {}

void UniqueID::Regenerate() {
    value_ = GetNewGuid();
}

std::string UniqueID::GetNewGuid() {
    return Engine::Uuid::NewText();
}

}  // namespace Thornvale::Utils
