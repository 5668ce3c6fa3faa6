/*
 * Fills the terms window, keeps it invisible while it settles and reports its end exactly once for
 * each Initialize. Initialize stores the close handler and starts the SetUp coroutine, which picks
 * fonts, writes texts, connects the buttons and then fades nothing but simply switches the alpha
 * to one. Accept, Close and OnDestroy all lead to the same handler, with _isClosed letting only
 * the first of them through. The controller does not destroy itself; that is left to the handler.
 */
#include "services/consent_social_profile/consent/gdpr_window_controller.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/routines/routine_waits.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "platform/device/i_url_opener.h"
#include "services/consent_social_profile/consent/header_block_controller.h"
#include "services/consent_social_profile/consent/hindi_block_controller.h"
#include "services/consent_social_profile/consent/unicode_to_kruti.h"
#include "services/consent_social_profile/consent/user_consent_language.h"

namespace UCM {
namespace {

// SetUp waits this many frames at zero alpha after the texts are set, so the player does not see
// the window in its first frames.
constexpr int kFramesHidden = 4;

}  // namespace

// Blank pieces are dropped, so they add no double spaces: "Terms\n\n of use " gives the pieces
// "Terms", "" and "of use", and the result "Terms of use". A trailing line break yields one last
// empty piece and ends the loop; an empty text stays empty.
std::string GDPRWindowController::ToOneLine(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string piece = TrimText(text.substr(start, end == std::string::npos ? end : end - start));
        if (!piece.empty()) out += (out.empty() ? "" : " ") + piece;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// Can be called again on the same window: both flags are cleared and a set-up still running is
// stopped, so two of them never write to the same texts. The handler is stored before the
// coroutine starts, so a window closed before its set-up is done still reports.
void GDPRWindowController::Initialize(CloseHandler onClose, Content content,
                                      std::shared_ptr<Platform::IUrlOpener> urlOpener) {
    onClose_ = std::move(onClose);
    urlOpener_ = std::move(urlOpener);
    _isClosed = false;
    _accepted = false;
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(0.0f);
    Engine::StopCoroutine(setUp_);
    setUp_ = Engine::StartCoroutine(*this, SetUp(std::move(content)));
}

void GDPRWindowController::SetFonts(const std::string& font) {
    for (const auto* text : {&header_, &description_, &terms_, &privacy_, &accept_})
        if (Engine::Text* t = text->Get()) t->SetFontName(font);
}

// Takes the content by value because the coroutine outlives the call that started it. Hindi is
// tested before Thai and wins if both flags are set. Missing references are skipped one by one, so
// a template lacking a part still shows the rest.
Engine::Routine GDPRWindowController::SetUp(Content content) {
    if (HeaderBlockController* header = headerBlockController_.Get())
        header->Setup(content.companyLogo, content.topImage);
    if (content.isHindi) {
        // Glyph codes of the legacy layout only where a font in that layout is named.
        const bool legacy = !hindiFontChankaya.empty();
        // Font and text encoding must change together: glyph codes are readable only in the legacy
        // font, Unicode only in the other. With hindiFontChankaya empty, as by default, hindiFont
        // is used and no text is converted. The main text is not converted since its object is
        // switched off below and the Hindi block takes its place.
        SetFonts(legacy ? hindiFontChankaya : hindiFont);
        if (legacy) {
            content.headerText = UnicodeToKruti::Convert(content.headerText);
            content.termsButton = UnicodeToKruti::Convert(content.termsButton);
            content.privacyButton = UnicodeToKruti::Convert(content.privacyButton);
            content.accept = UnicodeToKruti::Convert(content.accept);
        }
        if (HindiBlockController* block = hindiBlockController_.Get()) {
            block->gameObject().SetActive(true);
            block->SetCompanyName(content.companyName);
        }
        if (Engine::Text* text = description_.Get()) text->gameObject().SetActive(false);
    } else if (content.isThai) {
        SetFonts(thaiFont);
    } else {
        SetFonts(defaultFont);
    }
    if (!content.isHindi)
        if (HindiBlockController* block = hindiBlockController_.Get()) block->gameObject().SetActive(false);
    // Right-to-left lines are in drawing order already: wrapping them again would put their end
    // on top. The title is one line too.
    if (content.goesOverflow)
        for (const auto* text : {&description_, &header_})
            if (Engine::Text* t = text->Get()) t->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    if (Engine::Text* text = header_.Get()) text->SetText(content.headerText);
    if (Engine::Text* text = description_.Get()) text->SetText(content.mainText);
    if (Engine::Text* text = accept_.Get()) text->SetText(content.accept);
    // Only the two link labels are flattened; header, description and accept text keep their line
    // breaks.
    if (Engine::Text* text = terms_.Get()) text->SetText(ToOneLine(content.termsButton));
    if (Engine::Text* text = privacy_.Get()) text->SetText(ToOneLine(content.privacyButton));

    // AddOnClickListener stores its connections in this same list, so one added before this point
    // is dropped here.
    clicks_.clear();
    if (Engine::Button* button = acceptButton_.Get())
        clicks_.push_back(button->onClick().Subscribe([this] { Accept(); }));
    // The link is copied into the callback, because content is gone once the coroutine has
    // finished, while the button can be tapped long after.
    if (Engine::Button* button = privacyButton_.Get())
        clicks_.push_back(
            button->onClick().Subscribe([this, link = content.linkPrivacy] { OpenLink(link); }));
    if (Engine::Button* button = termsButton_.Get())
        clicks_.push_back(button->onClick().Subscribe([this, link = content.linkTerms] { OpenLink(link); }));
#if BOWFOLK_DEVELOPMENT
    if (Engine::Text* text = isoIosText_.Get()) text->gameObject().SetActive(false);
#endif
    for (int frame = 0; frame < kFramesHidden; ++frame) co_await Engine::NextFrame{};
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(1.0f);
}

void GDPRWindowController::OpenLink(const std::string& link) {
    if (urlOpener_) urlOpener_->OpenURL(link);
}

// Runs in addition to Accept and does not replace it. Without an accept button the action is
// dropped silently.
void GDPRWindowController::AddOnClickListener(std::function<void()> action) {
    if (Engine::Button* button = acceptButton_.Get())
        clicks_.push_back(button->onClick().Subscribe(std::move(action)));
}

// _isClosed is set before the handler runs because the handler destroys the window, and OnDestroy
// calls Close, which would otherwise report a second time.
void GDPRWindowController::Accept() {
    _accepted = true;
    if (_isClosed) return;
    _isClosed = true;
    if (onClose_) onClose_(true);
}

// Accept sets both flags together, so a Close that gets past the check always reports false:
// closing this way is never an acceptance.
void GDPRWindowController::Close() {
    if (_isClosed) return;
    _isClosed = true;
    if (onClose_) onClose_(_accepted);
}

// After a normal accept this Close does nothing, as the window is already marked closed.
void GDPRWindowController::OnDestroy() {
    // A window torn down from outside (a scene change) still ends the wait for it.
    Close();
    clicks_.clear();
}

// Covers the template's references and the font names; the handler, the coroutine and the two
// flags are run-time state and are left out.
void GDPRWindowController::Visit(Engine::FieldVisitor& v) {
    v.Field("header", header_);
    v.Field("description", description_);
    v.Field("terms", terms_);
    v.Field("privacy", privacy_);
    v.Field("accept", accept_);
    v.Field("acceptButton", acceptButton_);
    v.Field("termsButton", termsButton_);
    v.Field("privacyButton", privacyButton_);
    v.Field("thaiFont", thaiFont);
    v.Field("hindiFontChankaya", hindiFontChankaya);
    v.Field("hindiFont", hindiFont);
    v.Field("defaultFont", defaultFont);
    v.Field("headerBlockController", headerBlockController_);
    v.Field("hindiBlockController", hindiBlockController_);
    v.Field("isoIosText", isoIosText_);
    v.Field("canvasGroup", canvasGroup_);
}

}  // namespace UCM
