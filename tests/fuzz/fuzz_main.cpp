// The libFuzzer entry of one target, chosen when scripts/fuzz compiles it
// (-DBOWFOLK_FUZZ_TARGET=SaveUnpack); the test build leaves this file empty.
#ifdef BOWFOLK_FUZZ_TARGET
#include <cstddef>
#include <cstdint>

#include "engine/log/log.h"
#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals log a line each; millions of them would drown the fuzzer's own report.
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::BOWFOLK_FUZZ_TARGET(FuzzTargets::Input(data, size));
    return 0;
}
#endif
