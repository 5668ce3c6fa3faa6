/*
 * Asks the installers in the order given, once each, because another read would make another
 * initializer.
 */
#include "framework/boot/initializers_holder.h"

namespace Thornvale::Core {

InitializersHolder::InitializersHolder(const std::vector<IModuleInstaller*>& installers) {
    for (IModuleInstaller* installer : installers)
        if (auto initializer = installer->moduleInitializer())
            initializers_.push_back(std::move(initializer));
}

}  // namespace Thornvale::Core
