/*
 * Turns marked-up UTF-8 text into a list of characters, each with the style in force where it
 * stands. Parse walks the bytes once: at a '<' it asks ReadTag for a tag, and whatever is not a
 * tag is decoded by DecodeUtf8 and emitted with the current style. Malformed input never stops it:
 * unknown tags come out as literal text and broken byte sequences as U+FFFD.
 */
#include "engine/render/text/rich_text_parser.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace Engine {
namespace {

// The colour names that rich text in the game's texts may use.
constexpr std::array<std::pair<std::string_view, uint32_t>, 22> kNamedColors{{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

// Red is in the top byte and alpha in the lowest: 0xffa500ff gives 1, 0.647, 0 and 1.
Color FromRgba(uint32_t v) {
    return {static_cast<float>((v >> 24) & 0xff) / 255.0f, static_cast<float>((v >> 16) & 0xff) / 255.0f,
            static_cast<float>((v >> 8) & 0xff) / 255.0f, static_cast<float>(v & 0xff) / 255.0f};
}

std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { None, Bold, Italic, Color, Size, Material, Space };

// A tag at `at`, as RichText::StripTags recognises them.
struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    std::string_view value;
    // 0 means there is no tag, whatever the other fields hold.
    size_t length = 0;
};

// The position must lie inside the text. Names match exactly, in lower case; b or i with a value,
// an opening color, size or material without one, and a closing space are all refused.
Tag ReadTag(std::string_view text, size_t at) {
    Tag tag;
    if (text[at] != '<') return tag;
    const size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return tag;
    std::string_view body = text.substr(at + 1, close - at - 1);
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const bool hasValue = eq != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) return tag;
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
    } else if (name == "space") {
        if (!hasValue || tag.closing) return tag;
        tag.kind = TagKind::Space;
        tag.value = Unquote(body.substr(eq + 1));
    } else if (name == "color" || name == "size" || name == "material") {
        if (!hasValue && !tag.closing) return tag;
        tag.kind = name == "color" ? TagKind::Color : (name == "size" ? TagKind::Size : TagKind::Material);
        if (hasValue) tag.value = Unquote(body.substr(eq + 1));
    } else {
        return tag;
    }
    tag.length = close - at + 1;
    return tag;
}

}  // namespace

// Requires at to be inside s, and moves it on by at least one byte on every path, which lets
// Parse's loop end. The bytes E2 82 AC start as 0x02, become 0x82 and then 0x20AC, the euro sign.
char32_t RichTextParser::DecodeUtf8(std::string_view s, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = byte(at);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) {
        ++at;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        ++at;
        return 0xFFFD;
    }
    if (at + static_cast<size_t>(extra) >= s.size()) {  // cut short at the end
        at = s.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char n = byte(at + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            // Stops on the offending byte, not after it, so a character that starts there is still
            // decoded.
            at += static_cast<size_t>(k);
            return 0xFFFD;
        }
        cp = (cp << 6) | (n & 0x3F);
    }
    at += static_cast<size_t>(extra) + 1;
    return cp;
}

// The value #f80 is widened to ff8800, read as 0xff8800 and shifted up to 0xff8800ff, so a missing
// alpha means opaque. Colour names must match in lower case.
std::optional<Color> RichTextParser::ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value[0] != '#') {
        for (const auto& [name, rgba] : kNamedColors)
            if (name == value) return FromRgba(rgba);
        return std::nullopt;
    }
    std::string_view hex = value.substr(1);
    std::string expanded;
    if (hex.size() == 3 || hex.size() == 4) {
        // #rgb and #rgba double each digit.
        for (const char ch : hex) expanded.append(2, ch);
        // The view now points into expanded, which therefore has to outlive it.
        hex = expanded;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    const auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
    // from_chars stops without an error at the first character that is no hex digit, so the end
    // check is what rejects 12345g.
    if (ec != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (hex.size() == 6) v = (v << 8) | 0xff;
    return FromRgba(v);
}

std::vector<StyledChar> RichTextParser::Parse(std::string_view text, const TextStyle& base, bool richText) {
    std::vector<StyledChar> out;
    // Each character takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::vector<TextStyle> boldStack, italicStack, colorStack, sizeStack;
    TextStyle style = base;
    // Each tag kind nests on its own; a closing tag restores what its opening one replaced.
    auto push = [&](std::vector<TextStyle>& stack) { stack.push_back(style); };
    // A stack entry holds the whole style, but apply takes back only the field of its own kind, so
    // tags may overlap: if bold opens, colour opens and bold closes, the text after is still
    // coloured. A closing tag with nothing open changes no style, yet is still left out of the
    // output.
    auto pop = [&](std::vector<TextStyle>& stack, auto apply) {
        if (stack.empty()) return;
        apply(stack.back());
        stack.pop_back();
    };
    for (size_t i = 0; i < text.size();) {
        if (richText && text[i] == '<') {
            const Tag tag = ReadTag(text, i);
            if (tag.length > 0) {
                i += tag.length;
                switch (tag.kind) {
                    case TagKind::Bold:
                        if (tag.closing)
                            pop(boldStack, [&](const TextStyle& s) { style.bold = s.bold; });
                        else
                            push(boldStack), style.bold = true;
                        break;
                    case TagKind::Italic:
                        if (tag.closing)
                            pop(italicStack, [&](const TextStyle& s) { style.italic = s.italic; });
                        else
                            push(italicStack), style.italic = true;
                        break;
                    case TagKind::Color:
                        if (tag.closing) {
                            pop(colorStack, [&](const TextStyle& s) { style.color = s.color; });
                        } else {
                            // Pushed even when the value turns out unreadable, so the closing tag
                            // pops this entry and not an outer colour's.
                            push(colorStack);
                            if (auto c = ParseColor(tag.value)) style.color = c;
                        }
                        break;
                    case TagKind::Size:
                        if (tag.closing) {
                            pop(sizeStack, [&](const TextStyle& s) { style.size = s.size; });
                        } else {
                            // Pushed first for the same reason; a size outside 1 to 1000 leaves
                            // the current one in force.
                            push(sizeStack);
                            int size = 0;
                            const auto [end, ec] =
                                std::from_chars(tag.value.data(), tag.value.data() + tag.value.size(), size);
                            if (ec == std::errc() && size > 0 && size <= 1000) style.size = size;
                        }
                        break;
                    case TagKind::Space:  // the room it leaves is the layout's, not a character
                    case TagKind::Material:
                    case TagKind::None:
                        break;
                }
                continue;
            }
        }
        // Also reached by a '<' that opens no known tag: it is emitted as a plain character and
        // reading goes on right after it.
        out.push_back({DecodeUtf8(text, i), style});
    }
    return out;
}

}  // namespace Engine
