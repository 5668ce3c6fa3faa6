/*
 * Carries an ease through a string field and parses back only a changed text.
 */
#include "framework/ui/ease_field.h"

#include <string>

namespace Thornvale::UI {

void VisitEase(Engine::FieldVisitor& v, std::string_view name, Engine::Ease& ease) {
    const char* current = Engine::Easing::Name(ease);
    std::string text = current ? current : "";
    v.String(name, text, nullptr);
    // Unchanged text ends here, so an ease that has no name, written as empty text, is not
    // reported.
    if (!v.IsReading() || text == (current ? current : "")) return;
    Engine::Ease parsed{};
    if (Engine::Easing::Parse(text, parsed))
        ease = parsed;
    else
        v.ReportProblem(name, "is not an ease name; the ease is kept");
}

}  // namespace Thornvale::UI
