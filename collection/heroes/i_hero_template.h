#pragma once
#include <functional>
#include <string>

namespace Bowfolk {

// What the hero manager needs of a hero's object template: heroes made from it later start
// with their puff effect hidden until they play it.
class IHeroTemplate {
public:
    virtual ~IHeroTemplate() = default;
    virtual void PoofOff() = 0;
};

// Finds the IHeroTemplate on the root of a hero's object template by template name; null when
// the template is not at hand (nothing is switched off then).
using HeroTemplateLookup = std::function<IHeroTemplate*(const std::string& templateName)>;

}  // namespace Bowfolk
