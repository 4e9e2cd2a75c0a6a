/*
 * Checks how InputActionHandler turns actions, each a name and a text parameter, into events, and
 * how it delivers them. Recorder objects from EventRecording collect every event sent while they
 * exist. The tests cover the mapping from each action to its event, delivery to every receiver
 * before handleAction returns, and the handler counting as one sender of each of the nine event
 * types for its lifetime. They also check the fixed numbers of those event types, exiting with
 * code 1 on a numeric parameter that is no number, and firing by a loaded action's code rather
 * than its texts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/input/InputAction.h"
#include "tests/game/input/EventRecorder.h"

namespace {

using namespace EventRecording;

struct ActionCase {
    const char* name;
    const char* param;
    // An empty value means the action sends no event.
    std::optional<Received> sent;
};

TEST(InputActionHandler, TurnsEachActionIntoItsEvent) {
    // Directions combine as bits: UP 1, DN 2, LF 4, RT 8. For example, "UP RT" gives 9 and "DN
    // LF" gives 6. A repeated direction counts once ("LF LF" gives 4), and extra spaces are
    // skipped. Action numbers 0 to 2 are accepted; 3 and -1 send nothing. Names must match exactly
    // in case, with no trailing space.
    const ActionCase cases[] = {
        {"START_MOVE", "UP RT", move(true, 9)},
        {"START_MOVE", "LF LF", move(true, 4)},
        {"STOP_MOVE", "DN  LF", move(false, 6)},
        {"STOP_MOVE", "DN XX LF", std::nullopt},  // refused as the file loads (actionFault)
        {"STOP_MOVE", "up", std::nullopt},
        {"START_MOVE", "", std::nullopt},
        {"START_ACTION", "2", action(2, true)},
        {"STOP_ACTION", "2", action(2, false)},
        {"START_ACTION", "0", action(0, true)},
        {"START_ACTION", "3", std::nullopt},
        {"STOP_ACTION", "-1", std::nullopt},
        {"LOGIC_RETURN", "", logicReturn("")},
        {"LOGIC_RETURN", "NEWGAME", logicReturn("NEWGAME")},
        {"SOUND_INC", "MUSIC", sound(true, "MUSIC")},
        {"SOUND_DEC", "SPEECH", sound(false, "SPEECH")},
        {"RES_INC", "ignored", video(true, "RES")},
        {"RES_DEC", "", video(false, "RES")},
        {"TOGGLE_FULL", "", video(false, "TOGGLE")},
        {"PAGE_INC", "HELP", page(true, "HELP")},
        {"PAGE_DEC", "HELP", page(false, "HELP")},
        {"INTRO_SPEED", "2.5", introSpeed(2.5f)},
        {"INTRO_SPEED", "", introSpeed(0.0f)},
        {"OPTION_INC", "PUNCH_DMG", option(true, "PUNCH_DMG")},
        {"OPTION_DEC", "PUNCH_DMG", option(false, "PUNCH_DMG")},
        {"GOTO_PAGE_AREA", "_3", gotoPageArea("_3")},
        {"GOTO_AREA", "PLAY", std::nullopt},
        {"start_move", "UP", std::nullopt},
        {"START_MOVE ", "UP", std::nullopt},
    };
    Recorder recorder;
    InputActionHandler handler(nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.param + "\"");
        // The events of the previous case are cleared, so each case sees only what its own action
        // sent.
        recorder.events.clear();
        handler.handleAction(readAction(c.name, c.param));
        const std::vector<Received> expected = c.sent ? std::vector<Received>{*c.sent} : std::vector<Received>{};
        EXPECT_EQ(recorder.events, expected);
    }
}

TEST(InputActionHandler, EveryReceiverHasActedWhenTheActionReturns) {
    Recorder first;
    InputActionHandler handler(nullptr);
    // One recorder exists before the handler and one after it, so delivery does not depend on
    // whether a receiver came before or after the sender.
    Recorder second;
    handler.handleAction(readAction("START_MOVE", "UP"));
    EXPECT_EQ(first.events, std::vector<Received>{move(true, 1)});
    EXPECT_EQ(second.events, std::vector<Received>{move(true, 1)});
}

template <typename T>
size_t senders() {
    // The number of senders registered for the event type with the singleton registry of that
    // type.
    return EVT::EventRegistry<T>::instance().senderCount();
}

TEST(InputActionHandler, IsOneSenderOfEveryEventTypeForItsLifetime) {
    auto counts = [] {
        return std::vector<size_t>{senders<ActionEvent>(),    senders<MoveEvent>(),       senders<LogicReturnEvent>(),
                                   senders<MenuSoundEvent>(), senders<MenuPageEvent>(),   senders<IntroSpeedEvent>(),
                                   senders<MenuVideoEvent>(), senders<MenuOptionEvent>(), senders<GotoPageAreaEvent>()};
    };
    const std::vector<size_t> before = counts();
    {
        InputActionHandler handler(nullptr);
        std::vector<size_t> during = counts();
        // Each of the nine types gains exactly one sender while the handler lives, and the count
        // returns to its old value once the handler is destroyed.
        for (size_t i = 0; i < during.size(); ++i) EXPECT_EQ(during[i], before[i] + 1) << "event type " << i + 1;
    }
    EXPECT_EQ(counts(), before);
}

TEST(InputActionHandler, EventTypesKeepTheirNumbers) {
    const std::vector<int> numbers = {
        EventTypeTraits<ActionEvent>::enum_value,      EventTypeTraits<MoveEvent>::enum_value,
        EventTypeTraits<LogicReturnEvent>::enum_value, EventTypeTraits<MenuSoundEvent>::enum_value,
        EventTypeTraits<MenuPageEvent>::enum_value,    EventTypeTraits<IntroSpeedEvent>::enum_value,
        EventTypeTraits<MenuVideoEvent>::enum_value,   EventTypeTraits<MenuOptionEvent>::enum_value,
        EventTypeTraits<GotoPageAreaEvent>::enum_value};
    // The nine types are numbered 1 to 9 in the order listed.
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(InputActionHandlerDeathTest, NumberParameterThatIsNoNumberStops) {
    // Each numeric parameter here cannot be read as a number; codeOf ends the process with code 1
    // and the conversion message.
    const Input::ActionId cases[] = {{"START_ACTION", "punch"}, {"STOP_ACTION", "x1"}, {"INTRO_SPEED", "fast"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.getName());
        EXPECT_EXIT(
            {
                InputActionHandler handler(nullptr);
                handler.codeOf(c);
            },
            ::testing::ExitedWithCode(1), "Cant convert String to Num:" + c.getParam());
    }
}

// A loaded action fires by its code alone: its texts are no longer read, but for the texts that
// its event carries.
TEST(InputActionHandler, FiresByTheCodeItWasLoadedWith) {
    Recorder recorder;
    InputActionHandler handler(nullptr);
    // The texts say START_MOVE UP, but the code comes from STOP_MOVE "LF RT", so the event sent is
    // a stop of 4 + 8 = 12.
    handler.handleAction(Input::ActionId("START_MOVE", "UP", handler.codeOf({"STOP_MOVE", "LF RT"})));
    // Built from texts alone with no loaded code, this action sends no event, though its texts
    // name a valid action.
    handler.handleAction(Input::ActionId("START_ACTION", "0"));
    EXPECT_EQ(recorder.events, std::vector<Received>{move(false, 12)});
}

}  // namespace
