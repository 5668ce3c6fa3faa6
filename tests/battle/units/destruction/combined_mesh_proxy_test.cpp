/*
 * Breaks, resets, hides and destroys modules the runtime builder has already combined, and checks
 * which side draws. A module is either combined, with the proxy object active and the pieces'
 * renderers off, or swapped, the other way round. A break request moves it from the first state to
 * the second and Reset moves it back. The handler counts on the structures' events show whether
 * the proxy is listening.
 */
#include "battle/units/destruction/combined_mesh_proxy.h"

#include <gtest/gtest.h>

#include "tests/battle/units/destruction/combined_mesh_test_support.h"

namespace {

using Bowfolk::CombinedMeshProxy;
using CombinedMeshTest::FakeStructure;
using CombinedMeshTest::Module;
using CombinedMeshTest::NamedMaterial;
using CombinedMeshTest::PieceMesh;

// A built module of two pieces and two structures.
struct BuiltModule : Module {
    // Members are initialised in the order they are declared, and the builder builds as it is
    // added. Pieces and structures must therefore stay above it; without pieces there would be no
    // proxy object for the last line to read.
    Engine::MeshRenderer* left = AddPiece("Left", PieceMesh(), {NamedMaterial("Stone")});
    Engine::MeshRenderer* right = AddPiece("Right", PieceMesh(), {NamedMaterial("Stone")}, {1, 0, 0});
    FakeStructure* lower = AddStructure("Lower");
    FakeStructure* upper = AddStructure("Upper");
    Bowfolk::CombinedMeshProxyRuntimeBuilder* builder = AddBuilder();
    Engine::GameObject* proxyObject = builder->proxyObject();
    CombinedMeshProxy* proxy = proxyObject->GetComponent<CombinedMeshProxy>();

    // Combined and Swapped each check every part of the state, so a half-done swap satisfies
    // neither.
    bool Combined() const {
        return proxyObject->activeSelf() && !left->enabled() && !right->enabled() && !proxy->swapped();
    }
    bool Swapped() const {
        return !proxyObject->activeSelf() && left->enabled() && right->enabled() && proxy->swapped();
    }
    size_t Listeners() const {
        return lower->onBreakPiece.handlerCount() + upper->onBreakPiece.handlerCount();
    }
};

TEST(CombinedMeshProxyTest, TheFirstBreakRequestOfAnyStructureHandsBackToThePieces) {
    BuiltModule module;
    ASSERT_TRUE(module.Combined());
    EXPECT_EQ(module.Listeners(), 2u);
    module.upper->RequestBreak();
    EXPECT_TRUE(module.Swapped());
    EXPECT_EQ(module.Listeners(), 0u);
    // Later requests change nothing: a piece the game turned off again stays off.
    module.left->SetEnabled(false);
    module.lower->RequestBreak();
    module.upper->RequestBreak();
    // A direct call follows the same rule as a request: once swapped, it does not turn the left
    // piece on again.
    module.proxy->Swap();
    EXPECT_FALSE(module.left->enabled());
    EXPECT_FALSE(module.proxyObject->activeSelf());
}

TEST(CombinedMeshProxyTest, ResetShowsTheCombinedMeshAgainAndTheNextBreakSwapsAgain) {
    BuiltModule module;
    module.lower->RequestBreak();
    ASSERT_TRUE(module.Swapped());
    module.proxy->Reset();
    EXPECT_TRUE(module.Combined());
    EXPECT_EQ(module.Listeners(), 2u);
    // A reset of a module still combined keeps one subscription per structure.
    module.proxy->Reset();
    EXPECT_EQ(module.Listeners(), 2u);
    module.upper->RequestBreak();
    EXPECT_TRUE(module.Swapped());
}

TEST(CombinedMeshProxyTest, AHiddenProxyStopsListeningAndListensAgainWhenShownUnlessSwapped) {
    BuiltModule module;
    module.root->SetActive(false);
    EXPECT_EQ(module.Listeners(), 0u);
    module.lower->RequestBreak();  // a hidden module's structures do not reach it
    EXPECT_FALSE(module.proxy->swapped());
    module.root->SetActive(true);
    EXPECT_EQ(module.Listeners(), 2u);
    module.lower->RequestBreak();
    ASSERT_TRUE(module.Swapped());
    // Shown again by hand after a swap, it still does not listen.
    module.proxyObject->SetActive(true);
    EXPECT_EQ(module.Listeners(), 0u);
}

TEST(CombinedMeshProxyTest, GoneStructuresAndRenderersAreSkippedAndADestroyedProxyLeavesNoListener) {
    BuiltModule module;
    Engine::Destroy(&module.upper->gameObject());
    Engine::Destroy(&module.right->gameObject());
    // The step lets both objects go, so Reset and the next swap meet entries whose targets no
    // longer exist.
    module.world.Step(1);
    module.proxy->Reset();
    EXPECT_EQ(module.lower->onBreakPiece.handlerCount(), 1u);
    module.lower->RequestBreak();
    EXPECT_TRUE(module.left->enabled());
    module.proxy->Reset();
    EXPECT_FALSE(module.left->enabled());
    Engine::Destroy(module.proxyObject);
    module.world.Step(1);
    EXPECT_EQ(module.lower->onBreakPiece.handlerCount(), 0u);
    module.lower->RequestBreak();  // nothing left to answer
    // The proxy was destroyed while combined, and its going does not hand back to the pieces, so
    // the left one stays off.
    EXPECT_FALSE(module.left->enabled());
}

}  // namespace
