/*
 * Chooses between three header layouts from the two sprite names and switches the matching objects
 * on and the others off.
 */
#include "services/consent_social_profile/consent/header_block_controller.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace UCM {
namespace {

// An unset reference is skipped, so a template may leave out parts of the header.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Every object is set on each call, so a second call fully replaces the first layout. A logo
// without a top image gives the big layout, a logo with one gives the small layout. A top image
// without a logo shows nothing, because the container itself is hidden.
void HeaderBlockController::Setup(const std::string& logo, const std::string& topImage) {
    _hasCompanyLogo = !logo.empty();
    _isBigCompanyLogo = _hasCompanyLogo && topImage.empty();
    // Sprites are assigned before the objects are shown, and only for the layout in use; the
    // hidden images keep whatever sprite they had.
    if (_isBigCompanyLogo) {
        if (Engine::Image* image = bigLogo_.Get()) image->SetSpriteName(logo);
    } else if (_hasCompanyLogo) {
        if (Engine::Image* image = smallLogo_.Get()) image->SetSpriteName(logo);
        if (Engine::Image* image = topImage_.Get()) image->SetSpriteName(topImage);
    }
    Show(headerContainer_, _hasCompanyLogo);
    Show(bigCompanyLogo_, _isBigCompanyLogo);
    const bool small = _hasCompanyLogo && !_isBigCompanyLogo;
    Show(smallCompanyLogo_, small);
    Show(smallLogoExtraSpace_, small);
    Show(smallLogoTopImage_, small);
}

// The two layout flags are left out, since Setup works them out anew from its arguments.
void HeaderBlockController::Visit(Engine::FieldVisitor& v) {
    v.Field("smallLogo", smallLogo_);
    v.Field("bigLogo", bigLogo_);
    v.Field("topImage", topImage_);
    v.Field("headerContainer", headerContainer_);
    v.Field("bigCompanyLogo", bigCompanyLogo_);
    v.Field("smallCompanyLogo", smallCompanyLogo_);
    v.Field("smallLogoExtraSpace", smallLogoExtraSpace_);
    v.Field("smallLogoTopImage", smallLogoTopImage_);
}

}  // namespace UCM
