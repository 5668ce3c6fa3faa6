// Documents that are wide rather than deep: a remote config or a save of many thousand members.
// Each grows with the member count; the complexity report shows whether that stays linear.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "engine/datetime/time_zone.h"
#include "engine/serialization/json_reader.h"
#include "engine/serialization/json_text.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_value_json.h"

namespace {

// {"k0": 0, "k1": 1, ...}
std::string WideObject(int64_t members) {
    std::string text = "{";
    for (int64_t i = 0; i < members; ++i)
        text += (i ? ", \"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    return text + "}";
}

void BM_ParseWideObject(benchmark::State& state) {
    const std::string text = WideObject(state.range(0));
    for (auto _ : state) {
        Engine::Json document;
        std::string error;
        benchmark::DoNotOptimize(Engine::ParseJson(text, document, error));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseWideObject)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

// A map field read member by member, as configs and saves read theirs.
struct Prices {
    std::map<std::string, int32_t> byName;
    void Visit(Engine::FieldVisitor& v) { v.Field("byName", byName); }
};

void BM_ReadWideMap(benchmark::State& state) {
    const std::string text = "{\"byName\": " + WideObject(state.range(0)) + "}";
    for (auto _ : state) {
        Prices prices;
        benchmark::DoNotOptimize(Engine::ReadJsonText(text, prices));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadWideMap)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

// A save of many records: the text form read, then written and read back as BSON.
void BM_SaveOfManyRecords(benchmark::State& state) {
    const std::string text = "{\"Heroes\": " + WideObject(state.range(0)) + "}";
    const Engine::TimeZone utc = Engine::TimeZone::Utc();
    for (auto _ : state) {
        const auto document = Thornvale::Saves::SaveValueJson::Parse(text, utc);
        benchmark::DoNotOptimize(
            Thornvale::Saves::BsonCodec::Read(Thornvale::Saves::BsonCodec::Write(document, utc)));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveOfManyRecords)->RangeMultiplier(10)->Range(1'000, 100'000)->Complexity();

}  // namespace
