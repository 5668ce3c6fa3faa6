#pragma once

namespace Engine {
class DiContainer;
}

namespace UCM {

// The manager's version, stored under "consver".
inline constexpr int kManagerVersion[] = {6, 2, 0};

// Binds what the terms window needs in the project container: the consent settings, the
// consent state, the texts in the device's language (Platform::IDeviceLanguage bound before)
// and the window service.
void BindConsentTexts(Engine::DiContainer& container);

}  // namespace UCM
