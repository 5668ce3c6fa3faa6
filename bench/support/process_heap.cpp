// Every benchmark runs in a process set up as the game's is: its heap already touched and its
// program's pages mapped, so a measured frame pays no first-touch page faults the game would not
// pay either.

#include "engine/core/heap_reserve.h"

namespace {

const bool kHeapReserved = [] {
    Engine::PrepareProcessForFrames();
    return true;
}();

}  // namespace
