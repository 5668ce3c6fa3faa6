#pragma once

namespace Thornvale::Core {

// A service told, near the end of start-up, that start-up is nearly complete.
class ILateInitializable {
public:
    virtual ~ILateInitializable() = default;
    virtual void LateInitialize() = 0;
};

// Tells every late-initializable service of its container, in binding order.
class ILateInitializer {
public:
    virtual ~ILateInitializer() = default;
    virtual void Initialize() = 0;
};

}  // namespace Thornvale::Core
