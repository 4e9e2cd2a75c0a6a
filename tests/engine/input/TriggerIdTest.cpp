/*
 * Checks Input::TriggerId: that its factory functions fill only the fields of their own kind, that
 * timers set with setTimers survive a copy, and how matches compares a switch's trigger with an
 * incoming event (keys by code and modifiers, mouse by buttons, joypads by changed bit plus a
 * mask/value chord). It also checks how create maps a numeric type and scalar fields onto a
 * trigger. Type 8 slots are resolved through the static TriggerId::externals provider, which the
 * ExternalTriggers fixture points at a strict mock for each test and resets to null afterwards.
 * Invalid cases end the process with exit code 1 and a fixed message, checked with EXPECT_EXIT.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TriggerFields.h"
#include "engine/input/TriggerId.h"

namespace {

using Input::TriggerId;
using Input::TriggerType;
using ::testing::Return;

// TriggerFields::of flattens a trigger into comparable fields, in the order type, key, modifiers,
// mouse buttons, joypad bit, mask and value, with zero in every field a kind does not use.
TEST(TriggerId, DataGettersReportOnlyTheirOwnKind) {
    EXPECT_EQ(TriggerFields::of(TriggerId::makeKey('a', 4)), (TriggerFields{TriggerType::KEY, 97, 4}));
    EXPECT_EQ(TriggerFields::of(TriggerId::makeMouse(2)), (TriggerFields{TriggerType::MOUSE, 0, 0, 2}));
    // With one argument makeJoypad leaves mask and value at zero, which the Matches cases treat as
    // no chord condition at all.
    EXPECT_EQ(TriggerFields::of(TriggerId::makeJoypad(16)), (TriggerFields{TriggerType::JPAD, 0, 0, 0, 16, 0, 0}));
    EXPECT_EQ(TriggerFields::of(TriggerId::makeJoypad(16, 3, 1)),
              (TriggerFields{TriggerType::JPAD, 0, 0, 0, 16, 3, 1}));
    // A default trigger and one built from a bare type equal a TriggerFields holding only that
    // type, so every data field reads zero.
    EXPECT_EQ(TriggerFields::of(TriggerId()), (TriggerFields{TriggerType::UNDEF}));
    EXPECT_EQ(TriggerFields::of(TriggerId(TriggerType::DWELL)), (TriggerFields{TriggerType::DWELL}));
}

// setTimers takes dwell, repeat, hold and hold-repeat in that order, as the getters read back 1 to
// 4, and it applies even to a DWELL trigger that carries no device data.
TEST(TriggerId, TimingIsKeptWhateverTheKindAndCopied) {
    TriggerId trigger(TriggerType::DWELL);
    trigger.setTimers(1, 2, 3, 4);
    const TriggerId copy = trigger;
    EXPECT_EQ(copy.getDwellTime(), 1);
    EXPECT_EQ(copy.getRepeatTime(), 2);
    EXPECT_EQ(copy.getHoldTime(), 3);
    EXPECT_EQ(copy.getHoldRepeatTime(), 4);
}

// One row of the Matches table: the trigger a switch is bound to, the trigger a device event
// produced, and whether the switch should fire.
struct MatchCase {
    const char* what;
    TriggerId switchTrigger;
    TriggerId event;
    bool fires;
};

// Joypad events carry the changed bit, and the whole current bit set as mask and value.
TriggerId joypadEvent(uint32_t changedBit, uint32_t currentBits) {
    // Giving the full current bit set as both mask and value lets a chord trigger test its own
    // mask against the buttons held at the moment of the event.
    return TriggerId::makeJoypad(changedBit, currentBits, currentBits);
}

// B1, B2 and UP are single joypad bits. The changed bit must be equal, whether pressed or
// released; for a chord the event's bits and the switch's value are both cut to the switch's mask
// and must agree. Worked example: makeJoypad(B1, B2, B2) against joypadEvent(B1, B1|B2|UP) masks
// 0x301 to 0x200, equal to the value 0x200, so it fires; against joypadEvent(B1, B1) the masked
// bits are 0, so it does not.
TEST(TriggerId, Matches) {
    const uint32_t B1 = 256, B2 = 512, UP = 1;
    const MatchCase cases[] = {
        {"same key and modifiers", TriggerId::makeKey('a', 0), TriggerId::makeKey('a', 0), true},
        {"other key", TriggerId::makeKey('a', 0), TriggerId::makeKey('b', 0), false},
        {"other modifiers", TriggerId::makeKey('a', 4), TriggerId::makeKey('a', 5), false},
        {"modifiers never typed", TriggerId::makeKey('a', 65535), TriggerId::makeKey('a', 7), false},
        {"same button", TriggerId::makeMouse(1), TriggerId::makeMouse(1), true},
        {"other button", TriggerId::makeMouse(1), TriggerId::makeMouse(2), false},
        {"key against mouse", TriggerId::makeKey(1, 0), TriggerId::makeMouse(1), false},
        {"wheel up", TriggerId(TriggerType::WHEEL_UP), TriggerId(TriggerType::WHEEL_UP), true},
        {"wheel up against down", TriggerId(TriggerType::WHEEL_UP), TriggerId(TriggerType::WHEEL_DN), false},
        {"undef", TriggerId(), TriggerId(), true},
        {"inert against key", TriggerId(TriggerType::EXTERNAL), TriggerId::makeKey('a', 0), false},
        {"plain joypad bit, others held", TriggerId::makeJoypad(B1), joypadEvent(B1, B1 | B2 | UP), true},
        {"plain joypad bit released", TriggerId::makeJoypad(B1), joypadEvent(B1, 0), true},
        {"other joypad bit", TriggerId::makeJoypad(B1), joypadEvent(B2, B1 | B2), false},
        {"chord: B1 while B2 held", TriggerId::makeJoypad(B1, B2, B2), joypadEvent(B1, B1 | B2), true},
        {"chord: B1 while B2 up", TriggerId::makeJoypad(B1, B2, B2), joypadEvent(B1, B1), false},
        {"chord: B1 with B2 up wanted", TriggerId::makeJoypad(B1, B2, 0), joypadEvent(B1, B1), true},
        {"chord: B1 with B2 up wanted, B2 held", TriggerId::makeJoypad(B1, B2, 0), joypadEvent(B1, B1 | B2), false},
        {"chord ignores bits outside its mask", TriggerId::makeJoypad(B1, B2, B2), joypadEvent(B1, B1 | B2 | UP), true},
        {"chord: B1 let go while B2 held", TriggerId::makeJoypad(B1, B2, B2), joypadEvent(B1, B2), true},
        {"chord: two held wanted, one held", TriggerId::makeJoypad(B1, B2 | UP, B2 | UP), joypadEvent(B1, B1 | B2),
         false},
        {"value outside the mask is ignored", TriggerId::makeJoypad(B1, 0, B2), joypadEvent(B1, B1), true},
    };
    // Each case label is streamed into the failure message so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(c.switchTrigger.matches(c.event), c.fires) << c.what;
}

// An EXTERNAL trigger that reaches matches ends the process with exit code 1; the regex is
// anchored at both ends, so the message must be the whole of the output.
TEST(TriggerIdDeathTest, ComparingExternalTriggersStops) {
    const TriggerId external(TriggerType::EXTERNAL);
    EXPECT_EXIT(external.matches(external), ::testing::ExitedWithCode(1), "^Invalid trigger type found\n$");
}

// create maps its integer through the enum order UNDEF to STEP, with 8 left out here because it
// goes to the external provider, and any number outside 0 to 9 becomes UNDEF. The same 'x', 3, 4,
// 2048 keep only key and modifiers for type 1, only buttons 4 for type 2 and only joypad bit 2048
// for type 7.
TEST(TriggerId, CreatesFromScalarFields) {
    struct Case {
        int type;
        TriggerFields expected;
    };
    const Case cases[] = {
        {0, {TriggerType::UNDEF}},          {1, {TriggerType::KEY, 'x', 3}},
        {2, {TriggerType::MOUSE, 0, 0, 4}}, {3, {TriggerType::WHEEL_UP}},
        {4, {TriggerType::WHEEL_DN}},       {5, {TriggerType::DWELL}},
        {6, {TriggerType::ENTERLEAVE}},     {7, {TriggerType::JPAD, 0, 0, 0, 2048, 0, 0}},
        {9, {TriggerType::STEP}},           {10, {TriggerType::UNDEF}},
        {-1, {TriggerType::UNDEF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TriggerFields::of(TriggerId::create(c.type, 'x', 3, 4, 2048)), c.expected) << "type " << c.type;
    }
}

// Wrapped in StrictMock below, any provider call not set up with EXPECT_CALL fails the test, so
// each resolution must ask exactly the one getter expected.
class MockExternals : public TriggerId::IExternals {
public:
    MOCK_METHOD(TriggerId, getKeyTrigger, (KeyCode key), (override));
    MOCK_METHOD(TriggerId, getMouseTrigger, (uint32_t buttons), (override));
    MOCK_METHOD(TriggerId, getJoypadTrigger, (uint32_t bits), (override));
};

class ExternalTriggers : public ::testing::Test {
protected:
    // The provider is a static that every create call reads, so it is installed per test and
    // cleared after; left set, the ExternalSlotWithoutProviderStops precondition would fail.
    void SetUp() override { TriggerId::externals = &m_externals; }
    void TearDown() override { TriggerId::externals = nullptr; }

    ::testing::StrictMock<MockExternals> m_externals;
};

// The first non-zero of key, mouse and joypad picks the binding, which replaces the slot whole.
TEST_F(ExternalTriggers, ResolveThroughTheProvider) {
    // Key 'w' is non-zero, so the key getter is asked and the mouse and joypad values of 1 are not
    // looked up; the returned mouse binding replaces the slot, type included.
    EXPECT_CALL(m_externals, getKeyTrigger(KeyCode('w'))).WillOnce(Return(TriggerId::makeMouse(2)));
    EXPECT_EQ(TriggerFields::of(TriggerId::create(8, 'w', 1, 1, 1)), (TriggerFields{TriggerType::MOUSE, 0, 0, 2}));

    // With key 0, the mouse value 4 is the first non-zero and is passed on unchanged.
    EXPECT_CALL(m_externals, getMouseTrigger(4u)).WillOnce(Return(TriggerId::makeKey('k', 0)));
    EXPECT_EQ(TriggerFields::of(TriggerId::create(8, 0, 1, 4, 1)), (TriggerFields{TriggerType::KEY, 'k', 0}));

    // With key and mouse both 0, the joypad bits 16 pick the binding.
    EXPECT_CALL(m_externals, getJoypadTrigger(16u)).WillOnce(Return(TriggerId::makeJoypad(256)));
    EXPECT_EQ(TriggerFields::of(TriggerId::create(8, 0, 1, 0, 16)),
              (TriggerFields{TriggerType::JPAD, 0, 0, 0, 256, 0, 0}));
}

// Key, mouse and joypad all zero leave nothing to look up; the modifier value 7 does not count,
// and create ends the process.
TEST_F(ExternalTriggers, AllNullSlotStops) {
    EXPECT_EXIT(TriggerId::create(8, 0, 7, 0, 0), ::testing::ExitedWithCode(1),
                "^EEK! Creating EXTERNAL trigger from all nulls\n$");
}

// Runs outside the fixture, so the provider must still be null from whatever ran before.
TEST(TriggerIdDeathTest, ExternalSlotWithoutProviderStops) {
    ASSERT_EQ(TriggerId::externals, nullptr);
    EXPECT_EXIT(TriggerId::create(8, 'w', 0, 0, 0), ::testing::ExitedWithCode(1),
                "^EEK! No provider for EXTERNAL triggers\n$");
}

}  // namespace
