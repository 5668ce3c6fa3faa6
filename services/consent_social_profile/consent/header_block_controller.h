#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/scene/component_registry.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

// The terms window's header: the publisher's logo big on its own, or small under the top
// picture; with no logo the whole header is hidden.
namespace UCM {

class HeaderBlockController final : public Engine::Component {
    BOWFOLK_COMPONENT(HeaderBlockController)

public:
    // Sprite names; empty for no picture.
    void Setup(const std::string& logo, const std::string& topImage);
    bool hasCompanyLogo() const { return _hasCompanyLogo; }
    bool isBigCompanyLogo() const { return _isBigCompanyLogo; }

    void Visit(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Image> smallLogo_;
    Engine::Ref<Engine::Image> bigLogo_;
    Engine::Ref<Engine::Image> topImage_;
    Engine::Ref<Engine::GameObject> headerContainer_;
    Engine::Ref<Engine::GameObject> bigCompanyLogo_;
    Engine::Ref<Engine::GameObject> smallCompanyLogo_;
    Engine::Ref<Engine::GameObject> smallLogoExtraSpace_;
    Engine::Ref<Engine::GameObject> smallLogoTopImage_;
    bool _hasCompanyLogo = false;
    bool _isBigCompanyLogo = false;
};

}  // namespace UCM
