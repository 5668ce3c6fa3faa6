/*
 * Checks the command that shows the ticket offer, from the request to the moment its task lets the
 * chain go on. The fixture supplies a ticket pass with a plain counter and writes down the opened,
 * closed and menu signals in order. Closing without a ticket leads to the menu, a bought ticket
 * leaves the attempt running, and an unloaded scene only releases the chain. While one offer is
 * open a second request is dropped, and with the mode off no offer is opened at all.
 */
#include "slingshot/flow/slingshot_show_ticket_offer_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/di/binder.h"
#include "engine/di/di_container.h"
#include "engine/di/signal_bus.h"
#include "engine/scene/component_registry.h"
#include "framework/commands/provider.h"
#include "persistence/configs/features_config.h"
#include "slingshot/contracts/i_slingshot_tickets_pass.h"
#include "slingshot/contracts/slingshot_signals.h"
#include "slingshot/flow/slingshot_global_installer.h"
#include "slingshot/gameplay/slingshot_shooter.h"
#include "screens/offers/ui_gems_offer.h"
#include "slingshot/screens/slingshot_tickets_shop_item_view.h"
#include "slingshot/screens/slingshot_ui_tickets_offer_free.h"
#include "tests/framework/ui/screen_test_world.h"

namespace {

using namespace SlingshotGame;

class Tickets final : public ISlingshotTicketsPass {
public:
    bool HaveTickets() const override { return count > 0; }
    // The count is tested before it is lowered, so it never drops below 0: with one ticket the
    // first call returns true and leaves 0, and the next returns false.
    bool TrySpendTicket() override { return count > 0 && count-- > 0; }
    int count = 0;
};

// The command over the screen framework with the shipped offer template; the signals it fires
// are written down in order.
struct OfferFixture : testing::Test {
    ScreenTest::ScreenWorld w;
    std::shared_ptr<Tickets> tickets = std::make_shared<Tickets>();
    std::shared_ptr<Thornvale::Bowfolk::FeaturesConfig> features =
        std::make_shared<Thornvale::Bowfolk::FeaturesConfig>();
    std::vector<std::string> heard;
    // Remembers the id of the latest opened offer, so a close that carries a different id shows up
    // in the list as another request.
    std::string openedId;
    std::vector<Engine::Connection> listening;

    OfferFixture() {
        Engine::ComponentRegistry& registry = Engine::ComponentRegistry::Of(w.world);
        registry.Register<SlingshotUITicketsOfferFree>();
        registry.Register<SlingshotTicketsShopItemView>();
        // The screen world may already have this type in its registry, so it is added only when it
        // is not found.
        if (!registry.Find("UIGemsOffer")) registry.Register<UI::ScreensElements::UIGemsOffer>();
        features->SlingshotModeEnabled = true;
        DeclareSlingshotSignals(w.container);
        w.container.Bind<ISlingshotTicketsPass>().FromInstance(tickets);
        w.container.Bind<Thornvale::Bowfolk::FeaturesConfig>().FromInstance(features);
        // Only the provider is bound and no shooter is registered with it, so the command has to
        // work without one.
        Thornvale::Core::BindProvider<SlingshotShooter>(w.container);
        w.Open();
        Engine::SignalBus& bus = w.container.signalBus();
        listening.push_back(
            bus.Subscribe<SlingshotTicketOfferOpened>([this](const SlingshotTicketOfferOpened& s) {
                openedId = s.RequestId();
                heard.push_back("opened");
            }));
        listening.push_back(
            bus.Subscribe<SlingshotTicketOfferClosed>([this](const SlingshotTicketOfferClosed& s) {
                heard.push_back(std::string("closed") + (s.Unavailable() ? " unavailable" : "") +
                                (s.RequestId() == openedId ? "" : " (another request)"));
            }));
        listening.push_back(bus.Subscribe<SlingshotSwitchToMenu>([this] { heard.push_back("menu"); }));
    }

    // Hands back the task alone. The local handle to the command ends here, while the task may go
    // on waiting for many frames.
    Engine::Task<void> Request() {
        auto command = w.container.Instantiate<SlingshotShowTicketOfferCommand>();
        return command->ExecuteAsync();
    }
    // Looked up afresh on each call and null when no offer is active, so tests do not hold a
    // pointer to a screen that may have closed.
    SlingshotUITicketsOfferFree* Offer() {
        SlingshotUITicketsOfferFree* offer = nullptr;
        w.controller->TryGetActiveScreen(offer);
        return offer;
    }
};

TEST_F(OfferFixture, ClosingWithoutATicketReturnsToTheMenuAndASecondRequestMeanwhileIsDropped) {
    Engine::Task<void> first = Request();
    w.world.Step(30);
    ASSERT_NE(Offer(), nullptr);
    EXPECT_FALSE(first.IsCompleted()) << "the chain waits for the offer";
    // The dropped request finishes without a signal of its own; "opened" appears only once in the
    // final list.
    Engine::Task<void> second = Request();
    EXPECT_TRUE(second.IsCompleted()) << "dropped at once";
    // The pass is still empty, so the event alone must not count as a purchase: the offer stays
    // open, and closing it later still leads to the menu.
    Offer()->TicketBought().Invoke();
    EXPECT_FALSE(Offer() == nullptr);
    Offer()->Close(true);
    ASSERT_TRUE(w.Await(first, 5));
    EXPECT_EQ(heard, (std::vector<std::string>{"opened", "closed", "menu"}))
        << "a ticket-bought event with no ticket in the pass is ignored";
}

// Both cases end without "menu" but for different reasons. After a purchase neither "closed" nor
// "menu" is heard; when the scene goes, "closed" is heard and the waiting task must still finish,
// or the chain would hang.
TEST_F(OfferFixture, ABoughtTicketKeepsTheAttemptAndTheSceneGoingReleasesTheChain) {
    struct Case {
        const char* what;
        bool buy;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"bought, then closed", true, {"opened"}},
                          Case{"the scene unloads with the offer open", false, {"opened", "closed"}}}) {
        SCOPED_TRACE(c.what);
        heard.clear();
        tickets->count = 0;
        if (!w.controller) w.Open();
        Engine::Task<void> request = Request();
        w.world.Step(30);
        ASSERT_NE(Offer(), nullptr);
        if (c.buy) {
            // The ticket is put into the pass before the event, since the command looks there to
            // see whether a purchase really happened.
            tickets->count = 1;
            Offer()->TicketBought().Invoke();
            // A repeated event for the same purchase must add nothing to the list.
            Offer()->TicketBought().Invoke();
            Offer()->Close(true);
        } else {
            // Destroying the canvas stands for the scene unloading under the open offer. The
            // controller pointer is cleared with it, so that nothing uses it afterwards.
            Engine::Destroy(w.canvas);
            w.controller = nullptr;
        }
        ASSERT_TRUE(w.Await(request, 5)) << "the chain is released";
        EXPECT_EQ(heard, c.heard) << "no menu: the attempt goes on, or there is no scene";
    }
}

TEST_F(OfferFixture, WithTheModeOffTheRequestGoesStraightBackToTheMenu) {
    features->SlingshotModeEnabled = false;
    Engine::Task<void> request = Request();
    // No frame has been stepped yet, so the command must finish within the call itself, with the
    // menu signal already fired.
    EXPECT_TRUE(request.IsCompleted());
    EXPECT_EQ(heard, std::vector<std::string>{"menu"});
    EXPECT_EQ(Offer(), nullptr);
}

}  // namespace
