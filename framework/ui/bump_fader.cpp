/*
 * Opens a window by scaling it up while its opacity rises, and closes it by shrinking it slightly
 * while it fades out. Each direction runs two tweens side by side, and just one of them reports
 * the end: the scale tween on opening, the opacity tween on closing. Both fades get the opacity
 * group through EnsureCanvasGroup.
 */
#include "framework/ui/bump_fader.h"

#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/serialization/field_visitor.h"
#include "engine/tween/color_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"

namespace Thornvale::UI::Fader {
namespace {
constexpr float kShowFadeSeconds = 0.1f;
constexpr float kCloseScale = 0.9f;
constexpr float kCloseSeconds = 0.15f;
}  // namespace

BumpFader::BumpFader() = default;
BumpFader::~BumpFader() = default;

Engine::CanvasGroup* BumpFader::canvasGroup() const {
    return canvasGroup_.Get();
}

void BumpFader::Visit(Engine::FieldVisitor& v) {
    v.Field("scale", scale_);
    v.Field("duration", duration_);
    // Eases are spelt by name in templates ("OutBack").
    const char* current = Engine::Easing::Name(ease_);
    std::string name = current ? current : "";
    v.Field("ease", name);
    // Parsing happens on reading alone; when writing, the name only carries the current ease out.
    if (v.IsReading() && !Engine::Easing::Parse(name, ease_))
        v.ReportProblem("ease", "is not a known ease; the default is kept");
}

void BumpFader::Awake() {
    EnsureCanvasGroup();
}

// The stored reference is tried first, then the object's own group, and a new one is added last.
// As the fades call this too, they do not depend on Awake having run.
Engine::CanvasGroup& BumpFader::EnsureCanvasGroup() {
    if (Engine::CanvasGroup* group = canvasGroup_.Get()) return *group;
    Engine::CanvasGroup* group = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!group) group = gameObject().AddComponent<Engine::CanvasGroup>();
    canvasGroup_ = group;
    return *group;
}

void BumpFader::FadeIn(std::function<void()> onFinished) {
    Engine::Transform& t = transform();
    // The present scale is taken as the full size, so it must be read before the next line
    // overwrites it. With a rest scale of 1 and the default scale_ of 0.8, the window grows from
    // 0.8 to 1.
    const Engine::Vector3 rest = t.localScale();
    t.SetLocalScale(Engine::Vector3::one() * scale_);
    Engine::Tweens::Scale(t, rest, duration_).SetEase(ease_).OnComplete([onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
    });
    Engine::CanvasGroup& group = EnsureCanvasGroup();
    group.SetAlpha(0.0f);
    // By default the opacity is full after 0.1 s, halfway through the 0.2 s scaling.
    Engine::Tweens::Fade(group, 1.0f, kShowFadeSeconds);
}

void BumpFader::FadeOut(std::function<void()> onFinished) {
    Engine::Tweens::Scale(transform(), kCloseScale, kCloseSeconds);
    Engine::CanvasGroup& group = EnsureCanvasGroup();
    // Closing starts from full opacity, even if the opening fade had not got there yet.
    group.SetAlpha(1.0f);
    Engine::Tweens::Fade(group, 0.0f, kCloseSeconds).OnComplete([onFinished = std::move(onFinished)] {
        if (onFinished) onFinished();
    });
}

}  // namespace Thornvale::UI::Fader
