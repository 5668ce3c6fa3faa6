/*
 * Compares two ways of turning a save model into BSON: SaveParser::ToBson in one step, and
 * SaveParser::ToJson followed by BsonCodec::Write. The second is the reference, so no expected
 * bytes are stored here: the output must be identical, and where the reference throws a SaveError
 * the direct path must throw one with the same text. The last test takes a model through
 * SavePacker to an enciphered file and back.
 */
#include "persistence/saves/save_bson_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_packer.h"
#include "persistence/saves/save_parser.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using SaveTests::Currency;
using SaveTests::HeroesData;
using SaveTests::LevelData;
using SaveTests::WalletData;
using Bytes = std::vector<uint8_t>;

// A fixed instant, 1,700,000,000 seconds after the Unix epoch, used by the clock and the headers
// so that results do not depend on when the tests run.
const int64_t kNow = Engine::kUnixEpochTicks + 1'700'000'000LL * Engine::kTicksPerSecond;
// Local dates must be made UTC the same way on both paths.
const Engine::TimeZone kPlusTwo = Engine::TimeZone::Fixed(2 * 3600);

// A record whose deepest object sits `links` + 2 levels below the file's root: the codec's depth
// limit must hold on both paths.
struct Link {
    std::unique_ptr<Link> next;
    void Visit(Engine::FieldVisitor& v) { v.Field("next", next); }
};
// The record is one level below the root, first is the second, and each link adds one: three links
// put the deepest object at level five.
class ChainData final : public ISaveComponent {
public:
    static constexpr std::string_view kSaveKey = "Ads";
    Link first;
    void Visit(Engine::FieldVisitor& v) { v.Field("first", first); }
};
// Adds the links one behind another, with at moving to each new tail; zero links leave first alone
// with a null next.
std::shared_ptr<ChainData> ChainOf(int links) {
    auto chain = std::make_shared<ChainData>();
    Link* at = &chain->first;
    for (int i = 0; i < links; ++i) {
        at->next = std::make_unique<Link>();
        at = at->next.get();
    }
    return chain;
}

