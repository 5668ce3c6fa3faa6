#pragma once
// A world in which a test item priced in gems grants goods kept in the save document: the save
// module over a data folder, the preferences, the wallet, the shop with a gem buyer that pays in
// one step, and the purchase records. Used by the record book's tests and the purchase crash test.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "economy/contracts/currencies.h"
#include "economy/shop/buyer.h"
#include "economy/shop/i_shop.h"
#include "economy/shop/purchase_record_book.h"
#include "economy/shop/shop_item.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/di/project_context.h"
#include "engine/io/prefs.h"
#include "persistence/saves/saveable_component.h"
#include "tests/economy/shop/shop_test_support.h"

namespace PurchaseTesting {

inline constexpr int32_t kStartGems = 1'000'000;
inline constexpr int32_t kPrice = 7;

// The goods: arrows kept in the save document.
class ArrowsData final : public Thornvale::Saves::ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Economy";
    int32_t Arrows = 0;
    void Visit(Engine::FieldVisitor& v) { v.Field("Arrows", Arrows); }
};

class ArrowsSave final : public Thornvale::Saves::SaveableComponent<ArrowsData> {
public:
    int32_t arrows = 0;
    void Add(int32_t count) {
        arrows += count;
        ScheduleSave();
    }
    std::shared_ptr<ArrowsData> Serialize() override {
        auto data = std::make_shared<ArrowsData>();
        data->Arrows = arrows;
        return data;
    }
    void Deserialize(std::shared_ptr<ArrowsData> save, Engine::DateTime) override { arrows = save->Arrows; }
};

// The gem price currency asset.
class GemsPrice final : public Thornvale::Shop::Currency {};

// A pack of one arrow for kPrice gems.
class ArrowPack final : public Thornvale::Shop::ShopItem {
public:
    std::shared_ptr<ArrowsSave> goods;
    int refused = 0;
    bool GoodsLiveInSave() const override { return true; }

protected:
    void BoughtSucceeded() override { goods->Add(1); }
    void BoughtFailed() override { ++refused; }
};

// Pays the price in gems through the one-step purchase.
class GemsBuyer final : public Thornvale::Shop::Buyer<GemsPrice, Thornvale::Shop::TransactionInfo> {
public:
    void Inject(Engine::Injector& injector);
    bool CanBuy(const Thornvale::Shop::ResolvedPricing&) override { return true; }

protected:
    void Buy(const std::shared_ptr<Thornvale::Shop::ResolvedPurchase>& purchase,
             const std::shared_ptr<const Thornvale::Shop::TransactionInfo>&) override;

private:
    std::shared_ptr<Thornvale::Wallet::IWallet> wallet_;
};

// Writes the save key and versions the world reads into `assets`.
void WriteSettings(const std::filesystem::path& assets);

// The world over `dataDir`, with the settings written once in `assets`.
class PurchaseWorld {
public:
    PurchaseWorld(const std::filesystem::path& dataDir, const std::filesystem::path& assets);
    ~PurchaseWorld();

    // Start-up steps 4, 11 and 12, then one frame, in which the records' completion runs.
    bool Start();
    // One purchase of the pack.
    void Buy();
    // One frame, after the workers have finished what they were doing.
    void Frame();
    // One frame (its late tick hands over a requested save), then frames until no save is
    // converting or waiting to be written.
    bool WaitForWrites();

    Engine::World& world() { return *world_; }
    Engine::DiContainer& container() { return context_->container(); }
    Engine::Prefs& prefs() { return *prefs_; }
    ArrowPack& item() { return *item_; }
    ArrowsSave& goods() { return *goods_; }
    Thornvale::Shop::PurchaseRecordBook& book() { return *book_; }
    int32_t gems();
    int32_t paidPurchases() { return (kStartGems - gems()) / kPrice; }

private:
    bool PumpUntil(const std::function<bool()>& done, int frames = 200);

    std::shared_ptr<Engine::VirtualClock> clock_;
    std::unique_ptr<Engine::World> world_;
    std::unique_ptr<Engine::ProjectContext> context_;
    std::shared_ptr<Engine::Prefs> prefs_;
    ShopTesting::ManualClock time_;
    std::shared_ptr<ArrowPack> item_;
    std::shared_ptr<ArrowsSave> goods_;
    std::shared_ptr<Thornvale::Shop::PurchaseRecordBook> book_;
    std::shared_ptr<Thornvale::Shop::IShop> shop_;
};

}  // namespace PurchaseTesting
