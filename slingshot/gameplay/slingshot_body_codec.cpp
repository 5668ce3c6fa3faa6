/*
 * Turns a body pose into compact text and back. Pack validates the pose, writes it through
 * RecordWriter, deflates the bytes and encodes them as Base64; Unpack runs the same stages in
 * reverse, with RecordReader checking each field as it is read. The field order in the two
 * functions is the format itself, so a change to one must be matched in the other. The size limits
 * hold in both directions, which keeps written text readable and bounds the memory that a reader
 * spends on its input.
 */
#include "slingshot/gameplay/slingshot_body_codec.h"

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/text/base64.h"
#include "engine/text/utf8.h"

namespace SlingshotGame {

namespace {

// First field of the record; Unpack compares it before it reads anything else.
constexpr int32_t kFormatMarker = 1;
constexpr int32_t kVersion = 1;
constexpr size_t kChunk = 4096;

// Little-endian writes into a byte record.
class RecordWriter {
public:
    void Int32(int32_t value) { Unsigned(static_cast<uint32_t>(value), 4); }
    // The length prefix has two bytes, enough for 65535. IsValid has already held strings to
    // kMaxStringBytes, so the cast loses nothing when Pack calls this.
    void String(const std::string& value) {
        Unsigned(static_cast<uint32_t>(value.size()), 2);
        bytes.insert(bytes.end(), value.begin(), value.end());
    }
    void Floats(const std::vector<float>& values) {
        for (float v : values) {
            uint32_t bits = 0;
            // Copies the bit pattern, so a float comes back exactly as it was, with no rounding
            // through text.
            std::memcpy(&bits, &v, sizeof bits);
            Unsigned(bits, 4);
        }
    }
    std::vector<uint8_t> bytes;

private:
    void Unsigned(uint32_t value, int width) {
        // Lowest byte first, whatever the machine's own order: 0x01020304 at width 4 is stored as
        // 04 03 02 01.
        for (int i = 0; i < width; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
};

// Little-endian reads that fail (false) past the end or on a value the record forbids.
class RecordReader {
public:
    // Keeps a reference and makes no copy, so the byte vector must outlive the reader and stay
    // unchanged.
    explicit RecordReader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    bool Int32(int32_t& out) {
        uint32_t value = 0;
        if (!Unsigned(4, value)) return false;
        out = static_cast<int32_t>(value);
        return true;
    }
    bool String(std::string& out) {
        uint32_t length = 0;
        if (!Unsigned(2, length) || length > SlingshotBodyCodec::kMaxStringBytes) return false;
        // at_ stays at or below the size, because it moves only after a check like this one. The
        // subtraction therefore cannot wrap, whereas adding a length to at_ would need its own
        // overflow check.
        if (bytes_.size() - at_ < length) return false;
        // Ill-formed UTF-8 reads with replacement characters, as the text it was written from would.
        out = Engine::Utf8::Sanitize(
            std::string_view(reinterpret_cast<const char*>(bytes_.data() + at_), length));
        // Advances by the stored length and not by out.size(), since replacement characters can
        // change the length of the text.
        at_ += length;
        return true;
    }
    bool Floats(std::vector<float>& out, size_t count) {
        out.resize(count);
        for (float& v : out) {
            uint32_t bits = 0;
            if (!Unsigned(4, bits)) return false;
            std::memcpy(&v, &bits, sizeof v);
            // On failure out may be partly filled; Unpack then drops the whole pose.
            if (!std::isfinite(v)) return false;
        }
        return true;
    }
    // Lets Unpack refuse a record with bytes left over after its last node.
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    bool Unsigned(int width, uint32_t& out) {
        if (bytes_.size() - at_ < static_cast<size_t>(width)) return false;
        out = 0;
        for (int i = 0; i < width; ++i) out |= uint32_t{bytes_[at_ + static_cast<size_t>(i)]} << (8 * i);
        at_ += static_cast<size_t>(width);
        return true;
    }
    const std::vector<uint8_t>& bytes_;
    size_t at_ = 0;
};

std::optional<std::vector<uint8_t>> Deflate(const std::vector<uint8_t>& record) {
    z_stream stream{};
    // Raw Deflate (no zlib or gzip wrapper), fastest level.
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives room for the whole output, so one deflate call with Z_FINISH must end the
    // stream; any other result is a failure.
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(record.size())));
    stream.next_in = const_cast<Bytef*>(record.data());
    stream.avail_in = static_cast<uInt>(record.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = out.size() - stream.avail_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

// Stops before the record would pass its size limit.
std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& packed) {
    z_stream stream{};
    if (inflateInit2(&stream, -15) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<uint8_t> record;
    uint8_t chunk[kChunk];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = chunk;
        stream.avail_out = kChunk;
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = kChunk - stream.avail_out;
        // Three ways to stop: zlib reports an error, the input runs out before the stream has
        // ended, or this chunk would push the record past its limit. The second test also keeps a
        // truncated stream from looping without progress. Each exit frees the zlib state first.
        if ((result != Z_OK && result != Z_STREAM_END) ||
            (result == Z_OK && produced == 0 && stream.avail_in == 0) ||
            record.size() + produced > SlingshotBodyCodec::kMaxRecordBytes) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        record.insert(record.end(), chunk, chunk + produced);
    }
    inflateEnd(&stream);
    return record;
}

}  // namespace

bool SlingshotBodyCodec::Valid(const std::vector<float>& values, size_t count) {
    if (values.size() != count) return false;
    for (float v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

bool SlingshotBodyCodec::IsValid(const SlingshotAttemptBodyData& body) {
    if (body.Version != kVersion || body.Nodes.size() > static_cast<size_t>(kMaxNodes)) return false;
    // The fixed lengths matter because the record stores no float counts: the reader expects 3, 4
    // and 3 values for every node.
    for (const SlingshotBodyNodeData& node : body.Nodes)
        if (!Valid(node.Position, 3) || !Valid(node.Rotation, 4) || !Valid(node.Scale, 3) ||
            node.Path.size() > kMaxStringBytes || node.Name.size() > kMaxStringBytes)
            return false;
    return true;
}

std::optional<std::string> SlingshotBodyCodec::Pack(const SlingshotAttemptBodyData& body) {
    if (!IsValid(body)) return std::nullopt;
    RecordWriter writer;
    writer.Int32(kFormatMarker);
    writer.Int32(body.Version);
    writer.Int32(body.LevelNumber);
    writer.Int32(body.AerodynamicsLevel);
    writer.Int32(body.ClothIndex);
    writer.Int32(static_cast<int32_t>(body.Nodes.size()));
    // A node takes 40 bytes of floats and 4 of length prefixes, plus its text. With the 24 header
    // bytes, 4096 nodes without text need 180,248 bytes, but 250 bytes of text on each brings that
    // to 1,204,248, past the limit. A pose can thus pass IsValid and still not be packed.
    for (const SlingshotBodyNodeData& node : body.Nodes) {
        writer.String(node.Path);
        writer.String(node.Name);
        writer.Floats(node.Position);
        writer.Floats(node.Rotation);
        writer.Floats(node.Scale);
    }
    // A record past what Unpack reads back would be saved only to be refused at the next start.
    if (writer.bytes.size() > kMaxRecordBytes) return std::nullopt;
    std::optional<std::vector<uint8_t>> packed = Deflate(writer.bytes);
    if (!packed) return std::nullopt;
    return Engine::Base64::Encode(*packed);
}

std::optional<SlingshotAttemptBodyData> SlingshotBodyCodec::Unpack(std::string_view packed) {
    // The length is checked before decoding, so oversized text costs no allocation.
    if (packed.empty() || packed.size() > kMaxPackedChars) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = Engine::Base64::Decode(packed);
    if (!bytes) return std::nullopt;
    std::optional<std::vector<uint8_t>> record = Inflate(*bytes);
    if (!record) return std::nullopt;
    RecordReader reader(*record);
    int32_t marker = 0;
    if (!reader.Int32(marker) || marker != kFormatMarker) return std::nullopt;
    SlingshotAttemptBodyData body;
    int32_t count = 0;
    if (!reader.Int32(body.Version) || !reader.Int32(body.LevelNumber) ||
        !reader.Int32(body.AerodynamicsLevel) || !reader.Int32(body.ClothIndex) || !reader.Int32(count))
        return std::nullopt;
    // Taken as unsigned, so a negative count fails too.
    if (static_cast<uint32_t>(count) > static_cast<uint32_t>(kMaxNodes) || body.Version != kVersion)
        return std::nullopt;
    // The count was checked above, so a damaged one cannot ask for a huge reservation.
    body.Nodes.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        SlingshotBodyNodeData node;
        if (!reader.String(node.Path) || !reader.String(node.Name) || !reader.Floats(node.Position, 3) ||
            !reader.Floats(node.Rotation, 4) || !reader.Floats(node.Scale, 3))
            return std::nullopt;
        body.Nodes.push_back(std::move(node));
    }
    if (!reader.AtEnd()) return std::nullopt;
    return body;
}

}  // namespace SlingshotGame
