/*
 * Fits the debug panel and console to the screen's safe area, and runs the on-screen log. The two
 * fitting components share one calculation and apply it once, in Awake. DebugConsoleLog turns the
 * newest ring entries into text; LogConsole shows that text in a window, refreshing it on opening
 * and on each update while the window is visible. Injection has to come before Awake for
 * DebugConsoleParent, which destroys its object when it has no live router.
 */
#include "services/consent_social_profile/debug/debug_console.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/input/input.h"
#include "engine/serialization/field_visitor.h"
#include "framework/tools/debug/debug_options_router.h"

namespace Thornvale::DebugPanel {

SafeAreaAnchors FitToSafeArea(const Engine::Rect& safeArea, float screenWidth, float screenHeight) {
    // Written as a negated comparison so that NaN is caught along with zero and negative sizes;
    // the anchors then cover the whole parent and nothing is divided by zero.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    const float bottom = std::min(safeArea.y, 40.0f);
    // Whatever is cut from the bottom inset is added to the height, which keeps the top edge in
    // place. On a 2000 pixel high screen with y 100 and height 1800, bottom is 40 and height 1860,
    // so the anchors run from 0.02 to 0.95 and the top is still at 1900.
    const float height = safeArea.height + (safeArea.y - bottom);
    return {{safeArea.x / screenWidth, bottom / screenHeight},
            {(safeArea.x + safeArea.width) / screenWidth, (bottom + height) / screenHeight}};
}

void ApplySafeAreaFit(Engine::RectTransform& rect) {
    const Engine::Input& input = rect.world().GetOrCreateSystem<Engine::Input>();
    const SafeAreaAnchors anchors = FitToSafeArea(input.safeArea(), static_cast<float>(input.screenWidth()),
                                                  static_cast<float>(input.screenHeight()));
    rect.SetAnchorMin(anchors.min);
    rect.SetAnchorMax(anchors.max);
    // Offsets are distances from the anchors; zeroing them puts the edges exactly on the anchors
    // whatever the template had.
    rect.SetOffsetMin({0.0f, 0.0f});
    rect.SetOffsetMax({0.0f, 0.0f});
}

namespace {
Engine::RectTransform* OwnRect(const Engine::Ref<Engine::RectTransform>& field,
                               const Engine::Component& self) {
    // A reference set in the template wins; otherwise the component's own object is used, and the
    // result may be null.
    return field.Get() ? field.Get() : self.gameObject().GetComponent<Engine::RectTransform>();
}
}  // namespace

void DebugPanelScaler::Awake() {
    if (Engine::RectTransform* rect = OwnRect(rectTransform, *this)) ApplySafeAreaFit(*rect);
}
void DebugPanelScaler::Visit(Engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
}

void DebugConsoleWindow::Awake() {
    if (Engine::RectTransform* rect = OwnRect(rectTransform, *this)) ApplySafeAreaFit(*rect);
}
void DebugConsoleWindow::Visit(Engine::FieldVisitor& v) {
    v.Field("rectTransform", rectTransform);
}

void DebugConsolePopUp::Awake() {
    // Looked up before registering because ApplyValue needs the group and does nothing without it.
    canvasGroup_ = gameObject().GetComponent<Engine::CanvasGroup>();
    RegisterWithController();
}

void DebugConsolePopUp::ApplyValue(bool value) {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) group->SetAlpha(value ? 1.0f : 0.0f);
}

void DebugConsoleParent::Inject(Engine::Injector& injector) {
    Router = injector.TryGet<DebugOptionsRouter>();
}

void DebugConsoleParent::Awake() {
    if (!Router || !Router->IsLive()) world().Destroy(&gameObject());
}

std::string DebugConsoleLog::Tail(std::size_t count) const {
    const std::vector<Engine::LogEntry> entries = ring_.Entries();
    // The comparison guards the unsigned subtraction: 500 entries and a count of 40 start at 460,
    // while 12 entries start at 0 instead of wrapping round.
    const std::size_t from = entries.size() > count ? entries.size() - count : 0;
    std::string out;
    for (std::size_t i = from; i < entries.size(); ++i) {
        const Engine::LogEntry& e = entries[i];
        out += e.level == Engine::LogLevel::Error     ? "[E] "
               : e.level == Engine::LogLevel::Warning ? "[W] "
                                                      : "[I] ";
        out += e.text;
        if (i + 1 < entries.size()) out += '\n';
    }
    return out;
}

void LogConsole::Inject(Engine::Injector& injector) {
    Log = injector.TryGet<DebugConsoleLog>();
}

void LogConsole::Awake() {
    if (Engine::Button* b = popUpButton_.Get()) Tie(b->onClick().Subscribe([this] { Toggle(); }));
}

void LogConsole::Toggle() {
    if (Engine::GameObject* window = window_.Get()) {
        window->SetActive(!window->activeSelf());
        // Fills the text in the same call that opens the window, so it does not wait for the next
        // Update.
        if (window->activeSelf()) Refresh();
    }
}

void LogConsole::Update() {
    Engine::GameObject* window = window_.Get();
    // Tests the whole parent chain, so no text is built while the window or a parent is hidden.
    if (window && window->activeInHierarchy()) Refresh();
}

void LogConsole::Refresh() {
    if (!Log) return;
    const std::size_t recorded = Log->ring().Recorded();
    // Rebuilds the text only when the ring's count has changed. shownRecorded_ starts at the
    // largest size_t, so a first refresh with a count of 0 still sets the text.
    if (recorded == shownRecorded_) return;
    shownRecorded_ = recorded;
    if (Engine::Text* t = text_.Get()) t->SetText(Log->Tail(kShownLines));
}

void LogConsole::Visit(Engine::FieldVisitor& v) {
    v.Field("popUpButton", popUpButton_);
    v.Field("window", window_);
    v.Field("text", text_);
}

}  // namespace Thornvale::DebugPanel
