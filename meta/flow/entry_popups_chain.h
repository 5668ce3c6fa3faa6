#pragma once

namespace Engine {
class DiContainer;
}

namespace Thornvale::Bowfolk::Flow {

// Binds the menu's entry-popup chain: on every StartEntryPopupsChain its steps run one after
// another, each waiting for the popup of the one before to close.
void BindEntryPopupsChain(Engine::DiContainer& container);

}  // namespace Thornvale::Bowfolk::Flow
