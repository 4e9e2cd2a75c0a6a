#pragma once
#include <string>
#include <utility>

namespace Zelmo {

// Where the game stands: the lives, the level's goal counters, and the command that ends the
// level or that the player chose, empty while the level runs.
struct LevelProgress {
    std::string command;
    int lives = 0;
    int prisonersLeft = 0;
    int bossNodesLeft = 0;
    // Where the boss node touched last was; the last node comes back there.
    std::pair<int, int> lastBossNodeCell{0, 0};
    bool bossDefeated = false;
};

}  // namespace Zelmo
