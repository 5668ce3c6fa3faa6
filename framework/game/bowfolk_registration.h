#pragma once

// The game's composition root as the framework layer fills it: the rows of the classes this
// layer owns, and the scene installers' component types. Safe to call more than once.
namespace Bowfolk {

void RegisterFrameworkBowfolkBindings();
void RegisterBowfolkInstallerComponents();

}  // namespace Bowfolk
