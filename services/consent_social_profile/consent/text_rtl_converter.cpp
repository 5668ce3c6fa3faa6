/*
 * Decodes UTF-8 text, hands each line to VisualOrder separately and encodes the result, so the
 * lines themselves keep their order.
 */
#include "services/consent_social_profile/consent/text_rtl_converter.h"

#include "services/consent_social_profile/consent/utf8_text.h"
#include "services/consent_social_profile/consent/visual_order.h"

namespace UCM {

std::string TextRtlConverter::SwitchRTL(std::string_view text) {
    if (text.empty()) return std::string(text);
    const std::u32string all = Utf8Text::Decode(text);
    std::u32string out;
    out.reserve(all.size());
    size_t start = 0;
    while (true) {
        const size_t end = all.find(U'\n', start);
        // The last line has no newline after it, so npos takes the rest; text ending in a newline
        // gives an empty last line and keeps that newline.
        const std::u32string_view line =
            std::u32string_view(all).substr(start, end == std::u32string::npos ? end : end - start);
        out += VisualOrder::Apply(line);
        if (end == std::u32string::npos) break;
        out += U'\n';
        start = end + 1;
    }
    return Utf8Text::Encode(out);
}

}  // namespace UCM
