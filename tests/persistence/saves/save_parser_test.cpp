/*
 * Checks how SaveParser maps a SaveModel to a SaveValue document and back. ToJson writes the
 * header first, then the records in model order under their catalogue keys; FromJson accepts
 * looser forms of the same data and throws SaveError, with the path to the value, when a shape
 * does not fit. The fixture fixes the clock at kNow and the current version at 3, since both serve
 * as defaults when the header lacks them. The later tests cover polymorphic members, whose "$type"
 * marker must name a type that saves allow, in writing as in reading.
 */
#include "persistence/saves/save_parser.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_error.h"
#include "persistence/saves/save_value_json.h"
#include "tests/persistence/saves/save_test_support.h"

namespace {

using namespace Thornvale::Saves;
using SaveTests::Currency;
using SaveTests::HeroesData;
using SaveTests::LevelData;
using SaveTests::WalletData;

// 1,700,000,000 seconds after the Unix epoch is 2023-11-14 22:13:20 UTC. The LL suffix keeps the
// product in 64 bits, and a whole second passes through BSON's millisecond dates without rounding.
const int64_t kNow = Engine::kUnixEpochTicks + 1'700'000'000LL * Engine::kTicksPerSecond;

class SaveParserTest : public ::testing::Test {
protected:
    // The version is set before the parser is built from versions_, so the parser starts out with
    // 3 as the current version.
    SaveParserTest() {
        clock_ = std::make_shared<Engine::VirtualClock>(kNow);
        versions_.currentVersion = 3;
        parser_ = std::make_unique<SaveParser>(SaveTests::TestCatalogue(), versions_, clock_,
                                               Engine::TimeZone::Utc());
    }

    // The header carries the same version 3 that the fixture declares current, so these models
    // count as written by this build.
    SaveModel ModelOf(SaveModel::Components components) {
        return SaveModel(SerializationHeader(Engine::DateTime(kNow, Engine::DateTimeKind::Utc), 3),
                         std::move(components), 3);
    }
    SaveValue Parse(std::string_view json) { return SaveValueJson::Parse(json, Engine::TimeZone::Utc()); }
    // The document lives only until this returns, while callers go on reading the model, so the
    // model must not point into it.
    std::shared_ptr<SaveModel> FromText(std::string_view json) {
        const SaveValue doc = Parse(json);
        return parser_->FromJson(&doc);
    }
    // Returns a fixed text when the document loads, so a case that wrongly passes shows up as a
    // mismatch of strings. Exceptions other than SaveError are not caught and fail the test.
    std::string ErrorOf(std::string_view json) {
        try {
            FromText(json);
        } catch (const SaveError& e) {
            return e.what();
        }
        return "no error";
    }

