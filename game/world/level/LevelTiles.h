#pragma once

// Tile values the level builder stamps over the level map's own (Maze::LevelTile, 0 to 15); the
// tile atlas draws value n as its tile n.
namespace Zelmo {

constexpr int kTileStart = 16;
constexpr int kTileWallLeft = 17;
constexpr int kTileWallRight = 18;
constexpr int kTileWall = 19;
constexpr int kTileSpecial = 20;
constexpr int kTileMargin = 31;
// Every value a level's map holds is below this: the atlas needs as many tiles.
constexpr int kLevelTileCount = kTileMargin + 1;

}  // namespace Zelmo
