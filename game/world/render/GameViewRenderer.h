#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/gfx/ColourQuad.h"
#include "engine/gfx/Handles.h"
#include "engine/gfx/ShaderLoader.h"
#include "engine/gfx/TextureLoader.h"
#include "engine/vector/FillStrip.h"
#include "engine/vector/VectorDisplay.h"
#include "game/world/render/GameView.h"
#include "game/world/render/IGameViewRenderer.h"

namespace Zelmo {

// The programs of the game's picture besides the glow display's and the colour program the fills
// share with the menus (made first at start-up): the maze copied from the map view, the
// floor and its lines.
namespace GameViewShaders {
inline constexpr Game::ShaderProgramName kMaze{"texture", "copy"};
inline constexpr Game::ShaderProgramName kFloor{"texture", "floor-and-maze"};
inline constexpr Game::ShaderProgramName kFloorLines{"texture", "floor-lines"};
inline const std::vector<Game::ShaderProgramName> kAll = {kMaze, kFloor, kFloorLines};
}  // namespace GameViewShaders

struct GameServices;

// A rectangle of the 2D overlay: window pixels from the top-left corner.
struct OverlayRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// The player's health bar: 60 world units wide and 20 high, from 100 units above the player's
// position, wherever the zoom puts that on the window.
OverlayRect healthBarRect(const GameView& view, float playerX, float playerY);

// Draws a running level through the renderer layer, on the views of its glow-line display
// (ViewIds::kGameDisplay + ViewIds::kGameDisplayPerSetting x the "VECTOR_SETTINGS" option upward): the outlines, beams,
// particles and status icons as lines; the filled shapes, polygons, beam segments and icons
// batched into one draw into the display's scene once its trail and glow have taken it (fills
// neither glow nor trail); and the display's composite, the last of its views, is the one view
// that draws on the window: first the maze read straight from the map view's texture with the
// floor's light, then, on the tiles the picture reaches, the fills over them and the lines,
// trail and glow. Then the minimap and the player's health bar on the 2D overlay.
class GameViewRenderer : public IGameViewRenderer {
public:
    GameViewRenderer(GameServices& game, GameView& view);
    ~GameViewRenderer() override;

    void init(AppContext& context, Map::MapView& mapView, int level) override;
    void render(const Util::FrameGeometry& frame) override;
    // Frees the level's renderer resources.
    void releaseGpu();

    // The first view after those the glow display used in the last frame.
    int nextFreeView() const { return m_nextFreeView; }
    // The two pictures the configuration's game table names, loaded with the level and kept with
    // its other resources though nothing draws them; a name that is absent loads nothing.
    const std::array<Game::TextureRecord, 2>& namedTextures() const { return m_namedTextures; }

private:
    void resize(int windowWidth, int windowHeight);
    // The maze and the floor's light on the window, under the display's picture.
    void submitGround(gfx::ViewId view);
    // Every fill of the frame in one draw, on the display's view over its scene.
    void submitFills(gfx::ViewId view);
    void entityPass();
    void statusIcons();
    void healthBar();

    GameServices& m_game;
    GameView& m_view;
    AppContext* m_context = nullptr;
    Map::MapView* m_mapView = nullptr;
    std::unique_ptr<VectorDisplay> m_display;
    std::array<Game::TextureRecord, 2> m_namedTextures;
    bool m_halfTexel = false;
    int m_nextFreeView = 0;

    FillBatch m_fills;
    gfx::UniformHandle m_mapSampler;
    gfx::UniformHandle m_textureSampler;
    gfx::UniformHandle m_mapRect;
    gfx::UniformHandle m_paramVec;
    gfx::UniformHandle m_param2Vec;
    gfx::UniformHandle m_colour;
    gfx::UniformHandle m_resolution;
    gfx::UniformHandle m_time;
    gfx::UniformHandle m_lineVec;
    gfx::ProgramHandle m_shapeProgram;
    gfx::ProgramHandle m_mazeProgram;
    gfx::ProgramHandle m_floorProgram;
    gfx::ProgramHandle m_floorLinesProgram;

    std::array<float, 4> m_floorColour{};
    bool m_floorOn = true;
    float m_floorScale = 1.0f;
    std::array<float, 4> m_floorParams{};
};

}  // namespace Zelmo
