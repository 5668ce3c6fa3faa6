#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/catalogue/bowfolk_item.h"

namespace Bowfolk {

// Opens one of its chests, picked at random, through the chest coordinator.
class BoxItem final : public BowfolkItem {
public:
    // Chest asset names ("Settings/Chests/Regular").
    std::vector<std::string> ChestSetups;

    std::string_view Type() const override { return "box"; }
    // The gem price is affordable and every chest named exists (an empty box is not sold).
    bool CanBePurchased() override;
    void Visit(Engine::FieldVisitor& v) override;

protected:
    void Grant() override;

private:
    // The chests, read once; empty when any of them does not read.
    const std::vector<Bowfolk::ChestSetup>& Chests();
    std::optional<std::vector<Bowfolk::ChestSetup>> chests_;
};

}  // namespace Bowfolk
