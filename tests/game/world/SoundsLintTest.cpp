// Every sound the shipped configuration lists is one the game plays: by its code (the sound
// catalogue), as a weapon's (the tuning table's weapon list) or as a robot kind's own (the robot
// data). The data lint holds the other way: each catalogued sound is listed.
#include <gtest/gtest.h>

#include <set>

#include "game/config/ConfigReaders.h"
#include "game/config/SoundCatalogue.h"
#include "game/effects/WeaponTable.h"
#include "tests/game/world/ShippedRobotKinds.h"
#include "tests/game/world/WorldHarness.h"

namespace {

std::set<int> soundsTheGamePlays(const WorldTest::ShippedRobotKinds& kinds) {
    std::set<int> played;
    for (const Zelmo::CataloguedSound& each : Zelmo::kSoundCatalogue) played.insert(each.id);
    for (int beam = 0; beam < Zelmo::kWeaponBeamTypes; ++beam) played.insert(Zelmo::beamSound(beam));
    for (int strike = 0; strike < Zelmo::kWeaponStrikeTypes; ++strike) played.insert(Zelmo::strikeSound(strike));
    for (const Zelmo::RobotDef* kind : kinds.all()) played.insert(kind->sound());
    return played;
}

TEST(SoundsLint, EverySoundTheConfigurationListsIsPlayed) {
    WorldTest::WorldHarness harness;  // the shipped configuration and tuning table
    const WorldTest::ShippedRobotKinds kinds;
    const std::set<int> played = soundsTheGamePlays(kinds);
    for (const Zelmo::SoundEntry& sound : Zelmo::readSounds()) {
        EXPECT_TRUE(played.count(sound.id))
            << "data/config: sound id " << sound.id << " (" << sound.source
            << ") has no cue in game/config/SoundCatalogue.h and is no weapon's or robot kind's sound";
    }
}

}  // namespace
