// The pose's stored form: what packs, what reads back, and every record the codec refuses.
#include "slingshot/gameplay/slingshot_body_codec.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/text/base64.h"
#include "tests/slingshot/gameplay/raw_deflate.h"

namespace {

using SlingshotGame::SlingshotAttemptBodyData;
using SlingshotGame::SlingshotBodyCodec;
using SlingshotGame::SlingshotBodyNodeData;

SlingshotBodyNodeData Node(std::string path, std::string name) {
    return {
        std::move(path), std::move(name), {1.5f, -2.0f, 0.25f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
}

SlingshotAttemptBodyData Body() {
    SlingshotAttemptBodyData body;
    body.LevelNumber = 7;
    body.AerodynamicsLevel = 3;
    body.ClothIndex = 2;
    body.Nodes = {Node("", ""), Node("0/1", "Spine"), Node("0/1/2", "Head")};
    return body;
}

// Base64 of a raw-Deflated record, for records the codec never writes.
std::string Packed(const std::vector<uint8_t>& record) {
    return Engine::Base64::Encode(SlingshotTestSupport::RawDeflate(record));
}

// The inflated record of a packed text.
std::vector<uint8_t> Record(const std::string& packed) {
    // For text that Pack made, as the decoded value is taken without a test.
    const std::vector<uint8_t> bytes = *Engine::Base64::Decode(packed);
    z_stream stream{};
    // Negative window bits tell zlib to expect no header or checksum, as RawDeflate writes none.
    inflateInit2(&stream, -15);
    // 1 MiB, the largest record the codec accepts; a longer one would come back cut to this size.
    std::vector<uint8_t> out(1 << 20);
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    inflateEnd(&stream);
    return out;
}

// Overwrites four bytes in place, low byte first, so at + 4 must lie within the record. The cast
// to unsigned makes -1 come out as four 0xff bytes.
void PutInt32(std::vector<uint8_t>& record, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i)
        record[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(SlingshotBodyCodec, APosePacksAndReadsBackEqualAndAnEmptyOneIsTwentyFourBytes) {
    const SlingshotAttemptBodyData body = Body();
    const std::optional<std::string> packed = SlingshotBodyCodec::Pack(body);
    ASSERT_TRUE(packed.has_value());
    EXPECT_EQ(SlingshotBodyCodec::Unpack(*packed), body);

    SlingshotAttemptBodyData empty;
    const std::string emptyPacked = *SlingshotBodyCodec::Pack(empty);
    // This is the header alone. The tests below patch its format marker at byte 0, its version at
    // 4 and its node count at 20.
    EXPECT_EQ(Record(emptyPacked).size(), 24u);
    EXPECT_EQ(SlingshotBodyCodec::Unpack(emptyPacked), empty);

    // A path of 4096 bytes still packs; the next test has a name one byte longer refused.
    SlingshotAttemptBodyData longest = Body();
    longest.Nodes[1].Path = std::string(4096, 'p');
    EXPECT_EQ(SlingshotBodyCodec::Unpack(*SlingshotBodyCodec::Pack(longest)), longest);
}

TEST(SlingshotBodyCodec, APoseOutsideTheRecordsRulesDoesNotPack) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // std::function rather than a function pointer, because one row captures nan.
    const std::pair<const char*, std::function<void(SlingshotAttemptBodyData&)>> cases[] = {
        {"version 2", [](auto& b) { b.Version = 2; }},
        {"4097 nodes", [](auto& b) { b.Nodes.assign(4097, Node("", "")); }},
        {"a rotation of three", [](auto& b) { b.Nodes[0].Rotation.pop_back(); }},
        {"a scale that is no number", [nan](auto& b) { b.Nodes[2].Scale[1] = nan; }},
        {"a 4097-byte name", [](auto& b) { b.Nodes[1].Name = std::string(4097, 'n'); }},
    };
    // Each row spoils a fresh body, so one broken rule is tested at a time.
    for (const auto& [what, spoil] : cases) {
        SlingshotAttemptBodyData body = Body();
        spoil(body);
        EXPECT_FALSE(SlingshotBodyCodec::Pack(body).has_value()) << what;
    }
}

TEST(SlingshotBodyCodec, OnlyExactlyAValidRecordUnpacks) {
    // Rows copy this valid record and damage the copy, so the refusal comes from the damage.
    const std::vector<uint8_t> good = Record(*SlingshotBodyCodec::Pack(Body()));
    const std::pair<const char*, std::function<std::string()>> cases[] = {
        {"empty text", [] { return std::string(); }},
        {"not Base64", [] { return std::string("not base64!"); }},
        {"Base64 of no Deflate stream",
         [] {
             return Engine::Base64::Encode({0xff, 0xff, 0xff, 0xff});
         }},
        {"one byte more",
         [&] {
             // Bytes left over after the last node are refused, not skipped.
             auto r = good;
             r.push_back(0);
             return Packed(r);
         }},
        {"cut inside the last node",
         [&] {
             // A record ends with the last node's ten floats, so three bytes less cuts into the
             // final one.
             auto r = good;
             r.resize(r.size() - 3);
             return Packed(r);
         }},
        {"another format marker",
         [&] {
             auto r = good;
             PutInt32(r, 0, 2);
             return Packed(r);
         }},
        {"version 2",
         [&] {
             auto r = good;
             PutInt32(r, 4, 2);
             return Packed(r);
         }},
        {"4097 nodes claimed",
         [&] {
             auto r = good;
             PutInt32(r, 20, 4097);
             return Packed(r);
         }},
        {"a negative node count",
         [&] {
             // Read as unsigned, this count would be 4,294,967,295.
             auto r = good;
             PutInt32(r, 20, -1);
             return Packed(r);
         }},
        {"a record of 1 MiB and one byte",
         [&] {
             auto r = good;
             r.resize(1'048'577);
             return Packed(r);
         }},
        {"text past 2,097,152 characters", [] { return std::string(2'097'156, 'A'); }},
    };
    for (const auto& [what, text] : cases)
        EXPECT_FALSE(SlingshotBodyCodec::Unpack(text()).has_value()) << what;

    // A record claiming a 4097-byte path.
    std::vector<uint8_t> claim(24, 0);
    PutInt32(claim, 0, 1);
    PutInt32(claim, 4, 1);
    PutInt32(claim, 20, 1);
    claim.push_back(0x01);
    claim.push_back(0x10);  // 4097, little-endian
    // The path, the length of an empty name and ten floats follow, so the record is long enough
    // and the claimed length itself has to be refused.
    claim.resize(claim.size() + 4097 + 2 + 40, 0);
    EXPECT_FALSE(SlingshotBodyCodec::Unpack(Packed(claim)).has_value());
}

// 256 nodes whose path lengths make the record `size` bytes long.
SlingshotAttemptBodyData BodyOfRecordSize(size_t size) {
    SlingshotAttemptBodyData body;
    // Two-byte lengths for the path and the name, then ten 4-byte floats.
    const size_t perNode = 2 + 2 + 40;
    // For 1,048,576 this leaves 1,037,288 path bytes: 253 full paths of 4096, one of 1000 and two
    // empty. size must be at least 11,288, or the subtraction wraps around.
    size_t rest = size - 24 - 256 * perNode;
    for (int i = 0; i < 256; ++i) {
        const size_t path = std::min<size_t>(rest, 4096);
        rest -= path;
        body.Nodes.push_back(Node(std::string(path, 'p'), ""));
    }
    return body;
}

TEST(SlingshotBodyCodec, TheInflatedLimitHoldsToTheByteAndPackWritesNothingUnpackWouldRefuse) {
    SlingshotAttemptBodyData body = BodyOfRecordSize(1'048'576);
    const std::vector<uint8_t> exact = Record(*SlingshotBodyCodec::Pack(body));
    ASSERT_EQ(exact.size(), 1'048'576u);
    EXPECT_TRUE(SlingshotBodyCodec::Unpack(Packed(exact)).has_value()) << "exactly the limit";

    // One byte more in the last name: the same nodes, one byte past the limit.
    std::vector<uint8_t> over = exact;
    // The last node's name is empty, so its first byte belongs right before the final 40 bytes of
    // floats.
    over.insert(over.end() - 40, 'n');
    // Counted back after the insertion: 40 bytes of floats, one name byte and two length bytes,
    // the low one first.
    over[over.size() - 40 - 1 - 2] = 1;  // that name's length, little-endian
    EXPECT_FALSE(SlingshotBodyCodec::Unpack(Packed(over)).has_value());
    // The same body by way of Pack, now 1,048,577 bytes long.
    body.Nodes.back().Name = "n";
    EXPECT_FALSE(SlingshotBodyCodec::Pack(body).has_value()) << "it would not read back";
}

TEST(SlingshotBodyCodec, IllFormedUtf8InANameReadsWithReplacementCharacters) {
    SlingshotAttemptBodyData body = Body();
    // 0xff cannot occur in UTF-8, and the name ends inside a three-byte character.
    body.Nodes[1].Name = "Spi\xffne\xe2\x82";
    const std::optional<SlingshotAttemptBodyData> read =
        SlingshotBodyCodec::Unpack(*SlingshotBodyCodec::Pack(body));
    ASSERT_TRUE(read.has_value());
    // The two bytes of the cut character give one replacement, not two.
    EXPECT_EQ(read->Nodes[1].Name, "Spi\xEF\xBF\xBDne\xEF\xBF\xBD");
    // The name before it grows from 8 to 11 bytes on reading, which must not shift this node.
    EXPECT_EQ(read->Nodes[2].Name, "Head");
}

}  // namespace
