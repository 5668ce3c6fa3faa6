#include "collection/gods/god_perk_description_formatter.h"

#include <functional>

namespace Bowfolk {

namespace {

std::string Colored(std::string_view color, const std::string& text) {
    return "<color=" + std::string(color) + ">" + text + "</color>";
}

// Length of a "p0" or "p0%" token at `at`, 0 when there is none; `percent` gets the sign.
size_t MatchMainValue(std::string_view text, size_t at, std::string_view& percent) {
    if (text.substr(at, 2) != "p0") return 0;
    percent = text.substr(at + 2, 1) == "%" ? "%" : "";
    return 2 + percent.size();
}

// Length of a "(p1)" token with an optional "+" before p1 and "%" after it at `at`, 0 when none.
size_t MatchOptionalIncrement(std::string_view text, size_t at, std::string_view& percent) {
    size_t i = at;
    if (text.substr(i, 1) != "(") return 0;
    ++i;
    if (text.substr(i, 1) == "+") ++i;
    if (text.substr(i, 2) != "p1") return 0;
    i += 2;
    percent = text.substr(i, 1) == "%" ? "%" : "";
    i += percent.size();
    if (text.substr(i, 1) != ")") return 0;
    return i + 1 - at;
}

using Matcher = size_t (*)(std::string_view, size_t, std::string_view&);

// Every non-overlapping match, left to right, replaced by what `replace` makes of its percent sign.
std::string ReplaceAll(std::string_view text, Matcher match,
                       const std::function<std::string(std::string_view)>& replace) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        std::string_view percent;
        if (const size_t length = match(text, at, percent); length > 0) {
            out += replace(percent);
            at += length;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// Each pair of spaces, left to right and not overlapping, becomes one.
std::string CollapseDoubleSpaces(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 2, "  ") == 0) {
            out += ' ';
            at += 2;
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

std::string GodPerkDescriptionFormatter::Format(const GodPerkProgression& progression) {
    if (!progression.Perk) return {};
    return Format(progression.Perk->Description, progression);
}

std::string GodPerkDescriptionFormatter::Format(std::string_view description,
                                                const GodPerkProgression& progression) {
    if (description.empty()) return {};
    std::string text;
    if (progression.WillUpgrade()) {
        text = ReplaceAll(description, MatchOptionalIncrement, [&](std::string_view percent) {
            return Colored(IncrementColor,
                           "(+" + std::to_string(progression.NextIncrement) + std::string(percent) + ")");
        });
    } else {
        text = CollapseDoubleSpaces(
            ReplaceAll(description, MatchOptionalIncrement, [](std::string_view) { return std::string(); }));
    }
    return ReplaceAll(text, MatchMainValue, [&](std::string_view percent) {
        return Colored(MainValueColor, std::to_string(progression.DisplayValue) + std::string(percent));
    });
}

}  // namespace Bowfolk
