#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/connection.h"
#include "engine/core/fwd.h"
#include "engine/datetime/date_time.h"
#include "engine/di/fwd.h"

namespace Thornvale::Bowfolk::Save {
class EconomySave;
class ProposalsSave;
}  // namespace Thornvale::Bowfolk::Save

namespace Bowfolk {
class LevelController;
class LevelService;
class Theme;
class TutorialsSettings;
namespace Loader {
class ContentLoader;
}
class ISkinsService;

// Fetches the first level's castles and theme while the rest of start-up finishes, and asks the
// level controller to load the level once all three and InitializationCompleted are in. A piece
// that cannot be named or does not load is an error line naming the pack and level and counts
// as in, so start-up still reaches the battle. The theme's ground segment templates are parsed as
// soon as the theme is in, and the unit templates the battle's first frame spawns (the castles'
// zones' units, an enemy army's groups and the player's armament at the gear tier) as soon as
// each castle is in, so that frame only builds them.
class LevelLoader : public std::enable_shared_from_this<LevelLoader> {
public:
    void Inject(Engine::Injector& injector);

    void StartLoading();

    // The proposal pause in minutes.
    int32_t proposalMinutes() const { return proposalMinutes_; }

    int castlesLoaded() const { return castlesLoaded_; }
    bool themeLoaded() const { return themeLoaded_; }
    bool initializationCompleted() const { return initializationCompleted_; }
    // Pieces that could not be named or did not load.
    int failedContent() const { return failedContent_; }

private:
    enum class Piece { PlayerCastle, EnemyCastle, Theme };
    void LoadAddressables();
    void Request(Piece piece, const std::string& id, const std::string& whyMissing);
    void ApplyProposalPause();
    void OnCastleLoaded();
    void PrepareUnitTemplates(const Engine::GameObject& castle, bool playerCastle);
    void OnThemeLoaded(const Theme& theme);
    void OnInitializationCompleted();
    void OnContentFailed(Piece piece, const std::string& id, const char* why);
    void TryLoadLevelWhenReady();
    void LoadLevelAdr();
    double MillisecondsSinceRequests() const;

    Engine::World* world_ = nullptr;
    std::shared_ptr<Engine::SignalBus> signalBus_;
    std::shared_ptr<LevelService> levelService_;
    std::shared_ptr<LevelController> levelController_;
    std::shared_ptr<Loader::ContentLoader> contentLoader_;
    std::shared_ptr<TutorialsSettings> tutorialsSettings_;
    std::shared_ptr<Thornvale::Bowfolk::Save::ProposalsSave> proposalsSave_;
    std::shared_ptr<Thornvale::Bowfolk::Save::EconomySave> economySave_;
    std::shared_ptr<ISkinsService> skinsService_;

    int32_t proposalMinutes_ = 240;
    int castlesLoaded_ = 0;
    bool themeLoaded_ = false;
    bool initializationCompleted_ = false;
    int failedCastles_ = 0;
    bool themeFailed_ = false;
    int failedContent_ = 0;
    bool levelRequested_ = false;
    bool started_ = false;
    int32_t pack_ = 0;
    int32_t levelInPack_ = 0;
    Engine::DateTime beginLoadAddressablesTime_;
    std::vector<Engine::Connection> subscriptions_;
};

}  // namespace Bowfolk
