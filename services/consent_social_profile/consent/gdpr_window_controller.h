#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/connection.h"
#include "engine/core/ref.h"
#include "engine/routines/coroutine.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Platform {
class IUrlOpener;
}

namespace UCM {

class HeaderBlockController;
class HindiBlockController;

// The terms and privacy window: header, description, the terms and privacy links and the accept
// button, in the fonts the language needs. It has no decline button: it closes by accepting or
// by being destroyed, and tells its close handler once either way.
class GDPRWindowController final : public Engine::Component {
    BOWFOLK_COMPONENT(GDPRWindowController)

public:
    using CloseHandler = std::function<void(bool accepted)>;

    struct Content {
        std::string headerText;
        std::string mainText;
        std::string termsButton;
        std::string privacyButton;
        std::string linkTerms;
        std::string linkPrivacy;
        std::string accept;
        bool isHindi = false;
        bool goesOverflow = false;
        bool isThai = false;
        bool isArabic = false;
        std::string companyName;
        std::string companyLogo;
        std::string topImage;
    };

    void Initialize(CloseHandler onClose, Content content, std::shared_ptr<Platform::IUrlOpener> urlOpener);
    void Accept();
    void Close();
    void AddOnClickListener(std::function<void()> action);
    // Line breaks become single blanks, each piece trimmed.
    static std::string ToOneLine(const std::string& text);

    bool isClosed() const { return _isClosed; }
    bool accepted() const { return _accepted; }

    void OnDestroy() override;
    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Routine SetUp(Content content);
    void SetFonts(const std::string& font);
    void OpenLink(const std::string& link);

    Engine::Ref<Engine::Text> header_;
    Engine::Ref<Engine::Text> description_;
    Engine::Ref<Engine::Text> terms_;
    Engine::Ref<Engine::Text> privacy_;
    Engine::Ref<Engine::Text> accept_;
    Engine::Ref<Engine::Button> acceptButton_;
    Engine::Ref<Engine::Button> termsButton_;
    Engine::Ref<Engine::Button> privacyButton_;
    // Font names. The legacy Devanagari font draws texts converted to its glyph codes; with none
    // named, Hindi stays Unicode and is drawn in the Unicode Devanagari font.
    std::string thaiFont = "Loma";
    std::string hindiFontChankaya;
    std::string hindiFont = "Lohit-Devanagari";
    std::string defaultFont = "DejaVuSans";
    Engine::Ref<HeaderBlockController> headerBlockController_;
    Engine::Ref<HindiBlockController> hindiBlockController_;
    Engine::Ref<Engine::Text> isoIosText_;
    Engine::Ref<Engine::CanvasGroup> canvasGroup_;

    CloseHandler onClose_;
    std::shared_ptr<Platform::IUrlOpener> urlOpener_;
    Engine::Coroutine setUp_;
    std::vector<Engine::Connection> clicks_;
    bool _isClosed = false;
    bool _accepted = false;
};

}  // namespace UCM
