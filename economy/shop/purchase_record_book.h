#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/connection.h"
#include "engine/di/fwd.h"
#include "engine/di/lifecycle_interfaces.h"
#include "engine/io/prefs.h"
#include "persistence/saves/save_component.h"
#include "persistence/saves/save_context.h"
#include "persistence/saves/saveable_component.h"
#include "persistence/saves/shared_save_record.h"

namespace Thornvale::Shop {

class ResolvedPurchase;
class ShopItemsStorage;

// The save document's side of the purchase records: the attempts whose goods the document holds.
class ShopPurchasesSaveData final : public Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "ShopPurchases";
    std::vector<std::string> Attempts;
    void Visit(Engine::FieldVisitor& v) { v.Field("Attempts", Attempts); }
};

// Makes a paid purchase whole across a crash. The payment, the item's bought count and stacks and
// a record of the attempt reach the preferences in one durable write; goods kept in the save
// document go in with a receipt of the attempt, so one save snapshot holds both. At the next
// start, once the save is applied and saving is allowed again, every record whose receipt the
// loaded save lacks has its goods granted again (once: the grant writes the receipt), and every
// record whose receipt is there is cleared with it.
class PurchaseRecordBook final : public Saves::SaveableComponent<ShopPurchasesSaveData>,
                                 public Engine::ITickable {
public:
    // The preferences key of the records: a JSON list of {"attempt", "item"}.
    static constexpr std::string_view kPrefsKey = "local:PurchaseRecords";

    PurchaseRecordBook() = default;
    // Outside a container (tools, benchmarks): no save module, so receipts are kept but never
    // written, and the completion runs only when asked.
    PurchaseRecordBook(std::shared_ptr<Engine::Prefs> prefs, std::shared_ptr<ShopItemsStorage> items);
    // The preferences, the catalogue's items and the save context; then the base's injection.
    void Inject(Engine::Injector& injector);

    // Records the attempt in the preferences (no flush: the payment's write takes it along) and,
    // for goods kept in the save, adds its receipt and asks for a save. Call it inside the
    // wallet's same-write step, before the item books the purchase.
    void Open(const ResolvedPurchase& purchase);
    // Takes back the record and receipt of an attempt whose goods were not granted after all
    // (the buyer undid the payment); nothing when the attempt has none.
    void Cancel(const ResolvedPurchase& purchase);

    // Goods bought outside the shop (a god's level for tokens) keep the same kind of record:
    // the item names `kind` and the goods as "kind:goods". Open it inside the wallet's same-write
    // step, after the goods changed in memory; the fresh attempt id is returned.
    std::string OpenOutsideShop(std::string_view kind, std::string_view goods);
    // What grants again the goods of such a record whose receipt the loaded save lacks; it gets
    // the goods text and answers false when they can not be granted (one error line, dropped).
    // Set before the start-up completion runs (a kind without one counts as a missing item).
    using OutsideShopRecovery = std::function<bool(std::string_view goods)>;
    void SetOutsideShopRecovery(std::string kind, OutsideShopRecovery recovery);

    // The start-up completion, run once from the first tick after the save is applied and
    // saving is unblocked.
    void Tick() override;
    // Runs the completion now (also what Tick runs); false when it has already run.
    bool CompletePending();

    // What the records and the receipts hold now, for views and tests.
    struct Record {
        std::string attempt;
        std::string item;
    };
    const std::vector<Record>& records() const { return records_; }
    const std::vector<std::string>& receipts() const { return receipts_->Attempts; }
    // Goods granted again by the completion of this run.
    int recoveredCount() const { return recovered_; }

    std::shared_ptr<ShopPurchasesSaveData> Serialize() override;
    void Deserialize(std::shared_ptr<ShopPurchasesSaveData> save, Engine::DateTime lastSaveTime) override;
    void OnPostLoad(Engine::TimeSpan timeSinceSave, Engine::DateTime utcNow) override;

private:
    void ReadRecords();
    void WriteRecords();
    bool HasReceipt(const std::string& attempt) const;
    void OpenRecord(std::string attempt, std::string item);
    // Grants a record's goods again: an outside-shop recovery by its kind, else the catalogue item.
    bool GrantAgain(const Record& record);

    std::shared_ptr<Engine::Prefs> prefs_;
    std::shared_ptr<ShopItemsStorage> items_;
    std::shared_ptr<Saves::ISaveContext> saveContext_;
    std::vector<Record> records_;
    std::map<std::string, OutsideShopRecovery, std::less<>> recoveries_;
    Saves::SharedSaveRecord<ShopPurchasesSaveData> receipts_;
    // How many of the records were read at start-up (the rest are this run's).
    size_t fromEarlierRuns_ = 0;
    bool loaded_ = false;
    bool completed_ = false;
    int recovered_ = 0;
};

}  // namespace Thornvale::Shop
