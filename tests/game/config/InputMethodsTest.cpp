/*
 * Checks that isInputMethod accepts the four method names and rejects empty, lower-case, padded,
 * partial and other names.
 */
#include <gtest/gtest.h>

#include "game/config/InputMethods.h"

namespace {

TEST(InputMethods, OnlyTheFourMethodsAreMethods) {
    for (const char* name : {"STANDARD", "ONEKEY", "ONESWITCH", "HEADTRACKER"}) {
        EXPECT_TRUE(Zelmo::isInputMethod(name)) << name;
    }
    for (const char* name : {"NONE", "", "standard", "PICK", "STANDARD ", "ONE"}) {
        EXPECT_FALSE(Zelmo::isInputMethod(name)) << name;
    }
}

}  // namespace