    std::shared_ptr<Engine::VirtualClock> clock_;
    SerializationVersion versions_;
    // Declared last and therefore destroyed first, while the clock and the versions it was built
    // from still exist.
    std::unique_ptr<SaveParser> parser_;
};

// Gives the listed members values that a careless conversion would spoil: 0.1f has no exact binary
// form, 5,000,000,000 does not fit in 32 bits, the date has milliseconds, the name is not ASCII
// and one slot key is negative. Bonus stays unset, so that the writer's treatment of an empty
// optional is covered too.
std::shared_ptr<WalletData> FullWallet() {
    auto w = std::make_shared<WalletData>();
    w->Coins = 42;
    w->Gems = 3;
    w->Speed = 0.1f;
    w->Ratio = -2.5;
    w->Flag = true;
    w->Name = "ünï";
    w->Favourite = Currency::Tickets;
    w->LastClaim = Engine::DateTime(2024, 5, 6, 7, 8, 9, 123, Engine::DateTimeKind::Utc);
    w->Levels = {1, 2, 3};
    w->Counters = {{"a", 5'000'000'000}, {"b", -1}};
    w->Balances = {{Currency::Gold, 10}, {Currency::Tickets, 2}};
    w->Slots = {{-3, "left"}, {12, "right"}};
    w->Purchases = {{"bow", 1}, {"arrow", 20}};
    return w;
}

TEST_F(SaveParserTest, WritesHeaderThenRecordsInModelOrderWithDeclaredKinds) {
    auto heroes = std::make_shared<HeroesData>();
    heroes->Selected = 2;
    const SaveValue doc =
        parser_->ToJson(ModelOf({heroes, FullWallet(), std::make_shared<SaveTests::UnlistedData>()}));

    // Three members are the header, Heroes and Economy; UnlistedData was passed in but has no key.
    // The check is an ASSERT because the lines below index into the list.
    ASSERT_EQ(doc.members().size(), 3u) << "a record whose class has no key is left out";
    EXPECT_EQ(doc.members()[0].first, "header");
    EXPECT_EQ(doc.members()[1].first, "Heroes");
    EXPECT_EQ(doc.members()[2].first, "Economy");
    const SaveValue& header = *doc.Find("header");
    EXPECT_EQ(header.Find("saveDate")->kind(), SaveValue::Kind::Date);
    EXPECT_EQ(header.Find("serializationVersion")->kind(), SaveValue::Kind::Int32);

    const SaveValue& w = *doc.Find("Economy");
    std::vector<std::string> order;
    for (const auto& m : w.members()) order.push_back(m.first);
    // The order matters beyond looks: the round-trip test compares whole files byte for byte,
    // which needs a fixed order of members.
    EXPECT_EQ(order,
              (std::vector<std::string>{"Coins", "Gems", "Speed", "Ratio", "Flag", "Name", "Favourite",
                                        "LastClaim", "Levels", "Counters", "Balances", "Slots", "Purchases"}))
        << "visit order, and the empty optional is left out";
    EXPECT_EQ(w.Find("Coins")->kind(), SaveValue::Kind::Int32);
    EXPECT_EQ(w.Find("Gems")->kind(), SaveValue::Kind::Int64) << "a small int64 stays int64";
    // Speed is a float but is stored as a double. Widening is exact, so narrowing it again on load
    // gives back the same float.
    EXPECT_EQ(w.Find("Speed")->kind(), SaveValue::Kind::Double);
    EXPECT_EQ(*w.Find("Favourite"), SaveValue::String("Tickets"));
    EXPECT_EQ(w.Find("LastClaim")->kind(), SaveValue::Kind::Date);
    EXPECT_EQ(w.Find("Balances")->members()[1].first, "Tickets") << "enum keys by name";
    EXPECT_EQ(w.Find("Slots")->members()[0].first, "-3") << "number keys as decimal text";
}

TEST_F(SaveParserTest, RoundTripsEveryKindThroughTheFileBytes) {
    const SaveModel model = ModelOf({FullWallet()});
    // Goes through real BSON bytes and not just the value tree, so a kind or a precision that the
    // codec cannot hold would show up here.
    const SaveValue doc = BsonCodec::Read(BsonCodec::Write(parser_->ToJson(model), Engine::TimeZone::Utc()));
    const auto back = parser_->FromJson(&doc);
    ASSERT_TRUE(back);
    const WalletData& w = back->Get<WalletData>();
    const auto expected = FullWallet();
    EXPECT_EQ(w.Coins, expected->Coins);
    EXPECT_EQ(w.Gems, expected->Gems);
    EXPECT_EQ(w.Speed, expected->Speed);
    EXPECT_EQ(w.Ratio, expected->Ratio);
    EXPECT_EQ(w.Flag, expected->Flag);
    EXPECT_EQ(w.Name, expected->Name);
    EXPECT_EQ(w.Favourite, expected->Favourite);
    EXPECT_EQ(w.LastClaim, expected->LastClaim);
    // Checked on its own, so the test does not depend on whether comparing two dates also compares
    // their kinds.
    EXPECT_EQ(w.LastClaim.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(w.Levels, expected->Levels);
    EXPECT_EQ(w.Counters, expected->Counters);
    EXPECT_EQ(w.Balances, expected->Balances);
    EXPECT_EQ(w.Slots, expected->Slots);
    EXPECT_EQ(w.Purchases, expected->Purchases);
    EXPECT_EQ(back->Header().SaveTimestamp().Ticks(), kNow);
    EXPECT_EQ(back->Header().Version(), 3);
    // Write, read, write again: the same bytes.
    EXPECT_EQ(BsonCodec::Write(parser_->ToJson(*back), Engine::TimeZone::Utc()),
              BsonCodec::Write(parser_->ToJson(model), Engine::TimeZone::Utc()));
}

TEST_F(SaveParserTest, ReadsWhatTheGameWroteInOtherForms) {
    // Each member arrives in a form ToJson would not write: a number as text, a whole double for
    // an integer, 1 for a bool, an enum by number and a null for a string. Unknown is passed over
    // with its whole array. Economy stands before the header to show that reading does not depend
    // on their order.
    const auto model = FromText(R"({
        "Economy": {"Coins": "17", "Gems": 4.0, "Favourite": 1, "Flag": 1, "Unknown": [1, 2],
                    "Balances": {"Gems": 3, "5": 4}, "Bonus": null, "Name": null},
        "header": {"saveDate": "2020-01-02T03:04:05Z", "serializationVersion": "2"}
    })");
    ASSERT_TRUE(model);
    const WalletData& w = model->Get<WalletData>();
    EXPECT_EQ(w.Coins, 17) << "a decimal text";
    EXPECT_EQ(w.Gems, 4) << "a whole double";
    EXPECT_EQ(w.Favourite, Currency::Gems) << "an enum by number";
    EXPECT_TRUE(w.Flag);
    // Enum keys may be mixed, by name or by number. The number is the enumerator's own value: "5"
    // is Tickets, just as 1 is Gems for Favourite above.
    EXPECT_EQ(w.Balances, (std::map<Currency, int32_t>{{Currency::Gems, 3}, {Currency::Tickets, 4}}));
    EXPECT_FALSE(w.Bonus.has_value());
    EXPECT_EQ(w.Name, "");
    EXPECT_EQ(w.Ratio, 0.25) << "a missing member keeps its constructor value";
    EXPECT_EQ(model->Header().Version(), 2) << "components before the header read the same";
    EXPECT_EQ(model->Header().SaveTimestamp(),
              Engine::DateTime(2020, 1, 2, 3, 4, 5, Engine::DateTimeKind::Utc));
}

TEST_F(SaveParserTest, HeaderDefaultsAndRepeats) {
    const auto noHeader = FromText(R"({"Heroes": {"Selected": 1}, "Other": 5})");
    EXPECT_EQ(noHeader->Header().SaveTimestamp().Ticks(), kNow) << "stamped now";
    EXPECT_EQ(noHeader->Header().Version(), 3);
    EXPECT_EQ(noHeader->ComponentsList().size(), 1u) << "a property without a key is ignored";

    // An empty header is not the same as none. Its missing date stays at zero ticks and is not
    // taken from the clock, while a missing version becomes the current 3 in both cases.
    const auto bare = FromText(R"({"header": {}})");
    EXPECT_EQ(bare->Header().SaveTimestamp().Ticks(), 0);
    EXPECT_EQ(bare->Header().Version(), 3);
    EXPECT_TRUE(bare->ComponentsList().empty());

    const auto repeated =
        FromText(R"({"header": {"serializationVersion": 1}, "header": {"serializationVersion": 9}})");
    EXPECT_EQ(repeated->Header().Version(), 9) << "the last value counts";
    // Version 9 is above the fixture's current 3, and that marks the model as coming from a newer
    // build.
    EXPECT_TRUE(repeated->CameFromNewBuild());
    // A null document gives a null model and no exception.
    EXPECT_FALSE(parser_->FromJson(nullptr));
}

TEST_F(SaveParserTest, ValuesOfTheWrongShapeAreErrors) {
    struct Case {
        const char* name;
        const char* json;
        const char* error;
    };
    // Messages are compared in full. The path starts at the record's key and adds ".member", or
    // "[index]" for a list, so the second element of Levels reads Economy.Levels[1]. A null record
    // is the exception and names the C++ type instead. Whatever a message says about the single
    // entry, it arrives here as a SaveError, so the whole document fails to load.
    const Case cases[] = {
        {"null record", R"({"Economy": null})", "Type SaveTests::WalletData is not ISaveComponent!"},
        {"record not an object", R"({"Economy": [1]})", "Economy: expected object, found array"},
        {"text for an int", R"({"Economy": {"Coins": "many"}})",
         "Economy.Coins: expected int32, found string \"many\""},
        {"int out of range", R"({"Economy": {"Coins": 3000000000}})",
         "Economy.Coins: expected int32, found int64 3000000000"},
        {"null for an int", R"({"Economy": {"Coins": null}})", "Economy.Coins: expected int32, found null"},
        {"object for a list", R"({"Economy": {"Levels": {"a": 1}}})",
         "Economy.Levels: expected list, found object"},
        {"bad list element", R"({"Economy": {"Levels": [1, "x"]}})",
         "Economy.Levels[1]: expected int32, found string \"x\""},
        {"unknown enum name", R"({"Economy": {"Favourite": "Silver"}})",
         "Economy.Favourite: expected a value of Currency, found string \"Silver\""},
        {"bad map key", R"({"Economy": {"Slots": {"x": "y"}}})",
         "Economy.Slots.x: is not a valid key; the entry is skipped"},
        {"header not an object", R"({"header": 5})", "header: expected object, found int32 5"},
        {"type at a record's root", R"({"Heroes": {"$type": "SaveTests::HeroesData, Bowfolk"}})",
         "Heroes: carries a \"$type\" marker, which only polymorphic members may"},
        {"type on a plain member", R"({"Economy": {"Purchases": [{"$type": "X, Bowfolk"}]}})",
         "Economy.Purchases[0]: carries a \"$type\" marker where its declared type admits none"},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.json), c.error) << c.name;
}

TEST_F(SaveParserTest, TypeMarkersOnlyForTheAllowedPrizeState) {
    auto level = std::make_shared<LevelData>();
    auto prize = std::make_unique<SaveTests::PrizeState>();
    prize->Collected = true;
    prize->Amount = 4;
    // The map owns the state from here on, and prize is null afterwards.
    level->States["gate-1"] = std::move(prize);
    level->States["gate-2"] = nullptr;
    const SaveValue doc = parser_->ToJson(ModelOf({level}));
    const SaveValue& states = *doc.Find("SlingshotLevel")->Find("States");
    EXPECT_EQ(states.Find("gate-1")->members().front().first, "$type") << "the marker comes first";
    // The marker's text is not the C++ class name: PrizeState is written under a longer name, and
    // the reader looks that name up to create the object again.
    EXPECT_EQ(*states.Find("gate-1")->Find("$type"),
              SaveValue::String("SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk"));
    EXPECT_TRUE(states.Find("gate-2")->IsNull()) << "a null map entry is written as null";

    const auto back = parser_->FromJson(&doc);
    // This refers into the model, so back has to stay alive while read is used.
    const auto& read = back->Get<LevelData>().States;
    ASSERT_EQ(read.size(), 2u);
    // The map holds interface pointers; a successful cast proves that the marker brought back the
    // concrete type.
    auto* state = dynamic_cast<SaveTests::PrizeState*>(read.at("gate-1").get());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->Collected);
    EXPECT_EQ(state->Amount, 4);
    EXPECT_EQ(read.at("gate-2"), nullptr);

    EXPECT_EQ(
        ErrorOf(
            R"({"SlingshotLevel": {"States": {"g": {"$type": "SlingshotGame.Gameplay.Prizes.OtherState, Bowfolk"}}}})"),
        "SlingshotLevel.States.g: \"$type\" names SlingshotGame.Gameplay.Prizes.OtherState, Bowfolk, which "
        "saves may not create")
        << "admitted by the member, not allowed by saves";
    // A name that has nothing to do with the member gets the same refusal as OtherState above, and
    // no object is created for it.
    EXPECT_EQ(
        ErrorOf(R"({"SlingshotLevel": {"States": {"g": {"$type": "System.Diagnostics.Process, System"}}}})"),
        "SlingshotLevel.States.g: \"$type\" names System.Diagnostics.Process, System, which saves may not "
        "create");
    EXPECT_EQ(ErrorOf(R"({"SlingshotLevel": {"States": {"g": {"Amount": 1}}}})"),
              "SlingshotLevel.States.g: has no \"$type\" marker; the value is kept")
        << "an interface needs its marker";
    // Here the marker sits on the map itself, where it could be mistaken for an entry with the key
    // "$type". The reader rejects it instead.
    EXPECT_EQ(
        ErrorOf(
            R"({"SlingshotLevel": {"States": {"$type": "SlingshotGame.Gameplay.Prizes.SlingshotLevelPrizeState, Bowfolk"}}})"),
        "SlingshotLevel.States: a map carries no \"$type\" marker");
}

TEST_F(SaveParserTest, ARecordThatCannotBeWrittenStopsTheDocument) {
    auto level = std::make_shared<LevelData>();
    level->States["x"] = std::make_unique<SaveTests::PrizeState>();
    // Shows first that this model can be written, so the failures below come from the replaced
    // entry alone. The model shares the level record, so changing the map is enough to change what
    // is written.
    EXPECT_NO_THROW(parser_->ToJson(ModelOf({level})));

    // A type the member admits but saves do not: writing it would make a file that cannot load.
    level->States["x"] = std::make_unique<SaveTests::OtherState>();
    EXPECT_THROW(parser_->ToJson(ModelOf({level})), SaveError);

    // A polymorphic value of a type without a marker name cannot be written.
    class Anonymous final : public SaveTests::IPrizeState {
    public:
        // Visits no fields, which leaves the missing marker name as the reason for the failure.
        void Visit(Engine::FieldVisitor&) override {}
    };
    level->States["x"] = std::make_unique<Anonymous>();
    EXPECT_THROW(parser_->ToJson(ModelOf({level})), SaveError);
}

}  // namespace
