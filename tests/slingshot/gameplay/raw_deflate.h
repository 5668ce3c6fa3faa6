#pragma once
// Raw Deflate (no zlib or gzip wrapper, fastest level) of any bytes, for the tests and the fuzz
// target that make packed poses of records the codec never writes.
#include <zlib.h>

#include <cstdint>
#include <span>
#include <vector>

namespace SlingshotTestSupport {

inline std::vector<uint8_t> RawDeflate(std::span<const uint8_t> bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace SlingshotTestSupport
