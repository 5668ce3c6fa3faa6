#pragma once
// The fuzzed entry points. Each takes any bytes and must turn them into a result or a logged
// refusal: never a crash, a hang or an allocation without bound. scripts/fuzz builds one
// libFuzzer program per entry (fuzz_main.cpp); the test build replays every kept input through
// the same functions (corpus_replay_test.cpp).
#include <cstdint>
#include <span>
#include <string_view>

namespace FuzzTargets {

using Input = std::span<const uint8_t>;

// A save file through Unpack (cipher, BSON, the UTF-16 text form), the converters and FromJson.
void SaveUnpack(Input data);
// prefs.json read at start-up, moved aside when it does not load.
void PrefsReader(Input data);
// One remote value applied to a config the way the start-up applies it: meta, fill, cache.
void RemoteConfigApply(Input data);
// The config filler on its own, over a config of every field kind.
void ConfigFiller(Input data);
// A template or scene document parsed and, when it parses, built.
void ObjectTemplateParse(Input data);
// A packed last-attempt pose read back and, when it reads, laid onto a statue.
void SlingshotPose(Input data);

// One entry point and the folder under tests/fuzz/corpus/ that keeps its inputs.
struct Target {
    std::string_view name;
    void (*run)(Input data);
};

inline constexpr Target kTargets[] = {
    {"save_unpack", SaveUnpack},
    {"prefs_reader", PrefsReader},
    {"remote_config_apply", RemoteConfigApply},
    {"config_filler", ConfigFiller},
    {"object_template", ObjectTemplateParse},
    {"slingshot_pose", SlingshotPose},
};

}  // namespace FuzzTargets
