#include "tests/engine/scene/test_components.h"

BOWFOLK_REGISTER_COMPONENT(SceneTests::TestHealth)
BOWFOLK_REGISTER_COMPONENT(SceneTests::TestBow)
BOWFOLK_REGISTER_COMPONENT(SceneTests::TestRecorder)
