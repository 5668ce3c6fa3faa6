// The packed pose of a save (later a remote profile) read back and, when it reads, laid onto a
// fixed statue. An input starting with 'R' is taken as the inflated record and one starting with
// 'D' as the Deflate stream: the target packs them the rest of the way first, so the record reader
// is reached as well; any other input is the packed text itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/text/base64.h"
#include "slingshot/gameplay/slingshot_body_codec.h"
#include "slingshot/gameplay/slingshot_body_pose.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/slingshot/gameplay/raw_deflate.h"

namespace {

// The statue the poses are laid onto: a root with a hips, spine and head chain and two legs,
// inactive as the shipped statue is.
struct Statue {
    Engine::World world;
    Engine::Transform* root = nullptr;
    Statue() {
        Engine::GameObject* statue = world.CreateGameObject("Statue");
        statue->SetActive(false);
        root = &statue->transform();
        Engine::GameObject* hips = world.CreateGameObject("Hips", root);
        Engine::GameObject* spine = world.CreateGameObject("Spine", &hips->transform());
        world.CreateGameObject("Head", &spine->transform());
        world.CreateGameObject("LeftLeg", &hips->transform());
        world.CreateGameObject("RightLeg", &hips->transform());
    }
};

}  // namespace

namespace FuzzTargets {

void SlingshotPose(Input data) {
    static Statue statue;
    std::string text;
    if (!data.empty() && data[0] == 'R') {
        text = Engine::Base64::Encode(SlingshotTestSupport::RawDeflate(data.subspan(1)));
    } else if (!data.empty() && data[0] == 'D') {
        text = Engine::Base64::Encode(std::vector<uint8_t>(data.begin() + 1, data.end()));
    } else {
        text.assign(data.begin(), data.end());
    }
    const std::optional<SlingshotGame::SlingshotAttemptBodyData> pose =
        SlingshotGame::SlingshotBodyCodec::Unpack(text);
    if (pose) (void)SlingshotGame::SlingshotBodyPose::TryApply(*statue.root, &*pose);
}

}  // namespace FuzzTargets
