/*
 * Maps each SoundCue to a sound id in the configuration's sound list, plus a note of when the game
 * plays it. A cue's enum value is its index into kSoundCatalogue, so soundId is a plain array
 * lookup that also works in constant expressions. Two constexpr checks run through static_assert,
 * and the build fails if the entries leave the enum's order or if two cues name the same id.
 * Adding a sound means adding an enumerator before Count and an entry at the same position in the
 * array.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// The sounds the game's code plays, each by the id of its entry in the configuration's sound list
// (data/config: game.sounds). The robots' own sounds are named by the robot data and the weapons'
// by the tuning table's weapon list instead. The data lint holds the configuration's list and
// this catalogue to each other.
namespace Zelmo {

// Each enumerator's value indexes kSoundCatalogue, so the order here decides which array entry a
// cue reads.
enum class SoundCue {
    MenuChoice,
    MenuMove,
    StrikeHit,
    ParticleHit,
    BoxOpened,
    FishPickedUp,
    ArmourPickedUp,
    FistPickedUp,
    ArmourHum,
    BossNode,
    RobotHit,
    RobotDestroyed,
    PowerPunch,
    Punch,
    Charge,
    LevelComplete,
    LiftRefuses,
    DoorBroken,
    MapOpens,
    PrisonerFreed,
    RescueRobot,
    Intro,
    TitleMusic,
    SpeechVolume,
    SectorSouthWest,
    SectorSouthEast,
    SectorNorthWest,
    SectorNorthEast,
    BossPunched,
    BossPunchedCharged,
    LostLine1,
    LostLine2,
    LostLine3,
    LostLine4,
    LostLine5,
    // Count is not a sound; it sizes kSoundCatalogue and must stay last, or the array would get a
    // slot for a real cue's value without an entry for it.
    Count
};

struct CataloguedSound {
    // Must equal the entry's own index in kSoundCatalogue; inCueOrder checks this at compile time.
    SoundCue cue;
    int32_t id;        // of the configuration's sound
    const char* when;  // the game plays it
};

// In the order of SoundCue.
inline constexpr std::array<CataloguedSound, size_t(SoundCue::Count)> kSoundCatalogue = {{
    {SoundCue::MenuChoice, 1, "settings page: the effects-volume preview; a menu choice"},
    {SoundCue::MenuMove, 2, "a move between menu items"},
    {SoundCue::StrikeHit, 10, "a lightning strike hits the player"},
    {SoundCue::ParticleHit, 11, "a hostile particle hits the player"},
    {SoundCue::BoxOpened, 13, "a power-up box is opened"},
    {SoundCue::FishPickedUp, 14, "the fish power-up is picked up"},
    {SoundCue::ArmourPickedUp, 15, "the armour power-up is picked up"},
    {SoundCue::FistPickedUp, 16, "the fist power-up is picked up"},
    {SoundCue::ArmourHum, 17, "the armour's hum, looping until the armour ends (its voice is kept to stop it)"},
    {SoundCue::BossNode, 19, "a boss node is touched"},
    {SoundCue::RobotHit, 20, "a robot is hit (every robot's hit sound)"},
    {SoundCue::RobotDestroyed, 23, "a robot is destroyed (every robot's death sound)"},
    {SoundCue::PowerPunch, 25, "a power punch is thrown"},
    {SoundCue::Punch, 26, "a punch is thrown"},
    {SoundCue::Charge, 27, "the punch is charging (single instance; its voice is stopped by the punch)"},
    {SoundCue::LevelComplete, 28, "the lift takes the player on: the level is complete (speech)"},
    {SoundCue::LiftRefuses, 29,
     "the lift refuses while prisoners remain or the boss lives; played on every update the player pushes into "
     "it, so single instance"},
    {SoundCue::DoorBroken, 30, "a door run is broken by a punch"},
    {SoundCue::MapOpens, 31, "the minimap opens at a terminal"},
    {SoundCue::PrisonerFreed, 32, "a prisoner is freed"},
    {SoundCue::RescueRobot, 33, "the rescue robot sets off, after the quarter's voice"},
    {SoundCue::Intro, 44, "the intro's sound, stopped when the intro ends"},
    {SoundCue::TitleMusic, 45,
     "the title music: streamed, looping; the music-volume preview; the won game-over screen"},
    {SoundCue::SpeechVolume, 47, "settings page: the speech-volume preview (speech)"},
    {SoundCue::SectorSouthWest, 48, "a prisoner freed in the south-west quarter of the maze (speech)"},
    {SoundCue::SectorSouthEast, 49, "a prisoner freed in the south-east quarter (speech)"},
    {SoundCue::SectorNorthWest, 50, "a prisoner freed in the north-west quarter (speech)"},
    {SoundCue::SectorNorthEast, 51, "a prisoner freed in the north-east quarter (speech)"},
    {SoundCue::BossPunched, 53, "the boss is punched"},
    {SoundCue::BossPunchedCharged, 54, "the boss is punched while the player is charged by a boss node"},
    {SoundCue::LostLine1, 55, "the lost game-over screen: the first of five spoken lines, one chosen at random"},
    {SoundCue::LostLine2, 56, "the lost game-over screen: the second spoken line"},
    {SoundCue::LostLine3, 57, "the lost game-over screen: the third spoken line"},
    {SoundCue::LostLine4, 58, "the lost game-over screen: the fourth spoken line"},
    {SoundCue::LostLine5, 59, "the lost game-over screen: the fifth spoken line"},
}};

// The cue is cast straight to an index without a search; for example, BoxOpened has value 4, so it
// reads entry 4 and gives 13.
constexpr int32_t soundId(SoundCue cue) { return kSoundCatalogue[size_t(cue)].id; }

namespace SoundCatalogueChecks {

// A cue left out of the list leaves a gap that shifts the later entries.
constexpr bool inCueOrder() {
    // If the initialiser lists fewer entries than Count, the trailing elements are
    // value-initialised with cue 0 (MenuChoice) and id 0, so the comparison with i fails for them
    // as well.
    for (size_t i = 0; i < kSoundCatalogue.size(); ++i) {
        if (size_t(kSoundCatalogue[i].cue) != i) return false;
    }
    return true;
}

// Compares every pair once, j starting after i, so the 35 entries cost 595 comparisons, all at
// compile time.
constexpr bool eachIdOnce() {
    for (size_t i = 0; i < kSoundCatalogue.size(); ++i) {
        for (size_t j = i + 1; j < kSoundCatalogue.size(); ++j) {
            if (kSoundCatalogue[i].id == kSoundCatalogue[j].id) return false;
        }
    }
    return true;
}

// A false result stops compilation, so a wrongly ordered catalogue never reaches the game.
static_assert(inCueOrder(), "kSoundCatalogue lists every SoundCue once, in the enum's order");
// Only ids within this catalogue are compared; whether each id exists in the configuration's list
// is left to the data lint.
static_assert(eachIdOnce(), "two cues of kSoundCatalogue name one sound id");

}  // namespace SoundCatalogueChecks

}  // namespace Zelmo
