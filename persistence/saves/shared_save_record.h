#pragma once
#include <atomic>
#include <memory>
#include <utility>

#include "persistence/saves/save_component.h"
#include "persistence/saves/save_record_copy.h"

namespace Thornvale::Saves {

// How a shared record is copied when changed under a snapshot: by its copy constructor, or from
// its field description (CopySaveRecord) for records holding owned polymorphic values.
enum class SaveRecordCopying { Plain, ByFields };

// A component's record that a save snapshot shares instead of copying: Snapshot() hands the record
// itself to the document, and the next change copies it first only while a snapshot still holds
// it. A save request then costs a reference instead of a copy of every list and map, and a record
// that is not changed again before its save is written is never copied at all. Main thread only.
//
//   std::shared_ptr<EconomySaveData> Serialize() override { return record_.Snapshot(); }
//   void Deserialize(std::shared_ptr<EconomySaveData> save, Engine::DateTime) override {
//       record_.Reset(std::move(save));
//   }
//   void AddGold(int64_t amount) { record_.Edit().Gold += amount; ScheduleSave(); }
//
// A record whose members cannot simply be copied (owned polymorphic values) names ByFields.
template <SaveDataType T, SaveRecordCopying kCopying = SaveRecordCopying::Plain>
class SharedSaveRecord {
public:
    SharedSaveRecord() : record_(std::make_shared<T>()) {}
    explicit SharedSaveRecord(std::shared_ptr<T> record) { Reset(std::move(record)); }

    const T& Get() const { return *record_; }
    const T* operator->() const { return record_.get(); }

    // The record to change. Do not keep the reference past the next Snapshot(): the snapshot's
    // record must not change under the worker that converts it.
    T& Edit() {
        if (record_.use_count() > 1) {
            if constexpr (kCopying == SaveRecordCopying::Plain) {
                record_ = std::make_shared<T>(*record_);
            } else {
                record_ = CopySaveRecord(*record_);
            }
        } else {
            // The last snapshot let go: what its worker read happened before the writes to come.
            std::atomic_thread_fence(std::memory_order_acquire);
        }
        return *record_;
    }

    // The record for a new document, shared with it: the return value of Serialize.
    std::shared_ptr<T> Snapshot() const { return record_; }

    // Takes a loaded or fresh-start record (Deserialize); null stands for a fresh record.
    void Reset(std::shared_ptr<T> record) { record_ = record ? std::move(record) : std::make_shared<T>(); }

    // Whether a document still holds the record (for tests and diagnostics).
    bool shared() const { return record_.use_count() > 1; }

private:
    std::shared_ptr<T> record_;
};

}  // namespace Thornvale::Saves
