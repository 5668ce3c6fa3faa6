#pragma once
#include <string>
#include <string_view>

#include "engine/serialization/field_visitor.h"

namespace UCM {

// The terms window's texts in one language, and how each is prepared for display: Arabic shaped
// into joined letters in drawing order, Hebrew reversed for drawing, the rest trimmed.
class UserConsentLanguage {
public:
    static constexpr std::string_view PlaceholderCompany = "<companyname>";
    static constexpr std::string_view ArabicIso = "ar";
    static constexpr std::string_view ThaiIso = "th";
    static constexpr std::string_view HebrewIso = "iw-IL";
    static constexpr std::string_view HindiIso = "hi";
    // The publisher's name in the built-in Hebrew description, replaced by the configured one.
    static constexpr std::string_view kBuiltInHebrewCompany = "Ombrel";

    std::string languageIso;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRHeader;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

    bool IsArabic() const { return languageIso == ArabicIso; }
    bool IsHebrew() const { return languageIso == HebrewIso; }
    bool IsHindi() const { return languageIso == HindiIso; }
    bool IsThai() const { return languageIso == ThaiIso; }
    // Right-to-left texts are cut into lines here, so the window must not wrap them again.
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }
    // `iso` and this record have the same language before the first "-".
    bool FallbackIso(std::string_view iso) const;

    std::string Description(std::string_view companyName, bool fromSettings) const;
    std::string Accept(bool fromSettings) const;
    std::string Header(bool fromSettings) const;
    std::string Terms(bool fromSettings) const;
    std::string Privacy(bool fromSettings) const;

    // The Hebrew description shown whatever the record holds.
    static std::string_view BuiltInHebrewDescription();

    void Visit(Engine::FieldVisitor& v);

private:
    std::string Short(const std::string& text) const;
};

// Blanks and line breaks off both ends.
std::string TrimText(std::string_view text);
// Every "<companyname>" replaced; other placeholders stay as they are.
std::string ReplaceCompany(std::string_view text, std::string_view companyName);

}  // namespace UCM
