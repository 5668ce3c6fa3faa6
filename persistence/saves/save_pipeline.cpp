// GCC 12 at -O2 reports the moved-from optional in the engine's task promise as maybe used
// uninitialized when the result holds a shared pointer; it is not (a false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "persistence/saves/save_pipeline.h"
#pragma GCC diagnostic pop

#include "engine/log/log.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_value_json.h"

namespace Thornvale::Saves {

SavePipeline::SavePipeline(std::shared_ptr<const ISavePacker> packer,
                           std::shared_ptr<const ISaveConverter> converter,
                           std::shared_ptr<const ISaveParser> parser, Engine::TimeZone zone)
    : packer_(std::move(packer)),
      converter_(std::move(converter)),
      parser_(std::move(parser)),
      zone_(std::move(zone)) {}

// Errors from all three steps pass straight through to the caller. The converted pointer may lead
// into the local tree, which therefore has to live until FromJson has built the model.
std::shared_ptr<SaveModel> SavePipeline::Process(const Engine::Bytes& bytes, bool* dropped) const {
    std::optional<SaveValue> tree = packer_->Unpack(std::optional<Engine::Bytes>(bytes));
    // Taken before the conversion, which receives a mutable tree and may empty it in place. A
    // document with members that comes out empty counts as dropped; one that was empty from the
    // start does not.
    const bool hadMembers = tree && tree->IsObject() && !tree->members().empty();
    SaveValue* converted = converter_->ConvertToLatest(tree ? &*tree : nullptr);
    if (dropped) *dropped = hadMembers && converted && converted->IsObject() && converted->members().empty();
    return parser_->FromJson(converted);
}

Engine::Task<SaveParsingResult> SavePipeline::GetSaveModelAsync(std::shared_ptr<ISaveIoReader> reader,
                                                                std::string cid) {
    return ReadModelAsync(std::move(reader), std::move(cid), nullptr);
}

// The parameters are taken by value because the coroutine frame must own them across the wait;
// references could dangle once the caller has moved on.
Engine::Task<SaveParsingResult> SavePipeline::ReadModelAsync(std::shared_ptr<ISaveIoReader> reader,
                                                             std::string cid, std::shared_ptr<bool> dropped) {
    // shared_from_this also requires that a shared_ptr already owns the pipeline.
    const auto self = shared_from_this();  // the frame keeps the pipeline alive while it waits
    std::string failure;
    try {
        std::optional<Engine::Bytes> bytes = co_await reader->Read(cid);
        // Having no stored bytes is a normal outcome, so it is not logged and differs from
        // Corrupted.
        if (!bytes) co_return SaveParsingResult::Empty();
        co_return SaveParsingResult{Process(*bytes, dropped.get()), false};
    } catch (const std::exception& e) {
        failure = DescribeError(e);
    }
    Engine::Log::Error("Error while processing save by {}: {}", reader->Describe(), failure);
    co_return SaveParsingResult::Corrupted();
}

Engine::Task<SaveParsingResult> SavePipeline::LoadWithRecoveryAsync(
    std::shared_ptr<ISaveIoReader> reader, std::shared_ptr<ISaveIoRecovery> recovery) {
    // Held here as well, since this frame uses packer_ and Process after its own waits.
    const auto self = shared_from_this();
    const auto dropped = std::make_shared<bool>(false);
    SaveParsingResult result = co_await ReadModelAsync(reader, {}, dropped);
    // Reading worked but gave no model. Together with hasErrors this sorts the outcome into
    // loaded, missing and damaged; only the last two go on to the companions.
    const bool missing = !result.hasErrors && result.IsEmpty();
    if (!result.hasErrors && !missing) {
        // The drop is the converters' to make; the player's old progress is still kept for a look.
        if (*dropped && recovery && recovery->KeepAsideCopy())
            Engine::Log::Warning(
                "[SavePipeline] The save is older than this build loads and starts fresh; it is kept as "
                "save.dat.failed");
        co_return result;
    }
    // Without a key nothing can load; leave the files alone for a build that has one.
    if (!recovery || !packer_->ready()) co_return result;

    // Done before the loop, because Restore puts a companion in the save file's place. A missing
    // file leaves nothing to set aside.
    if (result.hasErrors && recovery->SetAsideUnreadable())
        Engine::Log::Warning("[SavePipeline] The save file could not be read; it is kept as save.dat.failed");

    // Becomes true as soon as a companion has bytes, even if they do not load. A first start with
    // no files at all thus ends without the warning below.
    bool anyCompanion = false;
    for (const SaveCompanion companion : {SaveCompanion::Temporary, SaveCompanion::Backup}) {
        std::string failure;
        try {
            std::optional<Engine::Bytes> bytes = co_await recovery->ReadCompanion(companion);
            if (!bytes) continue;
            anyCompanion = true;
            // The companion has to load completely before Restore runs, so one that throws here
            // never replaces the save file.
            std::shared_ptr<SaveModel> model = Process(*bytes);
            // A failed Restore does not cost the player the loaded model; only the message about
            // the restored file is left out.
            if (!recovery->Restore(companion)) co_return SaveParsingResult{model, false};
            Engine::Log::Warning("[SavePipeline] The save was restored from {}", recovery->NameOf(companion));
            co_return SaveParsingResult{model, false};
        } catch (const std::exception& e) {
            // The loop goes on after this, so a broken temporary file still leaves the backup to
            // be tried.
            failure = DescribeError(e);
        }
        Engine::Log::Warning("[SavePipeline] {} does not load either: {}", recovery->NameOf(companion),
                             failure);
    }
    if (result.hasErrors || anyCompanion)
        Engine::Log::Warning("[SavePipeline] No stored save loads; starting fresh");
    // The first result is returned unchanged, so the caller can still tell a missing save from a
    // damaged one.
    co_return result;
}

std::string SavePipeline::ToJson(const SaveModel& model) const {
    return SaveValueJson::Dump(parser_->ToJson(model), zone_, 2);
}

// Building the text fails by exception and writing it by result. Both end as a log line, so a
// failed dump does not disturb the caller.
void SavePipeline::WriteJsonDump(const SaveModel& model, const std::filesystem::path& path) const {
    try {
        const Engine::IoResult written = Engine::FileSystem::WriteAllTextAtomic(path, ToJson(model));
        if (!written) Engine::Log::Error("[SavePipeline] {}", written.error());
    } catch (const std::exception& e) {
        Engine::Log::Error("[SavePipeline] The save could not be dumped: {}", DescribeError(e));
    }
}

}  // namespace Thornvale::Saves