// Gives members values that are easy to get wrong: negative numbers, 5,000,000,000 (beyond 32
// bits), text outside ASCII, an empty map key and an empty string.
std::shared_ptr<WalletData> FullWallet() {
    auto w = std::make_shared<WalletData>();
    w->Coins = -42;
    w->Gems = 5'000'000'000;
    w->Speed = 0.1f;
    w->Ratio = -2.5;
    w->Flag = true;
    w->Name = "ünï";
    w->Favourite = static_cast<Currency>(9);  // a value without a name stays a number
    // Being Local, 07:08:09.123 has to be stored as 05:08:09.123 UTC under kPlusTwo.
    w->LastClaim = Engine::DateTime(2024, 5, 6, 7, 8, 9, 123, Engine::DateTimeKind::Local);
    // BSON stores an array as a document named by position, so twelve elements run from "0" to
    // "11" and the names grow in length on the way.
    w->Levels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};  // two-digit indices
    w->Counters = {{"a", 5'000'000'000}, {"", -1}};
    w->Balances = {{Currency::Gold, 10}, {Currency::Tickets, 2}};
    w->Slots = {{-3, "left"}, {12, ""}};
    w->Bonus = 7;
    w->Purchases = {{"bow", 1}, {"arrow", 20}};
    return w;
}

// Both paths use the same parser_ and the same zone, so a difference in bytes points at the
// writing itself.
class SaveBsonWriterTest : public ::testing::Test {
protected:
    SaveBsonWriterTest() {
        auto catalogue = SaveTests::TestCatalogue();
        catalogue->Add<ChainData>();
        versions_.currentVersion = 3;
        parser_ = std::make_unique<SaveParser>(catalogue, versions_, clock_, Engine::TimeZone::Utc());
    }
    // Every model gets the same ticks and version 3, matching versions_; headerKind changes how
    // the header's date is labelled, not its ticks.
    SaveModel ModelOf(SaveModel::Components components,
                      Engine::DateTimeKind headerKind = Engine::DateTimeKind::Utc) {
        return SaveModel(SerializationHeader(Engine::DateTime(kNow, headerKind), 3), std::move(components),
                         3);
    }
    // What the save file held before records were written straight: the tree, then the codec.
    Bytes ThroughTheTree(const SaveModel& model) const {
        return BsonCodec::Write(parser_->ToJson(model), kPlusTwo);
    }
    // Returns the text of the SaveError that the write throws, or "no error" if it finishes; an
    // exception of another type passes through to the test.
    std::string ErrorOf(const std::function<void()>& write) const {
        try {
            write();
        } catch (const SaveError& e) {
            return e.what();
        }
        return "no error";
    }

    std::shared_ptr<Engine::VirtualClock> clock_ = std::make_shared<Engine::VirtualClock>(kNow);
    SerializationVersion versions_;
    std::unique_ptr<SaveParser> parser_;
};

TEST_F(SaveBsonWriterTest, WritesTheBytesOfTheTreeAndTheCodec) {
    auto heroes = std::make_shared<HeroesData>();
    heroes->Heroes = {{"archer", 2}, {"", 0}};
    heroes->Selected = 1;
    auto level = std::make_shared<LevelData>();
    level->States["open"] = std::make_unique<SaveTests::PrizeState>();
    level->States["gone"] = nullptr;  // a null entry in a map is kept
    level->Attempts = 3;
    auto sparse = std::make_shared<WalletData>();
    // Adds the Unspecified date kind to the Local one in FullWallet; the members not set here stay
    // at their defaults.
    sparse->LastClaim = Engine::DateTime(2020, 1, 1, Engine::DateTimeKind::Unspecified);
    // Coins is 1 here and -42 in a plain FullWallet, so the bytes tell which of the two wallets
    // was kept.
    auto second = FullWallet();
    second->Coins = 1;

    struct Case {
        const char* what;
        SaveModel::Components records;
        Engine::DateTimeKind headerKind = Engine::DateTimeKind::Utc;
    };
    // In the last case, kMaxDepth - 2 links put the deepest object exactly kMaxDepth levels down,
    // the greatest depth that must still be written.
    const std::vector<Case> cases = {
        {"no records", {}},
        {"every kind of member", {FullWallet()}},
        {"defaults, an empty optional left out", {sparse}},
        {"nested lists and polymorphic values", {heroes, level}},
        {"records without a key are left out",
         {std::make_shared<SaveTests::UnlistedData>(), heroes, nullptr}},
        {"a local header date", {heroes}, Engine::DateTimeKind::Local},
        {"a class twice: the last record in the first one's place", {FullWallet(), heroes, second}},
        {"nested to the limit", {ChainOf(BsonCodec::kMaxDepth - 2)}},
    };
    for (const Case& c : cases) {
        const SaveModel model = ModelOf(c.records, c.headerKind);
        EXPECT_EQ(parser_->ToBson(model, kPlusTwo), ThroughTheTree(model)) << c.what;
    }
}

TEST_F(SaveBsonWriterTest, RefusesWhatTheTreeAndTheCodecRefuse) {
    auto other = std::make_shared<LevelData>();
    other->States["x"] = std::make_unique<SaveTests::OtherState>();
    auto nul = std::make_shared<WalletData>();
    // The explicit length of 3 keeps the NUL and the b; a plain literal would end after a. BSON
    // ends names with a NUL, so it cannot hold this one.
    nul->Counters[std::string("a\0b", 3)] = 1;

    struct Case {
        const char* what;
        std::shared_ptr<ISaveComponent> record;
    };
    // One link more than the deepest accepted chain puts the last object at kMaxDepth + 1.
    const std::vector<Case> cases = {
        {"a type saves may not hold", other},
        {"a NUL in a name", nul},
        {"nesting one beyond the limit", ChainOf(BsonCodec::kMaxDepth - 1)},
    };
    for (const Case& c : cases) {
        const SaveModel model = ModelOf({c.record});
        const std::string expected = ErrorOf([&] { ThroughTheTree(model); });
        // The reference has to fail here; otherwise two results of "no error" would match and the
        // case would prove nothing.
        EXPECT_NE(expected, "no error") << c.what;
        EXPECT_EQ(ErrorOf([&] { parser_->ToBson(model, kPlusTwo); }), expected) << c.what;
    }
}

TEST_F(SaveBsonWriterTest, ThePackedModelDeciphersToTheSameDocument) {
    const SavePacker packer(SaveTests::TestKeySettings(), kPlusTwo);
    const SaveModel model = ModelOf({FullWallet(), std::make_shared<HeroesData>()});
    const Bytes file = packer.PackModel(model, *parser_);
    // Deciphers without Unpack, so the written bytes are checked before the reading code plays a
    // part.
    EXPECT_EQ(SaveTests::DecryptWithTestKey(file), ThroughTheTree(model));
    const std::optional<SaveValue> document = packer.Unpack(std::optional<Bytes>(file));
    ASSERT_TRUE(document);
    const auto back = parser_->FromJson(&*document);
    ASSERT_TRUE(back);
    // The number does not fit in 32 bits, so a narrowing on the way out or back would show.
    EXPECT_EQ(back->Get<WalletData>().Gems, 5'000'000'000);
}

}  // namespace
