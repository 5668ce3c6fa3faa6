#pragma once
#include <memory>
#include <vector>

#include "engine/di/fwd.h"
#include "framework/boot/i_late_initializable.h"

namespace Thornvale::Core {

// Calls LateInitialize on every ILateInitializable bound when it was made, in binding order.
class LateInitializer final : public ILateInitializer {
public:
    explicit LateInitializer(Engine::Injector& injector);
    void Initialize() override;

    const std::vector<std::shared_ptr<ILateInitializable>>& Initializables() const { return initializables_; }

private:
    std::vector<std::shared_ptr<ILateInitializable>> initializables_;
};

}  // namespace Thornvale::Core
