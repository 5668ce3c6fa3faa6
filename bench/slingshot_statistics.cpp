// Reading the slingshot's launch counts from a save: a played save has a row per level, a tampered
// one may hold very many rows, many for the same level. The load merges them in one pass, so the
// time per row stays flat as the rows grow.
#include <benchmark/benchmark.h>

#include <memory>

#include "slingshot/services/slingshot_game_statistics.h"

namespace {

// rows rows spread over `levels` level numbers, each counting one launch.
std::shared_ptr<SlingshotGame::SlingshotGameStatisticsSaveData> Save(int rows, int levels) {
    auto save = std::make_shared<SlingshotGame::SlingshotGameStatisticsSaveData>();
    save->Levels.reserve(static_cast<size_t>(rows));
    for (int i = 0; i < rows; ++i) save->Levels.push_back({1 + i % levels, 1});
    return save;
}

}  // namespace

// range(0) rows; range(1) distinct levels (0: every row its own level).
static void BM_SlingshotStatisticsLoad(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int levels = state.range(1) > 0 ? static_cast<int>(state.range(1)) : rows;
    const auto save = Save(rows, levels);
    SlingshotGame::SlingshotGameStatistics statistics;
    for (auto _ : state) {
        statistics.Deserialize(save, {});
        benchmark::DoNotOptimize(statistics.TotalAttempts());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_SlingshotStatisticsLoad)
    ->Args({50, 0})
    ->Args({10'000, 0})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 3});
