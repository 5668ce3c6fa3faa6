// Every benchmark runs in a process set up as the game's is: its heap already touched, so a measured
// frame pays no first-touch page faults the game would not pay either.
#include <cstddef>

#include "engine/core/heap_reserve.h"

namespace {

const bool kHeapReserved = [] {
    Engine::ReserveFrameHeap(std::size_t{64} << 20);
    return true;
}();

}  // namespace
