#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slingshot/contracts/slingshot_attempt_body_data.h"

namespace SlingshotGame {

// The stored form of a body pose: a small little-endian record, raw-Deflated and Base64-encoded.
// Neither direction reports an error: what does not fit the record's rules gives none.
class SlingshotBodyCodec {
public:
    static constexpr int kMaxNodes = 4096;
    static constexpr size_t kMaxStringBytes = 4096;
    static constexpr size_t kMaxPackedChars = 2'097'152;
    static constexpr size_t kMaxRecordBytes = 1'048'576;

    // The packed text, or none when the pose is not valid (checked before anything is written) or
    // its record would be longer than Unpack accepts.
    static std::optional<std::string> Pack(const SlingshotAttemptBodyData& body);
    // The pose, or none for empty, oversized, damaged or incompatible text; never a partial pose.
    static std::optional<SlingshotAttemptBodyData> Unpack(std::string_view packed);
    // The pose passes the checks Pack makes.
    static bool IsValid(const SlingshotAttemptBodyData& body);
    // Exactly `count` values, all finite.
    static bool Valid(const std::vector<float>& values, size_t count);
};

}  // namespace SlingshotGame
