#pragma once
#include <string>

#include "engine/serialization/field_visitor.h"

namespace Bowfolk {

// The tutorials' content, loaded as the settings asset "Settings/TutorialsSettings": the
// enemy castle of the very first level, used instead of the pack's entry.
class TutorialsSettings {
public:
    std::string BeginingTutorialContent;

    void Visit(Engine::FieldVisitor& v) { v.Field("BeginingTutorialContent", BeginingTutorialContent); }
};

}  // namespace Bowfolk
