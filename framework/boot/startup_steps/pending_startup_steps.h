#pragma once
// The places of the start-up sequence that the framework names but does not fill: each is
// filled by the layer that owns its work, which binds its command there. The comment says
// what the step does once filled, and which layer fills it.
#include "framework/boot/startup_steps/pending_startup_step.h"

namespace Bowfolk {

// Step 1: holds analytics events back until step 9 (analytics: LockAnalyticsCommand).
using LockAnalyticsStep = PendingStartupStep<"LockAnalyticsCommand">;
// Step 3: starts the remote-configuration fetch and goes on at once (configs).
using InitConfigsFetchingStep = PendingStartupStep<"InitConfigsFetchingCommand">;
// Step 4: reads the save file and holds until it is parsed (saves).
using StartProcessingSavesStep = PendingStartupStep<"StartProcessingSavesCommand">;
// Step 5: loads the shop's items and currencies and prepares the buyers; holds (shop).
using InitializeShopStep = PendingStartupStep<"InitializeShopCommand">;
// Step 7: collects the fetch and applies the configs; holds (configs).
using ApplyFetchedConfigsStep = PendingStartupStep<"ApplyFetchedConfigsCommand">;
// Step 9: sends the held-back analytics events, one a frame; holds until the last has gone
// (analytics: UnlockAnalyticsCommand).
using UnlockAnalyticsStep = PendingStartupStep<"UnlockAnalyticsCommand">;
// Step 10: loads the settings assets into their registries; holds (settings).
using InitializeSettingsStep = PendingStartupStep<"InitializeSettingsCommand">;
// Step 11: applies the save read at step 4 to the save components (saves).
using WaitAndApplySaveStep = PendingStartupStep<"WaitAndApplySaveCommand">;
// Step 12: lifts the initial save block, so saving starts (saves).
using TryUnblockSavesStep = PendingStartupStep<"TryUnblockSavesCommand">;
// Step 13: if the game must be updated, puts up the update prompt and waits for the player
// (meta flow).
using InitializeForceUpdateStep = PendingStartupStep<"InitializeForceUpdateCommand">;
// Step 14: finishes carrying old preference-stored progress over into the save file, once.
using CompleteSaveMutationFromPlayerPrefsStep =
    PendingStartupStep<"CompleteSaveMutationFromPlayerPrefsCommand">;
// Step 15: signs in to the platform's game service; holds until it answers (social:
// SocialServiceSignInCommand).
using SocialServiceSignInStep = PendingStartupStep<"SocialServiceSignInCommand">;
// Step 16: reads the remote test groups and reports them (test groups).
using ProcessFirebaseAbGroupsStep = PendingStartupStep<"ProcessFirebaseAbGroupsCommand">;
// Step 17: starts loading the first level's content (level loading).
using StartLevelLoadingStep = PendingStartupStep<"StartLevelLoadingCommand">;
// Step 19: handles the local notification that opened the app (notifications).
using CheckNotificationIntentStep = PendingStartupStep<"CheckNotificationIntentCommand">;

}  // namespace Bowfolk
