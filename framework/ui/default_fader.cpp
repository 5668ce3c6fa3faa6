/*
 * Both fades finish within the call: the callback, if there is one, runs before they return.
 */
#include "framework/ui/default_fader.h"

namespace Thornvale::UI::Fader {

void DefaultFader::FadeIn(std::function<void()> onFinished) {
    if (onFinished) onFinished();
}

void DefaultFader::FadeOut(std::function<void()> onFinished) {
    if (onFinished) onFinished();
}

}  // namespace Thornvale::UI::Fader
