#pragma once
// An installer written inline, for tests: runs a function as its bindings.
#include <functional>
#include <utility>

#include "engine/di/installer.h"

namespace DiTesting {

class LambdaInstaller final : public Engine::Installer {
public:
    explicit LambdaInstaller(std::function<void(Engine::DiContainer&)> install)
        : install_(std::move(install)) {}
    void InstallBindings(Engine::DiContainer& container) override { install_(container); }

private:
    std::function<void(Engine::DiContainer&)> install_;
};

}  // namespace DiTesting
