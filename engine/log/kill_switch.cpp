#include "engine/log/kill_switch.h"

#if BOWFOLK_DEVELOPMENT
#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#endif

namespace Engine::KillSwitch {

#if BOWFOLK_DEVELOPMENT
namespace {

std::int64_t Target(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? std::strtoll(value, nullptr, 10) : 0;
}

std::atomic<std::int64_t> fileOperations{0};

// With BOWFOLK_COUNT_FILE_OPERATIONS set, a run that ends normally says how many it made, the
// range a kill test draws its moments from.
void PrintCount() {
    std::printf("[KillSwitch] %lld file operations\n", static_cast<long long>(fileOperations.load()));
}
const bool counting = [] {
    if (std::getenv("BOWFOLK_COUNT_FILE_OPERATIONS")) std::atexit(PrintCount);
    return true;
}();

}  // namespace

void BeforeFrame(std::int64_t frame) {
    (void)counting;
    static const std::int64_t target = Target("BOWFOLK_KILL_AT_FRAME");
    if (target > 0 && frame == target) ::raise(SIGKILL);
}

void BeforeFileOperation() {
    static const std::int64_t target = Target("BOWFOLK_KILL_AT_FILE_OPERATION");
    if (++fileOperations == target && target > 0) ::raise(SIGKILL);
}
#else
void BeforeFrame(std::int64_t) {}
void BeforeFileOperation() {}
#endif

}  // namespace Engine::KillSwitch
