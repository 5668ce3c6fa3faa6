/*
 * Sends unsigned 32-bit fields through the writer, the BSON bytes and the reader, and expects the
 * same numbers back, with one Visit method serving both directions.
 */
#include "persistence/saves/save_value_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/datetime/time_zone.h"
#include "persistence/saves/bson_codec.h"
#include "persistence/saves/save_value_reader.h"

namespace {

using namespace Thornvale::Saves;

struct Counters {
    uint32_t Gems = 0;
    std::vector<uint32_t> History;
    void Visit(Engine::FieldVisitor& v) {
        v.Field("Gems", Gems);
        v.Field("History", History);
    }
};

TEST(SaveValueWriter, UnsignedThirtyTwoBitValuesRoundTripThroughTheFileBytes) {
    const Engine::TimeZone utc = Engine::TimeZone::Utc();
    // The values sit on both sides of the signed limit: 2,147,483,647 is the largest number a
    // signed 32-bit integer holds, 2,147,483,648 is the first that does not fit, and 4,294,967,295
    // would come back as -1 if its bits were read as signed.
    for (const uint32_t value : {0u, 2'147'483'647u, 2'147'483'648u, 3'000'000'000u, 4'294'967'295u}) {
        SCOPED_TRACE(value);
        Counters written;
        written.Gems = value;
        written.History = {value, 1u};
        SaveValueWriter writer;
        written.Visit(writer);
        SaveValue document = SaveValue::Object();
        document.Set("Counters", writer.Take());

        const SaveValue read = BsonCodec::Read(BsonCodec::Write(document, utc));
        Counters back;
        SaveValueReader reader(*read.Find("Counters"), "Counters", utc, {});
        back.Visit(reader);
        EXPECT_FALSE(reader.failed()) << reader.error();
        EXPECT_EQ(back.Gems, value);
        EXPECT_EQ(back.History, written.History);
    }
}

}  // namespace
