#include "engine/ui/rich_text.h"

namespace Engine {
namespace {

// The length of a known tag starting at `at` (0 when the text there is not one).
size_t TagLength(std::string_view text, size_t at) {
    if (text[at] != '<') return 0;
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view body = text.substr(at + 1, close - at - 1);
    if (!body.empty() && body[0] == '/') body.remove_prefix(1);
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const bool takesValue = name == "color" || name == "size" || name == "material";
    const bool plain = name == "b" || name == "i";
    // <space=N> leaves room (N units) and has no closing tag.
    if (name == "space") return eq != std::string_view::npos && text[at + 1] != '/' ? close - at + 1 : 0;
    if (plain && eq == std::string_view::npos) return close - at + 1;
    if (takesValue && (eq != std::string_view::npos || text[at + 1] == '/')) return close - at + 1;
    return 0;
}

}  // namespace

std::string RichText::StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (const size_t n = TagLength(text, i)) {
            i += n;
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

size_t RichText::GlyphCount(std::string_view plainText) {
    size_t n = 0;
    for (const char c : plainText)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace Engine
