// The save document's costs: converting and enciphering a full document (on a worker in the game),
// reading one back, deriving the key, and what a save request costs the frame thread.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "persistence/saves/bson_codec.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/encryption_helper.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/save_converter.h"
#include "persistence/saves/save_injector.h"
#include "persistence/saves/save_keys.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"
#include "persistence/saves/save_scheduler.h"
#include "persistence/saves/save_worker.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/saver.h"

namespace {

using namespace Thornvale::Saves;

constexpr size_t kRecords = std::size(kSaveKeys);  // one record under every key of the document

// A record of the usual kinds: numbers, a text, a date, a list and a map.
template <size_t I>
class BenchRecord final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = kSaveKeys[I].key;
    int32_t Level = static_cast<int32_t>(I);
    int64_t Gold = 1'000'000'000LL * static_cast<int64_t>(I + 1);
    double Ratio = 0.75;
    bool Seen = true;
    std::string Name = "record-" + std::to_string(I);
    Engine::DateTime Time{Engine::DateTime(2025, 3, 1, 12, 0, 0, Engine::DateTimeKind::Utc)};
    std::vector<int32_t> Values = std::vector<int32_t>(60, 123456);
    std::map<std::string, int64_t> Counters;

    BenchRecord() {
        for (int i = 0; i < 8; ++i) Counters["counter-" + std::to_string(i)] = 10'000'000'000LL + i;
    }
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Level", Level);
        v.Field("Gold", Gold);
        v.Field("Ratio", Ratio);
        v.Field("Seen", Seen);
        v.Field("Name", Name);
        v.Field("Time", Time);
        v.Field("Values", Values);
        v.Field("Counters", Counters);
    }
};

template <size_t I>
class BenchSave final : public SaveableComponent<BenchRecord<I>> {
public:
    std::shared_ptr<BenchRecord<I>> Serialize() override { return std::make_shared<BenchRecord<I>>(state_); }
    void Deserialize(std::shared_ptr<BenchRecord<I>> save, Engine::DateTime) override { state_ = *save; }

private:
    BenchRecord<I> state_;
};

SaveEncryptionSettings BenchKey() {
    SaveEncryptionSettings s;
    s.KeyData = "000102030405060708090a0b0c0d0e0f101112131415161718191a";
    s.Sgs = "a0a1a2a3a4a5a6a7";
    return s;
}

template <size_t... I>
std::shared_ptr<SaveTypeCatalogue> CatalogueOf(std::index_sequence<I...>) {
    auto catalogue = std::make_shared<SaveTypeCatalogue>();
    (catalogue->Add<BenchRecord<I>>(), ...);
    return catalogue;
}
template <size_t... I>
SaveModel::Components RecordsOf(std::index_sequence<I...>) {
    return {std::make_shared<BenchRecord<I>>()...};
}

// The parser, packer and a full document, as the save module has them.
struct Document {
    std::shared_ptr<Engine::VirtualClock> clock = std::make_shared<Engine::VirtualClock>();
    std::shared_ptr<SaveTypeCatalogue> catalogue = CatalogueOf(std::make_index_sequence<kRecords>());
    SaveParser parser{catalogue, SerializationVersion{}, clock, Engine::TimeZone::Utc()};
    SavePacker packer{BenchKey(), Engine::TimeZone::Utc()};
    SaveConverter converter;
    SaveModel model{SerializationHeader(Engine::DateTime(clock->UtcNowTicks(), Engine::DateTimeKind::Utc), 1),
                    RecordsOf(std::make_index_sequence<kRecords>()), 1};
    Document() { converter.AddConverter(std::make_shared<Converter::DropOlderSavesConverter>(1)); }
};

