// A key press on its way to the player: the window's key through the game's input controller,
// its switch, the action read as the input file loaded and the event it sends, to the player's
// held directions and buttons. None of it takes memory, so that playing takes none per press. In
// an executable of its own: it replaces the global allocation functions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "engine/devices/KeyCodes.h"
#include "engine/input/InputControllers.h"
#include "game/config/InputMethods.h"
#include "game/input/GetExternalTrigger.h"
#include "game/input/GlobalInputRefs.h"
#include "game/world/components/PlayerComps.h"
#include "tests/engine/util/ReplacedAllocation.h"
#include "tests/game/world/WorldHarness.h"

namespace {

size_t g_allocations = 0;

}  // namespace

void* TestMemory::allocate(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

namespace {

using WorldTest::WorldHarness;

// A person lets go of a key for this long at least before pressing it again; a press sooner
// would be taken for a bounce.
constexpr int kLetGoSteps = 10;

class KeyPressMemory : public ::testing::Test {
protected:
    void SetUp() override {
        Zelmo::installKeyBindings();
        Input::InputControllers& controllers = m_harness.context().inputControllers();
        controllers.setActionHandler(std::make_shared<Zelmo::InputActionHandler>(nullptr));
        Zelmo::GlobalInputRefs refs;
        ASSERT_TRUE(
            controllers.loadSchema("data/InputConfig.fbs") &&
            refs.load("data/Accessibility.fbs", "data/accessibility") &&
            controllers.load("GAME", "data/input/" + std::string(Zelmo::kStandardMethod) + "/GAME.json", &refs));
        m_harness.startLevel(1);
        m_harness.step();
    }

    // The allocations of pressing the key, or of letting go of it.
    size_t allocationsOf(KeyCode key, bool pressed) {
        const size_t before = g_allocations;
        m_harness.context().onKey(key, pressed, 0);
        return g_allocations - before;
    }

    void letTimePass() {
        for (int i = 0; i < kLetGoSteps; ++i) {
            m_harness.context().inputControllers().getCurrent()->tick(WorldHarness::kStepMs);
            m_harness.step();
        }
    }

    const Zelmo::PlayerComp& player() { return m_harness.logic().player().get<Zelmo::PlayerComp>(); }
    const Zelmo::FireComp& fire() { return m_harness.logic().player().get<Zelmo::FireComp>(); }

    WorldHarness m_harness;
};

// The first press of a key is noted for the debounce, and the controller's list of what fired
// takes its room then; every press from then on takes nothing.
TEST_F(KeyPressMemory, WalkingAndPunchingKeysTakeNoMemoryOnceEachWasPressed) {
    const KeyCode up = Devices::KEY_UP, punch = 'p';
    for (KeyCode key : {up, punch}) {
        m_harness.context().onKey(key, true, 0);
        m_harness.context().onKey(key, false, 0);
    }
    letTimePass();

    EXPECT_EQ(allocationsOf(up, true), 0u);
    EXPECT_EQ(player().heldDirections, 1) << "the press never reached the player";
    EXPECT_EQ(allocationsOf(punch, true), 0u);
    EXPECT_TRUE(fire().isDown[0]) << "the punch never reached the player";
    EXPECT_EQ(allocationsOf(up, false), 0u);
    EXPECT_EQ(allocationsOf(punch, false), 0u);
    EXPECT_EQ(player().heldDirections, 0);
    EXPECT_FALSE(fire().isDown[0]);
}

}  // namespace
