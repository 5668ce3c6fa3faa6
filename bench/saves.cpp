// The save document's costs: converting and enciphering a full document (on a worker in the game)
// against a plain BSON writer and the cipher called directly, reading one back, deriving the key,
// and what a save request costs the frame thread.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/log/log.h"
#include "engine/routines/worker_pool.h"
#include "engine/serialization/date_time_field.h"
#include "persistence/saves/bson_codec.h"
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
#include "persistence/saves/shared_save_record.h"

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

// The same component keeping its record in a SharedSaveRecord: a save takes the record without a
// copy. Touch is the change a save request follows.
template <size_t I>
class BenchSharedSave final : public SaveableComponent<BenchRecord<I>> {
public:
    std::shared_ptr<BenchRecord<I>> Serialize() override { return record_.Snapshot(); }
    void Deserialize(std::shared_ptr<BenchRecord<I>> save, Engine::DateTime) override {
        record_.Reset(std::move(save));
    }
    void Touch() { ++record_.Edit().Level; }

private:
    SharedSaveRecord<BenchRecord<I>> record_;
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

// The save path as the worker runs it: the records written straight as BSON, then enciphered.
void BM_EncodeAndEncipher(benchmark::State& state) {
    Document d;
    size_t bytes = 0;
    for (auto _ : state) {
        const Engine::Bytes file = d.packer.PackModel(d.model, d.parser);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeAndEncipher)->Unit(benchmark::kMicrosecond);

// The least a writer of this document can do: each record's values written by hand as BSON in one
// pass, no field description, no checks.
class PlainBson {
public:
    explicit PlainBson(size_t capacity) { out_.reserve(capacity); }
    Engine::Bytes Take() { return std::move(out_); }

    size_t Open() {
        const size_t at = out_.size();
        Raw<int32_t>(0);
        return at;
    }
    void Close(size_t at) {
        out_.push_back(0);
        const int32_t length = static_cast<int32_t>(out_.size() - at);
        std::memcpy(out_.data() + at, &length, sizeof length);
    }
    void Name(uint8_t type, std::string_view name) {
        const size_t at = out_.size();
        out_.resize(at + name.size() + 2);
        out_[at] = type;
        std::memcpy(out_.data() + at + 1, name.data(), name.size());
        out_[at + name.size() + 1] = 0;
    }
    template <typename T>
    void Raw(T value) {
        const size_t at = out_.size();
        out_.resize(at + sizeof(T));
        std::memcpy(out_.data() + at, &value, sizeof(T));
    }
    void Date(std::string_view name, Engine::DateTime utc) {
        Name(0x09, name);
        Raw<int64_t>((utc.Ticks() - Engine::kUnixEpochTicks) / 10'000);
    }
    void String(std::string_view name, const std::string& text) {
        Name(0x02, name);
        Raw<int32_t>(static_cast<int32_t>(text.size() + 1));
        const size_t at = out_.size();
        out_.resize(at + text.size() + 1);
        std::memcpy(out_.data() + at, text.data(), text.size());
        out_[at + text.size()] = 0;
    }

    template <size_t I>
    void Record(const BenchRecord<I>& r) {
        const size_t body = Open();
        Name(0x10, "Level");
        Raw<int32_t>(r.Level);
        Name(0x12, "Gold");
        Raw<int64_t>(r.Gold);
        Name(0x01, "Ratio");
        Raw<double>(r.Ratio);
        Name(0x08, "Seen");
        out_.push_back(r.Seen ? 1 : 0);
        String("Name", r.Name);
        Date("Time", r.Time);
        Name(0x04, "Values");
        const size_t values = Open();
        char index[24];
        for (size_t i = 0; i < r.Values.size(); ++i) {
            const auto end = std::to_chars(index, index + sizeof index, i).ptr;
            Name(0x10, std::string_view(index, static_cast<size_t>(end - index)));
            Raw<int32_t>(r.Values[i]);
        }
        Close(values);
        Name(0x03, "Counters");
        const size_t counters = Open();
        for (const auto& [key, value] : r.Counters) {
            Name(0x12, key);
            Raw<int64_t>(value);
        }
        Close(counters);
        Close(body);
    }

private:
    Engine::Bytes out_;
};

template <size_t... I>
Engine::Bytes PlainBsonOf(const Document& d, std::index_sequence<I...>) {
    PlainBson out(32 * 1024);
    const size_t root = out.Open();
    out.Name(0x03, "header");
    const size_t header = out.Open();
    out.Date("saveDate", d.model.Header().SaveTimestamp());
    out.Name(0x10, "serializationVersion");
    out.Raw<int32_t>(d.model.Header().Version());
    out.Close(header);
    ((out.Name(0x03, kSaveKeys[I].key),
      out.Record(static_cast<const BenchRecord<I>&>(*d.model.ComponentsList()[I]))),
     ...);
    out.Close(root);
    return out.Take();
}

// AES-128-CBC with PKCS #7 padding behind a fresh random IV, straight through EVP.
Engine::Bytes PlainEvp(const Engine::Bytes& key, const Engine::Bytes& plain) {
    Engine::Bytes out(16 + (plain.size() / 16 + 1) * 16);
    RAND_bytes(out.data(), 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), out.data());
    int written = 0;
    int last = 0;
    EVP_EncryptUpdate(ctx, out.data() + 16, &written, plain.data(), static_cast<int>(plain.size()));
    EVP_EncryptFinal_ex(ctx, out.data() + 16 + written, &last);
    EVP_CIPHER_CTX_free(ctx);
    out.resize(16 + static_cast<size_t>(written + last));
    return out;
}

Engine::Bytes BenchCipherKey() {
    const auto settings = BenchKey();
    return EncryptionHelper::GenerateKey(*SaveEncryptionSettings::ParseHex(settings.KeyData, 27),
                                         *SaveEncryptionSettings::ParseHex(settings.Sgs, 8), 16);
}

// The baseline: the same document's bytes by the plain writer, enciphered by EVP directly.
void BM_PlainBsonAndEvp(benchmark::State& state) {
    Document d;
    const Engine::Bytes key = BenchCipherKey();
    if (PlainBsonOf(d, std::make_index_sequence<kRecords>()) !=
        d.parser.ToBson(d.model, Engine::TimeZone::Utc()))
        state.SkipWithError("the plain writer does not write the save's bytes");
    for (auto _ : state) {
        const Engine::Bytes file = PlainEvp(key, PlainBsonOf(d, std::make_index_sequence<kRecords>()));
        benchmark::DoNotOptimize(file.data());
    }
}
BENCHMARK(BM_PlainBsonAndEvp)->Unit(benchmark::kMicrosecond);

// Both, alternating in one loop so they see the same machine state: "ratio" is the save path's
// time over the baseline's.
void BM_EncodeOverPlainRatio(benchmark::State& state) {
    Document d;
    const Engine::Bytes key = BenchCipherKey();
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{};
    Clock::duration plain{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const Engine::Bytes a = d.packer.PackModel(d.model, d.parser);
        const auto t1 = Clock::now();
        const Engine::Bytes b = PlainEvp(key, PlainBsonOf(d, std::make_index_sequence<kRecords>()));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(b.data());
        ours += t1 - t0;
        plain += t2 - t1;
    }
    state.counters["ratio"] = static_cast<double>(ours.count()) / static_cast<double>(plain.count());
}
BENCHMARK(BM_EncodeOverPlainRatio)->Unit(benchmark::kMicrosecond);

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
    bool WriteNow(std::span<const uint8_t> data) override {
        last.assign(data.begin(), data.end());
        return true;
    }
    Engine::Bytes last;
};

template <template <size_t> class Component, size_t... I>
void AddComponents(Engine::DiContainer& container, std::index_sequence<I...>,
                   std::vector<std::shared_ptr<Engine::IInitializable>>& out) {
    (out.push_back(container.Instantiate<Component<I>>()), ...);
}

// One component's change before each request; the copying components need none to save.
template <size_t... I>
void TouchOne(const std::vector<std::shared_ptr<Engine::IInitializable>>& components, size_t which,
              std::index_sequence<I...>) {
    ((which == I ? static_cast<BenchSharedSave<I>&>(*components[I]).Touch() : void()), ...);
}

// What a save request costs the frame thread: the late tick builds the document from every
// component (copies of their records) and hands it to the worker, which converts and writes it
// off the frame thread (not counted). Two frames follow, as in the game.
// With `documentOnly` the loop only builds the document: the components' own share.
template <template <size_t> class Component>
void SaveRequest(benchmark::State& state, bool documentOnly) {
    constexpr bool kShared = std::is_same_v<Component<0>, BenchSharedSave<0>>;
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
    auto worker = std::make_shared<SaveWorker>(writer, SaveWorker::Packing(parser, packer), &workers);
    auto scheduler = std::make_shared<SaveScheduler>(context, worker, saver);
    container.Bind<Engine::World>().FromInstance(world);
    container.Bind<ISaveableRegistry>().FromInstance(std::static_pointer_cast<ISaveableRegistry>(registry));
    container.Bind<ISaveScheduler>().FromInstance(std::static_pointer_cast<ISaveScheduler>(scheduler));
    std::vector<std::shared_ptr<Engine::IInitializable>> components;
    AddComponents<Component>(container, std::make_index_sequence<kRecords>(), components);
    for (auto& c : components) c->Initialize();

    if (documentOnly) {
        for (auto _ : state) benchmark::DoNotOptimize(saver->CreateSave().get());
        Engine::Log::SetConsoleEnabled(true);
        return;
    }
    size_t touched = 0;
    for (auto _ : state) {
        if constexpr (kShared)
            TouchOne(components, touched++ % kRecords, std::make_index_sequence<kRecords>());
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

void BM_SaveRequestOnTheFrameThread(benchmark::State& state) {
    SaveRequest<BenchSave>(state, false);
}
BENCHMARK(BM_SaveRequestOnTheFrameThread)->Unit(benchmark::kMicrosecond);

// Only the document of every component's record, as the late tick builds it.
void BM_SaveDocumentOfTheComponents(benchmark::State& state) {
    SaveRequest<BenchSave>(state, true);
}
BENCHMARK(BM_SaveDocumentOfTheComponents)->Unit(benchmark::kMicrosecond);

// The request again with components that share their records with the snapshot, one of them
// changed before each request (the change counted in the figure).
void BM_SaveRequestWithSharedRecords(benchmark::State& state) {
    SaveRequest<BenchSharedSave>(state, false);
}
BENCHMARK(BM_SaveRequestWithSharedRecords)->Unit(benchmark::kMicrosecond);

void BM_SaveDocumentOfSharedRecords(benchmark::State& state) {
    SaveRequest<BenchSharedSave>(state, true);
}
BENCHMARK(BM_SaveDocumentOfSharedRecords)->Unit(benchmark::kMicrosecond);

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