void BM_ToJsonAndPack(benchmark::State& state) {
    Document d;
    size_t bytes = 0;
    for (auto _ : state) {
        const Engine::Bytes file = d.packer.Pack(d.parser.ToJson(d.model));
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["records"] = static_cast<double>(kRecords);
    state.counters["file_bytes"] = static_cast<double>(bytes);
    state.counters["bson_bytes"] =
        static_cast<double>(BsonCodec::Write(d.parser.ToJson(d.model), Engine::TimeZone::Utc()).size());
}
BENCHMARK(BM_ToJsonAndPack)->Unit(benchmark::kMicrosecond);

void BM_UnpackAndFromJson(benchmark::State& state) {
    Document d;
    const Engine::Bytes file = d.packer.Pack(d.parser.ToJson(d.model));
    for (auto _ : state) {
        std::optional<SaveValue> tree = d.packer.Unpack(std::optional<Engine::Bytes>(file));
        auto model = d.parser.FromJson(d.converter.ConvertToLatest(&*tree));
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_UnpackAndFromJson)->Unit(benchmark::kMicrosecond);

void BM_KeyDerivation(benchmark::State& state) {
    const auto settings = BenchKey();
    const auto keyData = *SaveEncryptionSettings::ParseHex(settings.KeyData, 27);
    const auto salt = *SaveEncryptionSettings::ParseHex(settings.Sgs, 8);
    for (auto _ : state) {
        const Engine::Bytes key = EncryptionHelper::GenerateKey(keyData, salt, 16);
        benchmark::DoNotOptimize(key.data());
    }
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

// A file that takes the bytes at once: the frame thread's part, without the disk.
class MemoryWriter final : public ISaveIoWriter {
public:
    Engine::Task<bool> Write(Engine::Bytes data, std::string_view) override {
        last = std::move(data);
        return Engine::Task<bool>::FromResult(true);
    }
    Engine::Bytes last;
};

template <size_t... I>
void AddComponents(Engine::DiContainer& container, std::index_sequence<I...>,
                   std::vector<std::shared_ptr<Engine::IInitializable>>& out) {
    (out.push_back(container.Instantiate<BenchSave<I>>()), ...);
}

// What a save request costs the frame thread: the late tick builds the document from every
// component (copies of their records) and hands it to the worker; two later frames take the
// converted bytes to the file and see the write finish. The worker's conversion is not counted.
void BM_SaveRequestOnTheFrameThread(benchmark::State& state) {
    Engine::Log::SetConsoleEnabled(false);
    Document d;
    Engine::World world;
    auto& workers = world.GetOrCreateSystem<Engine::WorkerPool>();
    auto registry = std::make_shared<SaveableRegistry>();
    auto injector = std::make_shared<SaveInjector>(d.catalogue);
    injector->AutoRegisterSaves();
    Engine::DiContainer container;
    auto saver =
        std::make_shared<Saver>(registry, injector, container.signalBus(), d.clock, SerializationVersion{});
    auto context = std::make_shared<SaveContext>();
    context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    auto writer = std::make_shared<MemoryWriter>();
    auto parser = std::shared_ptr<const ISaveParser>(std::shared_ptr<void>(), &d.parser);
    auto packer = std::shared_ptr<const ISavePacker>(std::shared_ptr<void>(), &d.packer);
    auto worker = std::make_shared<SaveWorker>(writer, SaveWorker::OnWorkers(parser, packer, workers));
    auto scheduler = std::make_shared<SaveScheduler>(context, worker, saver);
    container.Bind<Engine::World>().FromInstance(world);
    container.Bind<ISaveableRegistry>().FromInstance(std::static_pointer_cast<ISaveableRegistry>(registry));
    container.Bind<ISaveScheduler>().FromInstance(std::static_pointer_cast<ISaveScheduler>(scheduler));
    std::vector<std::shared_ptr<Engine::IInitializable>> components;
    AddComponents(container, std::make_index_sequence<kRecords>(), components);
    for (auto& c : components) c->Initialize();

    for (auto _ : state) {
        scheduler->ScheduleSave();
        scheduler->LateTick();
        state.PauseTiming();
        workers.WaitIdle();
        state.ResumeTiming();
        world.Frame();  // the converted bytes go to the file
        state.PauseTiming();
        workers.WaitIdle();
        state.ResumeTiming();
        world.Frame();  // the write has finished; the lock is free
    }
    if (worker->pendingCount() != 0) state.SkipWithError("a save was still pending");
    state.counters["components"] = static_cast<double>(registry->Saveables().size());
    Engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_SaveRequestOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// The same two frames without a save, to take the frame loop's own cost out of the figure above.
void BM_TwoEmptyFrames(benchmark::State& state) {
    Engine::World world;
    world.GetOrCreateSystem<Engine::WorkerPool>();
    for (auto _ : state) {
        world.Frame();
        world.Frame();
    }
}
BENCHMARK(BM_TwoEmptyFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
