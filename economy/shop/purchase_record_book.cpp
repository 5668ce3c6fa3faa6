/*
 * Keeps two lists that are compared at start-up: records in the preferences saying an attempt was
 * paid, and receipts in the save saying its goods are in that save. Opening a purchase adds to
 * both lists, and cancelling takes it out of both. Deserialize brings in the loaded receipts,
 * OnPostLoad marks them as usable, and Tick then runs CompletePending, which settles the records
 * of earlier runs by granting, keeping or dropping them. Running that comparison before the
 * receipts are loaded would make delivered goods look missing and grant them twice.
 */
#include "economy/shop/purchase_record_book.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "economy/shop/resolved_purchase.h"
#include "economy/shop/shop_item.h"
#include "economy/shop/shop_items_storage.h"
#include "engine/di/injector.h"
#include "engine/log/log.h"
#include "engine/random/uuid.h"
#include "engine/serialization/json_text.h"

namespace Thornvale::Shop {

PurchaseRecordBook::PurchaseRecordBook(std::shared_ptr<Engine::Prefs> prefs,
                                       std::shared_ptr<ShopItemsStorage> items)
    : prefs_(std::move(prefs)), items_(std::move(items)) {
    // The count is taken straight after reading. Records opened later are appended behind it, so
    // an index below the count marks a record of an earlier run.
    ReadRecords();
    fromEarlierRuns_ = records_.size();
}

void PurchaseRecordBook::Inject(Engine::Injector& injector) {
    SaveableComponent::Inject(injector);
    prefs_ = injector.Get<Engine::Prefs>();
    items_ = injector.TryGet<ShopItemsStorage>();
    saveContext_ = injector.TryGet<Saves::ISaveContext>();
    // Reads again because the injected preferences replace whatever the constructor was given; the
    // clear inside ReadRecords prevents duplicates.
    ReadRecords();
    fromEarlierRuns_ = records_.size();
}

void PurchaseRecordBook::ReadRecords() {
    records_.clear();
    if (!prefs_ || !prefs_->HasKey(kPrefsKey)) return;
    Engine::Json list;
    std::string error;
    if (!Engine::ParseJson(prefs_->GetString(kPrefsKey), list, error) || !list.is_array()) {
        Engine::Log::Error("[PurchaseRecordBook] The purchase records do not read ({}); they are dropped",
                           error.empty() ? "not a list" : error);
        return;
    }
    for (const Engine::Json& entry : list) {
        const auto attempt = entry.find("attempt");
        const auto item = entry.find("item");
        // A lookup in a value that is not an object gives end(), so the finds above may run before
        // this test. The end() checks must stay ahead of the dereferences.
        if (!entry.is_object() || attempt == entry.end() || item == entry.end() || !attempt->is_string() ||
            !item->is_string()) {
            Engine::Log::Error("[PurchaseRecordBook] A purchase record is not an attempt and an item: {}",
                               Engine::DumpJson(entry, -1));
            continue;
        }
        records_.push_back({attempt->get<std::string>(), item->get<std::string>()});
    }
}

void PurchaseRecordBook::WriteRecords() {
    if (!prefs_) return;
    // An empty list removes the key instead of storing "[]", so the next start stops at the HasKey
    // test.
    if (records_.empty()) {
        prefs_->DeleteKey(kPrefsKey);
        return;
    }
    Engine::Json list = Engine::Json::array();
    for (const Record& record : records_)
        list.push_back({{"attempt", record.attempt}, {"item", record.item}});
    prefs_->SetString(kPrefsKey, Engine::DumpJson(list, -1));
}

bool PurchaseRecordBook::HasReceipt(const std::string& attempt) const {
    const std::vector<std::string>& receipts = receipts_->Attempts;
    return std::find(receipts.begin(), receipts.end(), attempt) != receipts.end();
}

void PurchaseRecordBook::Open(const ResolvedPurchase& purchase) {
    const ShopItem* item = purchase.Item();
    if (!item || purchase.AttemptId().empty()) return;
    // Goods kept in the preferences are durable with the payment: nothing to complete later.
    if (!item->GoodsLiveInSave()) return;
    OpenRecord(purchase.AttemptId(), item->Id());
}

void PurchaseRecordBook::Cancel(const ResolvedPurchase& purchase) {
    const std::string& attempt = purchase.AttemptId();
    const size_t before = records_.size();
    std::erase_if(records_, [&](const Record& record) { return record.attempt == attempt; });
    // Asks first, because Edit may copy a receipt list that a save still shares.
    if (HasReceipt(attempt)) std::erase(receipts_.Edit().Attempts, attempt);
    if (records_.size() != before) WriteRecords();
}

void PurchaseRecordBook::OpenRecord(std::string attempt, std::string item) {
    // The attempt is copied here and moved into the receipts two lines below; moving it already
    // here would leave the receipt without its id.
    records_.push_back({attempt, std::move(item)});
    WriteRecords();
    receipts_.Edit().Attempts.push_back(std::move(attempt));
    ScheduleSave();
}

std::string PurchaseRecordBook::OpenOutsideShop(std::string_view kind, std::string_view goods) {
    std::string attempt = Engine::Uuid::NewV4().ToCompactString();
    // Kind "level" with goods "ares:3" is stored as "level:ares:3". GrantAgain splits at the first
    // colon, so goods may contain colons but a kind must not.
    OpenRecord(attempt, std::string(kind) + ":" + std::string(goods));
    return attempt;
}

void PurchaseRecordBook::SetOutsideShopRecovery(std::string kind, OutsideShopRecovery recovery) {
    recoveries_[std::move(kind)] = std::move(recovery);
}

bool PurchaseRecordBook::GrantAgain(const Record& record) {
    const size_t colon = record.item.find(':');
    if (colon != std::string::npos) {
        // The map's transparent comparator lets the kind be looked up as a view. A kind with no
        // usable recovery falls through to the catalogue, which is asked for the whole
        // "kind:goods" text.
        const auto recovery = recoveries_.find(std::string_view(record.item).substr(0, colon));
        if (recovery != recoveries_.end() && recovery->second) {
            if (recovery->second(std::string_view(record.item).substr(colon + 1))) return true;
            Engine::Log::Error(
                "[PurchaseRecordBook] Purchase {} paid for '{}', whose goods can not be granted",
                record.attempt, record.item);
            return false;
        }
    }
    std::shared_ptr<ShopItem> item = items_ ? items_->ItemFor(record.item) : nullptr;
    if (!item) {
        Engine::Log::Error(
            "[PurchaseRecordBook] Purchase {} was paid for item '{}', which the catalogue no longer has; "
            "its goods can not be granted",
            record.attempt, record.item);
        return false;
    }
    item->GrantRecoveredGoods();
    return true;
}

void PurchaseRecordBook::Tick() {
    // Waits for OnPostLoad, since until then the receipts are not those of the loaded save.
    // Without a save context nothing counts as blocked.
    if (!loaded_ || completed_) return;
    if (saveContext_ && saveContext_->IsBlocked()) return;
    CompletePending();
}

// Walks the records once and builds the list to keep. Take earlier records A (receipt loaded) and
// B (no receipt) plus C from this run, so fromEarlierRuns_ is 2. A is dropped, B is granted, gets
// a receipt and is kept, and C is kept untouched. Two of three records remain, so the list is
// written; then A's receipt goes, those of B and C stay, and a save is scheduled.
bool PurchaseRecordBook::CompletePending() {
    if (completed_) return false;
    // Set before the work, so a call arriving from within a grant returns false and does not start
    // a second pass.
    completed_ = true;
    std::vector<Record> kept;
    for (size_t i = 0; i < records_.size(); ++i) {
        const Record& record = records_[i];
        // This run's own purchases wait for the next start like any other.
        if (i >= fromEarlierRuns_) {
            kept.push_back(record);
            continue;
        }
        if (HasReceipt(record.attempt)) continue;
        // A failed grant leaves the record out of the kept list, so it is not tried again at the
        // next start.
        if (!GrantAgain(record)) continue;
        receipts_.Edit().Attempts.push_back(record.attempt);
        ++recovered_;
        // Kept until a start finds the receipt on disk: the save with these goods is not written yet.
        kept.push_back(record);
        Engine::Log::Info(
            "[PurchaseRecordBook] Granted the goods of purchase {} of item '{}' again: the loaded save "
            "lacked them",
            record.attempt, record.item);
    }
    // The loop can omit records but never adds any, so comparing sizes is enough to detect a
    // change.
    const bool changed = kept.size() != records_.size();
    records_ = std::move(kept);
    if (changed) {
        WriteRecords();
        // The records go first: a receipt without its record is dropped at the next start, while a
        // record without its receipt would grant its goods once more.
        if (prefs_) prefs_->Save();
    }
    // Receipts of this start's grants stay with their records; any other receipt has done its job.
    const size_t before = receipts_->Attempts.size();
    const auto done = [&](const std::string& attempt) {
        return std::none_of(records_.begin(), records_.end(),
                            [&](const Record& record) { return record.attempt == attempt; });
    };
    // Only a change copies the record a save may still hold.
    if (std::any_of(receipts_->Attempts.begin(), receipts_->Attempts.end(), done))
        std::erase_if(receipts_.Edit().Attempts, done);
    // The size was taken after the grants added their receipts, so it reveals only removals;
    // recovered_ covers the additions.
    if (recovered_ > 0 || receipts_->Attempts.size() != before) ScheduleSave();
    return true;
}

std::shared_ptr<ShopPurchasesSaveData> PurchaseRecordBook::Serialize() {
    // The record itself, shared with the document: the next change copies it first.
    return receipts_.Snapshot();
}

void PurchaseRecordBook::Deserialize(std::shared_ptr<ShopPurchasesSaveData> save, Engine::DateTime) {
    receipts_.Reset(std::move(save));
}

void PurchaseRecordBook::OnPostLoad(Engine::TimeSpan, Engine::DateTime) {
    loaded_ = true;
}

}  // namespace Thornvale::Shop
