// What endFrame hands the renderer: the views of scene, trail, bloom and composite, the
// persistence's fade, the glow's taps; and the checked settings.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <glm/vec4.hpp>
#include <limits>
#include <numeric>

#include "DisplayFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatEq;
using ::testing::FloatNear;
using ::testing::Pointwise;

namespace {

// Collects the view id of each pass in the last recorded frame, in the order the recording holds
// them, so a test can compare the views a display used against an expected run.
std::vector<int> executedViews(const gfx::Recording& recording) {
    std::vector<int> ids;
    for (const gfx::ViewPass& pass : recording.lastFrame().passes) {
        ids.push_back(pass.id);
    }
    return ids;
}

// Both ends are included: range(3, 5) gives {3, 4, 5}. A first greater than the last gives an
// empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> ids;
    for (int v = first; v <= last; ++v) {
        ids.push_back(v);
    }
    return ids;
}

// The views of a bright frame with a trail, from the first.
constexpr int TrailView = 1;
// These offsets from the first view hold only when both glow and trail are on. Without glow the
// composite moves down to first + 2, as the later cases show.
constexpr int DownView = 2;
constexpr int AcrossView = 3;
constexpr int AlongView = 4;
// The composite is the last of the six passes, so a bright frame with a trail returns FirstView +
// 6, one past it.
constexpr int CompositeView = 5;

}  // namespace

// Creates the three uniforms the display's draws set, so the values recorded on a draw can be read
// back by handle. They are destroyed before the base fixture tears down.
class FrameTest : public RecordedDisplay {
protected:
    void SetUp() override {
        RecordedDisplay::SetUp();
        param = gfx::createUniform("u_paramVec", gfx::UniformType::Vec4);
        composite = gfx::createUniform("u_compositeVec", gfx::UniformType::Vec4);
        taps = gfx::createUniform("u_blurTaps", gfx::UniformType::Vec4, 2);
    }
    void TearDown() override {
        gfx::destroy(param);
        gfx::destroy(composite);
        gfx::destroy(taps);
        RecordedDisplay::TearDown();
    }

    // Copies count floats of the uniform as recorded on the draw. If the draw set no value it
    // returns an empty vector, so a matcher fails on size instead of reading through a null
    // pointer. The default of 4 covers one vec4; u_blurTaps holds two, so the taps are read with
    // 8.
    std::vector<float> valuesOf(const gfx::Draw& draw, gfx::UniformHandle uniform, int count = 4) const {
        const float* values = recording().uniform(draw, uniform);
        return values == nullptr ? std::vector<float>() : std::vector<float>(values, values + count);
    }
    std::vector<float> paramOf(const gfx::Draw& draw) const { return valuesOf(draw, param); }

    // Expects the view to have run and to hold exactly one draw, naming the view in any failure,
    // and returns that draw.
    const gfx::Draw& onlyDraw(int view) const {
        const gfx::ViewPass* pass = recording().pass(gfx::ViewId(view));
        EXPECT_NE(pass, nullptr) << "view " << view;
        EXPECT_EQ(pass->numDraws, 1u) << "view " << view;
        return recording().draw(*pass, 0);
    }

    // The texture attached to the frame buffer the view renders into. Only views that draw off the
    // screen have a valid one.
    gfx::TextureHandle targetOf(int view) const {
        return gfx::getTexture(recording().pass(gfx::ViewId(view))->state.frameBuffer);
    }

    gfx::UniformHandle param;
    gfx::UniformHandle composite;
    gfx::UniformHandle taps;
};

TEST_F(FrameTest, AnEmptyFrameReturnsTheFirstViewAndSubmitsNothing) {
    display->beginFrame();
    // Returning the first view means the next free view is the first one: the display used none.
    EXPECT_EQ(display->endFrame(true), FirstView);
    gfx::frame();
    EXPECT_TRUE(recording().lastFrame().passes.empty());
}

TEST_F(FrameTest, ViewsUsedForEachBrightnessAndTrail) {
    struct Case {
        float brightness;
        int decaySteps;
        int returned;  // relative to the first view: scene, [trail], [down, across, along], composite
    };
    // Brightness 1 and 0.5 use six views (scene, trail, down, across, along, composite).
    // Brightness 0.2 and below drop the three glow views, leaving three. One decay step with full
    // brightness drops the trail, leaving five.
    for (Case c : {Case{1.0f, 5, 6}, Case{0.5f, 5, 6}, Case{0.2f, 5, 3}, Case{0.0f, 5, 3}, Case{-1.0f, 5, 3},
                   Case{1.0f, 1, 5}}) {
        SCOPED_TRACE(testing::Message() << "brightness " << c.brightness << ", decay steps " << c.decaySteps);
        // Each case starts from a fresh display, so no view range or buffers carry over from the
        // case before.
        remakeDisplay(1, Width, Height, 0);
        display->setBrightness(c.brightness);
        ASSERT_TRUE(display->setDecaySteps(c.decaySteps));
        EXPECT_EQ(lineFrame(), FirstView + c.returned);
        gfx::frame();
        // The views run must be exactly the first up to the one before the returned view, with no
        // gap and nothing beyond.
        EXPECT_THAT(executedViews(recording()), ElementsAreArray(range(FirstView, FirstView + c.returned - 1)));
        // Every pass but the last renders into a texture; the last one, the composite, draws on
        // the window.
        for (int v = FirstView; v < FirstView + c.returned - 1; ++v) {
            EXPECT_TRUE(targetOf(v).valid()) << "view " << v << " draws off the screen";
        }
        EXPECT_FALSE(recording().pass(gfx::ViewId(FirstView + c.returned - 1))->state.frameBuffer.valid())
            << "the composite draws on the window";
    }
}

// A bottom layer that neither glows nor keeps a trail needs no scene to read again.
TEST_F(FrameTest, LinesWithoutTrailOrGlowGoStraightOntoTheWindow) {
    display->setBrightness(0.0f);
    ASSERT_TRUE(display->setDecaySteps(1));
    // With no glow and one decay step (no trail), only the scene view is used, so the next free
    // view is FirstView + 1.
    EXPECT_EQ(lineFrame(), FirstView + 1);
    gfx::frame();
    EXPECT_THAT(executedViews(recording()), ElementsAre(FirstView));
    const gfx::ViewState& state = recording().pass(FirstView)->state;
    EXPECT_FALSE(state.frameBuffer.valid());
    EXPECT_EQ(state.clearFlags, gfx::Clear::None) << "added to what the views before drew";
    // SrcAlpha/One adds the line colour scaled by its alpha, and Zero/One leaves the destination's
    // alpha untouched.
    EXPECT_EQ(onlyDraw(FirstView).state, gfx::DrawState().blend(gfx::BlendFactor::SrcAlpha, gfx::BlendFactor::One,
                                                                gfx::BlendFactor::Zero, gfx::BlendFactor::One));
    // An upper layer still composites: its black must let the layers below show.
    display->beginFrame();
    display->drawBox(10, 10, 50, 50);
    // endFrame(false) draws an upper layer. It needs the scene in a buffer and a composite over
    // the window, so it takes two views.
    EXPECT_EQ(display->endFrame(false), FirstView + 2);
}

TEST_F(FrameTest, TheCompositeNeverMovesDownWhenTheBrightnessDrops) {
    // The first bright frame claims six views. Later frames keep that range even when they need
    // fewer passes.
    EXPECT_EQ(lineFrame(), FirstView + 6);
    display->setBrightness(0.0f);
    EXPECT_EQ(lineFrame(), FirstView + 6);  // composite on first + 5, where the bright frame put it
    display->setBrightness(0.5f);
    EXPECT_EQ(lineFrame(), FirstView + 6);
}

TEST_F(FrameTest, MovingTheFirstViewStartsAFreshRange) {
    EXPECT_EQ(lineFrame(), FirstView + 6);
    // A new first view drops the reserved range. At brightness 0 with the default trail, the frame
    // needs scene, trail and composite: 40 + 3 = 43.
    display->setFirstView(40);
    display->setBrightness(0.0f);
    EXPECT_EQ(display->getFirstView(), 40);
    EXPECT_EQ(lineFrame(), 43);
    gfx::frame();
    // The new scene view clears the scene before drawing into it.
    EXPECT_EQ(recording().pass(40)->state.clearFlags, gfx::Clear::Colour | gfx::Clear::Depth);
}

TEST_F(FrameTest, TheSceneDrawsTheFrameOnceAddingColourByAlphaAndLeavingAlphaAtZero) {
    // Six frames with lines at y 20 to 25. The scene must hold only the last of them, not an
    // accumulation.
    for (int frame = 0; frame < 6; ++frame) {
        lineFrame(float(20 + frame));
        gfx::frame();
    }
    const gfx::Draw& scene = onlyDraw(FirstView);
    EXPECT_EQ(scene.state, gfx::DrawState().blend(gfx::BlendFactor::SrcAlpha, gfx::BlendFactor::One,
                                                  gfx::BlendFactor::Zero, gfx::BlendFactor::One));
    // The clear colour is packed RGBA, so zero is black with alpha 0.
    EXPECT_EQ(recording().pass(FirstView)->state.clearRgba, 0x00000000u) << "black, alpha 0";
    EXPECT_EQ(scene.vertexSource, gfx::VertexSource::Dynamic);
    ASSERT_EQ(scene.numVertices, SegmentVertices);
    // The newest frame only: its line is the one at y 25.
    std::vector<PosTexCoordColorVertex> newest = recording().vertices<PosTexCoordColorVertex>(scene);
    EXPECT_FLOAT_EQ(newest.at(0).y, Height - 28.0f);
    ASSERT_TRUE(scene.textures[0].texture.valid());
    gfx::TextureInfo lineTexture = gfx::textureInfo(scene.textures[0].texture);
    // The line texture bound on the scene draw is 64 by 64.
    EXPECT_EQ(lineTexture.width, 64);
    EXPECT_EQ(lineTexture.height, 64);
}

// A still picture's trail weighs what the frames 1 to 4 old weighed at 0.04, 0.032, 0.0256 and
// 0.02048: 0.11808. The persistence takes each frame at 0.04 and fades by f so that 0.04 / (1 - f)
// makes that sum.
TEST_F(FrameTest, ThePersistenceWeighsAsMuchAsTheFramesItReplaces) {
    struct Case {
        int steps;
        float start;
        float weight;
        float fade;
    };
    // Second worked case: 8 steps from 0.1 give older frames at 0.1 × 0.8^k for k 0 to 6, summing
    // to 0.3951424. The fade f then satisfies 0.1 / (1 - f) = 0.3951424. Two steps from 0.5 leave
    // one older frame at 0.5, so the fade is 0.
    for (Case c :
         {Case{5, 0.04f, 0.04f, 1.0f - 0.04f / 0.11808f}, Case{2, 0.5f, 0.5f, 0.0f},
          Case{8, 0.1f, 0.1f, 1.0f - 0.1f / 0.3951424f}, Case{1, 0.04f, 0.0f, 0.0f}, Case{5, 0.0f, 0.0f, 0.0f}}) {
        ASSERT_TRUE(display->setDecaySteps(c.steps));
        ASSERT_TRUE(display->setDecayStart(c.start));
        EXPECT_FLOAT_EQ(display->trailWeight(), c.weight) << c.steps << " steps from " << c.start;
        EXPECT_NEAR(display->trailFade(), c.fade, 1e-6f) << c.steps << " steps from " << c.start;
    }
}

TEST_F(FrameTest, TheTrailFadesTheLastTrailAddsTheSceneAndTakesTurnsWithItsTwoBuffers) {
    lineFrame();
    gfx::frame();
    const gfx::Draw& first = onlyDraw(FirstView + TrailView);
    // The trail draw's parameter carries the fade in x and the per-frame weight in y; for the
    // default settings these are about 0.661 and 0.04.
    EXPECT_THAT(paramOf(first), Pointwise(FloatNear(1e-6f), {1.0f - 0.04f / 0.11808f, 0.04f, 0.0f, 0.0f}));
    EXPECT_EQ(first.state, gfx::DrawState());
    EXPECT_EQ(first.textures[0].texture, targetOf(FirstView)) << "the scene";
    // Clamped, with no point-sampling flag. The scene is filtered as it is read into the half-size
    // trail.
    EXPECT_EQ(first.textures[0].flags, gfx::Sampler::UClamp | gfx::Sampler::VClamp) << "filtered, to half size";
    const gfx::TextureHandle lastTrail = first.textures[1].texture;
    const gfx::TextureHandle written = targetOf(FirstView + TrailView);
    // The trail keeps two buffers: each frame it reads one and writes the other.
    EXPECT_NE(lastTrail, written);
    EXPECT_EQ(gfx::textureInfo(written).width, Width / 2);
    EXPECT_EQ(gfx::textureInfo(written).height, Height / 2);
    // The composite shows the trail of the frames before this one.
    EXPECT_EQ(onlyDraw(FirstView + CompositeView).textures[1].texture, lastTrail);

    lineFrame();
    gfx::frame();
    const gfx::Draw& second = onlyDraw(FirstView + TrailView);
    // On the next frame the roles swap: the buffer just written is read, and the old one is
    // written.
    EXPECT_EQ(second.textures[1].texture, written) << "the next frame fades what this one wrote";
    EXPECT_EQ(targetOf(FirstView + TrailView), lastTrail);
    EXPECT_EQ(onlyDraw(FirstView + CompositeView).textures[1].texture, written);
}

TEST_F(FrameTest, AnEmptyFrameDoesNotAgeTheTrail) {
    lineFrame();
    gfx::frame();
    const gfx::TextureHandle written = targetOf(FirstView + TrailView);
    display->beginFrame();
    // An empty frame returns before any pass runs, so the trail buffers do not swap. The next line
    // frame still fades the buffer written two frames earlier.
    display->endFrame(true);
    gfx::frame();
    lineFrame();
    gfx::frame();
    EXPECT_EQ(onlyDraw(FirstView + TrailView).textures[1].texture, written);
}

TEST_F(FrameTest, TheGlowBoxesSceneAndTrailToAQuarterThenBlursAcrossAndDown) {
    lineFrame();
    gfx::frame();
    const gfx::Draw& down = onlyDraw(FirstView + DownView);
    EXPECT_EQ(gfx::textureInfo(targetOf(FirstView + DownView)).width, Width / 4);
    // The glow buffers are a quarter of the window: 320 / 4 = 80 and 240 / 4 = 60.
    EXPECT_EQ(recording().pass(gfx::ViewId(FirstView + DownView))->state.rect, (gfx::Rect{0, 0, 80, 60}));
    EXPECT_EQ(down.textures[0].texture, targetOf(FirstView));
    EXPECT_EQ(down.textures[1].texture, onlyDraw(FirstView + TrailView).textures[1].texture) << "the trail before";
    // The downsample steps by one scene texel, 1 / Width across and 1 / Height down.
    EXPECT_THAT(paramOf(down), Pointwise(FloatEq(), {1.0f / Width, 1.0f / Height, 0.0f, 0.0f})) << "a scene pixel";

    // The blur passes carry the product 1.05 × 1.1 in z, and w holds the number of blur rounds.
    const float lift = 1.05f * 1.1f;
    const gfx::Draw& across = onlyDraw(FirstView + AcrossView);
    const gfx::Draw& along = onlyDraw(FirstView + AlongView);
    // x and y step by one glow texel along the blur's axis: 1 / 80 across and 1 / 60 down.
    EXPECT_THAT(paramOf(across), Pointwise(FloatEq(), {1.0f / 80, 0.0f, lift, 4.0f})) << "four rounds of lift";
    EXPECT_THAT(paramOf(along), Pointwise(FloatEq(), {0.0f, 1.0f / 60, lift, 4.0f}));
    EXPECT_EQ(across.textures[0].texture, targetOf(FirstView + DownView));
    EXPECT_EQ(along.textures[0].texture, targetOf(FirstView + AcrossView));
    // The vertical blur writes back into the buffer the downsample filled, so the glow uses two
    // quarter-size buffers in turn.
    EXPECT_EQ(targetOf(FirstView + AlongView), targetOf(FirstView + DownView)) << "back into the first glow buffer";
    for (const gfx::Draw* blur : {&across, &along}) {
        EXPECT_EQ(blur->state, gfx::DrawState());
        EXPECT_EQ(blur->textures[0].flags, gfx::Sampler::UClamp | gfx::Sampler::VClamp) << "filtered taps";
    }
    // Seven taps: the centre and three pairs either side, weighing 1 in all, each pair between
    // two texels (1-2, 3-4, 5-6), falling off outwards.
    const std::vector<float> t = valuesOf(across, taps, 8);
    ASSERT_EQ(t.size(), 8u);
    // Each pair counts twice, once on each side of the centre, so t[0] + 2(t[1] + t[2] + t[3])
    // must be 1.
    EXPECT_NEAR(t[0] + 2 * (t[1] + t[2] + t[3]), 1.0f, 1e-5f);
    EXPECT_GT(t[1], t[2]);
    EXPECT_GT(t[2], t[3]);
    EXPECT_GT(t[3], 0.0f);
    for (int pair = 1; pair <= 3; ++pair) {
        // The offset of pair p lies strictly between texels 2p - 1 and 2p, so one filtered fetch
        // blends both: pair 2 sits between 3 and 4.
        EXPECT_GT(t[4 + pair], float(2 * pair - 1)) << "pair " << pair;
        EXPECT_LT(t[4 + pair], float(2 * pair)) << "pair " << pair;
    }
}

// The replaced display's glow spread 10 display pixels (four rounds of a 9-tap Gaussian at a
// third of the size); the quarter-size blur keeps that spread, more with more brightness.
TEST_F(FrameTest, TheGlowSpreadsWithTheBrightnessAsItUsedTo) {
    // Draws one frame at the given brightness and returns the spread of one blur round, in display
    // pixels.
    auto deviation = [&](float brightness) {
        display->setBrightness(brightness);
        lineFrame();
        gfx::frame();
        const std::vector<float> t = valuesOf(onlyDraw(FirstView + AcrossView), taps, 8);
        // The taps' variance in quarter texels, as display pixels.
        float variance = 0.0f;
        // Symmetric taps contribute 2·w·o² per pair. The square root gives the deviation in
        // quarter-size texels, and the factor of 4 converts it to display pixels.
        for (int pair = 1; pair <= 3; ++pair) variance += 2.0f * t[pair] * t[4 + pair] * t[4 + pair];
        return 4.0f * std::sqrt(variance);
    };
    const float normal = deviation(1.0f);
    EXPECT_NEAR(normal, 10.0f, 1.0f);
    // Brighter lines must glow wider: at 1.5 more than 15% past the normal spread, at 0.5 below
    // 80% of it.
    EXPECT_GT(deviation(1.5f), normal * 1.15f);
    EXPECT_LT(deviation(0.5f), normal * 0.8f);
}

TEST_F(FrameTest, OneCompositeAddsSceneTrailAndGlowToTheBackBuffer) {
    lineFrame();
    gfx::frame();
    const gfx::Draw& draw = onlyDraw(FirstView + CompositeView);
    // One/One adds scene, trail and glow onto whatever the window already holds.
    EXPECT_EQ(draw.state, gfx::DrawState().blend(gfx::BlendFactor::One, gfx::BlendFactor::One));
    // The composite's x is the glow's gain, 1.25 at the default brightness.
    EXPECT_THAT(valuesOf(draw, composite), Pointwise(FloatEq(), {1.25f, 0.0f, 0.0f, 0.0f})) << "the glow's gain";
    const gfx::ViewState& state = recording().pass(gfx::ViewId(FirstView + CompositeView))->state;
    EXPECT_FALSE(state.frameBuffer.valid());
    EXPECT_EQ(state.rect, (gfx::Rect{0, 0, Width, Height}));
    EXPECT_EQ(draw.textures[VectorDisplay::kSceneStage].texture, targetOf(FirstView));
    // The scene is sampled texel for texel, with no filtering, because it matches the window's
    // pixels.
    EXPECT_EQ(draw.textures[VectorDisplay::kSceneStage].flags, gfx::Sampler::FromTexture) << "texel for texel";
    EXPECT_EQ(draw.textures[VectorDisplay::kTrailStage].texture, onlyDraw(FirstView + TrailView).textures[1].texture);
    // The glow stage reads the buffer the vertical blur wrote last.
    EXPECT_EQ(draw.textures[VectorDisplay::kGlowStage].texture, targetOf(FirstView + AlongView));
}

TEST_F(FrameTest, AnUpperLayerCompositesOverWithItsOwnProgram) {
    display->setBrightness(0.0f);
    lineFrame();
    gfx::frame();
    // With no glow the composite sits at first + 2, after the scene and the trail.
    gfx::ProgramHandle bottomProgram = onlyDraw(FirstView + 2).program;

    display->beginFrame();
    display->drawBox(10, 10, 50, 50);
    EXPECT_EQ(display->endFrame(false), FirstView + 3);
    gfx::frame();
    const gfx::Draw& over = onlyDraw(FirstView + 2);
    // One/InvSrcAlpha composites over: an upper layer's black with alpha 0 leaves the layers below
    // visible.
    EXPECT_EQ(over.state, gfx::DrawState().blend(gfx::BlendFactor::One, gfx::BlendFactor::InvSrcAlpha));
    EXPECT_NE(over.program, bottomProgram);
    // The upper layer's composite has a gain of zero, so no glow is added.
    EXPECT_THAT(valuesOf(over, composite), Pointwise(FloatEq(), {0.0f, 0.0f, 0.0f, 0.0f})) << "no glow";
}

TEST_F(FrameTest, AnUnderlayDrawsInTheCompositeEveryFrameAnEmptyOneToo) {
    // The ground goes first on the composite's view, then the picture over it where it reaches.
    const gfx::ProgramHandle ground = gfx::createProgram("vs", "fs");
    ASSERT_TRUE(ground.valid());
    display->setBrightness(0.0f);
    int grounds = 0;
    int overViews = 0;
    // Counts the calls to the ground callback and submits its program on the view it is given.
    auto submitGround = [&](gfx::ViewId view) {
        ++grounds;
        gfx::submit(view, ground);
    };
    display->setUnderlay({submitGround, [&](gfx::ViewId view) {
                              ++overViews;
                              EXPECT_EQ(view, FirstView + 2) << "after the trail";
                          }});
    display->beginFrame();
    // An underlay makes even an empty frame draw: scene, trail, the view over the scene (+2), then
    // the composite (+3).
    EXPECT_EQ(display->endFrame(true), FirstView + 4) << "drawn although the frame holds no line";
    gfx::frame();
    EXPECT_EQ(grounds, 1);
    EXPECT_EQ(overViews, 1);
    // With no lines, the scene view is cleared but holds no draw.
    EXPECT_EQ(recording().pass(FirstView)->numDraws, 0u) << "the scene is only cleared";
    const gfx::ViewState& over = recording().pass(FirstView + 2)->state;
    EXPECT_EQ(over.frameBuffer, recording().pass(FirstView)->state.frameBuffer) << "the view over the scene";
    EXPECT_EQ(over.clearFlags, gfx::Clear::None);
    // The composite view's only draw is the ground, because no picture reaches the window.
    EXPECT_EQ(onlyDraw(FirstView + 3).program, ground) << "no picture reaches the window";

    display->setUnderlay({});
    display->beginFrame();
    // Clearing the underlay brings back the early return for an empty frame.
    EXPECT_EQ(display->endFrame(true), FirstView) << "without it, an empty frame draws nothing again";

    remakeDisplay(1, Width, Height, 0);
    display->setBrightness(0.0f);
    display->setUnderlay({submitGround, nullptr});
    // Without a callback for the view over the scene, that view is left out, and the composite
    // moves up to first + 2.
    EXPECT_EQ(lineFrame(), FirstView + 3) << "scene, trail, composite: no view over the scene without fills for it";
    gfx::frame();
    const std::vector<const gfx::Draw*> composites = drawsOf(FirstView + 2);
    // The composite view then holds the ground first and the picture second.
    ASSERT_EQ(composites.size(), 2u);
    EXPECT_EQ(composites[0]->program, ground);
    const gfx::Draw& picture = *composites[1];
    EXPECT_NE(picture.program, ground);
    EXPECT_EQ(picture.state, gfx::DrawState().blend(gfx::BlendFactor::One, gfx::BlendFactor::InvSrcAlpha))
        << "the fills' cover in the scene's alpha takes the ground away";
    EXPECT_EQ(picture.textures[VectorDisplay::kSceneStage].texture, targetOf(FirstView));
    gfx::destroy(ground);
}

// The trail and the bloom draw on the tiles the composite draws, with bottom-up texels, and
// clear the rest of their targets: a tile whose trail has faded must read black there, not what
// the target held frames ago.
TEST_F(FrameTest, TrailAndBloomDrawTheCompositesTilesAndClearTheRest) {
    lineFrame();
    gfx::frame();
    const std::vector<PosTexCoordColorVertex> tiles =
        recording().vertices<PosTexCoordColorVertex>(onlyDraw(FirstView + CompositeView));
    ASSERT_FALSE(tiles.empty());
    // Six vertices per tile. Fewer than a whole window's worth means only the lit tiles are drawn.
    EXPECT_LT(tiles.size(), 6u * (Width / VectorDisplay::kTileSize) * (Height / VectorDisplay::kTileSize))
        << "not the whole window";
    for (int pass : {TrailView, DownView, AcrossView, AlongView}) {
        const gfx::ViewState& state = recording().pass(FirstView + pass)->state;
        // Colour only is cleared, to transparent black, so tiles not drawn this frame read zero.
        EXPECT_EQ(state.clearFlags, gfx::Clear::Colour) << pass;
        EXPECT_EQ(state.clearRgba, 0x00000000u) << pass;
        const std::vector<PosTexCoordColorVertex> drawn =
            recording().vertices<PosTexCoordColorVertex>(onlyDraw(FirstView + pass));
        ASSERT_EQ(drawn.size(), tiles.size()) << pass;
        for (size_t i = 0; i < drawn.size(); ++i) {
            // Each vertex must sit where the composite's vertex is, with u = x and v = 1 - y, so
            // the texels run bottom-up.
            EXPECT_THAT((std::vector<float>{drawn[i].x, drawn[i].y, drawn[i].u, drawn[i].v}),
                        Pointwise(FloatEq(), {tiles[i].x, tiles[i].y, tiles[i].x, 1.0f - tiles[i].y}))
                << pass;
        }
    }
}

TEST_F(FrameTest, SceneProjectionShowsTheDisplayWithYDownAndSupersampleWidensIt) {
    struct Case {
        uint16_t superSample;
        float left, top, right, bottom;  // the display region the picture shows
    };
    // Supersample 2 shows -160 to 480 across, 640 wide, twice 320 and centred on the window.
    // Supersample 3 shows -320 to 640, 960 wide.
    for (Case c : {Case{1, 0, 0, 320, 240}, Case{2, -160, -120, 480, 360}, Case{3, -320, -240, 640, 480}}) {
        remakeDisplay(c.superSample, Width, Height, 0);
        display->setBrightness(0.0f);
        lineFrame();
        gfx::frame();
        const gfx::ViewState& scene = recording().pass(FirstView)->state;
        // The top left maps to (-1, 1) and the bottom right to (1, -1), so y runs downward.
        glm::vec4 topLeft = scene.proj * glm::vec4(c.left, c.top, 0, 1);
        glm::vec4 bottomRight = scene.proj * glm::vec4(c.right, c.bottom, 0, 1);
        EXPECT_FLOAT_EQ(topLeft.x, -1.0f);
        EXPECT_FLOAT_EQ(topLeft.y, 1.0f);
        EXPECT_FLOAT_EQ(bottomRight.x, 1.0f);
        EXPECT_FLOAT_EQ(bottomRight.y, -1.0f);
        EXPECT_EQ(scene.rect, (gfx::Rect{0, 0, Width, Height}));
        // However wide the view, the scene buffer stays at the window's width.
        EXPECT_EQ(gfx::textureInfo(gfx::getTexture(scene.frameBuffer)).width, Width) << "the window's pixels only";
        // The composite shows the scene texel for texel where it draws: its texture coordinates
        // follow its positions on the unit square (v from the bottom).
        for (const PosTexCoordColorVertex& corner :
             recording().vertices<PosTexCoordColorVertex>(onlyDraw(FirstView + 2))) {
            EXPECT_FLOAT_EQ(corner.u, corner.x);
            EXPECT_FLOAT_EQ(corner.v, 1.0f - corner.y);
        }
    }
}

// Only the tiles of the window that the picture reaches are composited: where the lines lie
// and the glow spreads around them, and where their trail has not yet faded.
TEST_F(FrameTest, TheCompositeDrawsTheTilesThePictureReachesUntilItsTrailHasFaded) {
    const int tile = VectorDisplay::kTileSize;
    // Counts the tiles the display marks lit over the whole window grid, with partial tiles at the
    // edges included.
    auto litTiles = [&] {
        int lit = 0;
        for (int r = 0; r * tile < Height; ++r) {
            for (int c = 0; c * tile < Width; ++c) lit += display->tileLit(c, r);
        }
        return lit;
    };
    // A short line near the top left: its tiles and those its glow reaches.
    display->beginFrame();
    display->beginDraw(10, 10, false);  // y down, as the window's rows
    display->drawTo(20, 10);
    display->endDraw();
    display->endFrame(true);
    gfx::frame();
    EXPECT_TRUE(display->tileLit(0, 0));
    // The tile diagonal to the line is lit because the glow spreads into it.
    EXPECT_TRUE(display->tileLit(1, 1)) << "within the glow's reach";
    EXPECT_FALSE(display->tileLit(Width / tile - 1, Height / tile - 1));
    const int near = litTiles();
    // A short line lights fewer than a quarter of the window's tiles.
    EXPECT_LT(near, (Width / tile) * (Height / tile) / 4);
    for (const PosTexCoordColorVertex& corner :
         recording().vertices<PosTexCoordColorVertex>(onlyDraw(FirstView + CompositeView))) {
        // A rough bound: no composited vertex lies further right than the number of lit tiles laid
        // end to end.
        EXPECT_LE(corner.x, float(near * tile) / Width + 1e-6f) << "nothing far from the line";
    }

    // The line moves to the bottom right: the top left stays lit while its trail fades, then not.
    int frames = 0;
    // The cap of 100 frames ends the loop if the old tiles never go dark; the bounds below then
    // fail.
    while (display->tileLit(0, 0) && frames < 100) {
        display->beginFrame();
        display->beginDraw(Width - 20.0f, Height - 10.0f, false);
        display->drawTo(Width - 10.0f, Height - 10.0f);
        display->endDraw();
        display->endFrame(true);
        // The new place of the line lights up on each frame while the old one fades.
        EXPECT_TRUE(display->tileLit(Width / tile - 1, Height / tile - 1));
        ++frames;
    }
    // From full light, rounded down by a fade of 0.661 each frame, the trail is gone in 12.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 14);
}

TEST_F(FrameTest, TrailAndGlowBuffersFollowTheSize) {
    struct Case {
        uint16_t superSample, width, height, trailWidth, trailHeight, glowWidth, glowHeight;
    };
    // Trail buffers are half the window and glow buffers a quarter, both rounded down with a floor
    // of 1: 5 by 2 gives a trail of 2 by 1 and a glow of 1 by 1. Supersampling does not change
    // them.
    for (Case c : {Case{1, 320, 240, 160, 120, 80, 60}, Case{2, 320, 240, 160, 120, 80, 60}, Case{1, 5, 2, 2, 1, 1, 1},
                   Case{3, 2, 2, 1, 1, 1, 1}}) {
        remakeDisplay(c.superSample, c.width, c.height, 0);
        lineFrame();
        gfx::frame();
        gfx::TextureInfo trail = gfx::textureInfo(targetOf(FirstView + TrailView));
        gfx::TextureInfo glow = gfx::textureInfo(targetOf(FirstView + DownView));
        EXPECT_EQ(trail.width, c.trailWidth) << c.width;
        EXPECT_EQ(trail.height, c.trailHeight) << c.height;
        EXPECT_EQ(glow.width, c.glowWidth) << c.width;
        EXPECT_EQ(glow.height, c.glowHeight) << c.height;
    }
}

TEST_F(FrameTest, ResizeRemakesTheFrameBuffersAtTheNewSize) {
    // After resizing to 640 by 360, the scene buffer is 640 wide, the trail is 360 / 2 = 180 high
    // and the glow is 360 / 4 = 90 high.
    display->resize(640, 360);
    float w = 0;
    float h = 0;
    display->getSize(w, h);
    EXPECT_EQ(w, 640.0f);
    EXPECT_EQ(h, 360.0f);
    lineFrame();
    gfx::frame();
    EXPECT_EQ(gfx::textureInfo(targetOf(FirstView)).width, 640);
    EXPECT_EQ(gfx::textureInfo(targetOf(FirstView + TrailView)).height, 180);
    EXPECT_EQ(gfx::textureInfo(targetOf(FirstView + DownView)).height, 90);
    EXPECT_EQ(recording().pass(FirstView + CompositeView)->state.rect, (gfx::Rect{0, 0, 640, 360}));
}

// The first frame composites the trail and the glow buffers before anything was written to them.
TEST_F(FrameTest, TrailAndGlowBuffersStartBlack) {
    lineFrame();
    gfx::frame();
    for (uint8_t stage : {VectorDisplay::kTrailStage, VectorDisplay::kGlowStage}) {
        gfx::TextureHandle texture = onlyDraw(FirstView + CompositeView).textures[stage].texture;
        // The buffer is filled with 0xee first, so a read that writes nothing cannot pass as
        // black.
        std::vector<uint8_t> texels(gfx::textureInfo(texture).storageSize, 0xee);
        ASSERT_TRUE(gfx::readTexture(texture, texels.data()));
        EXPECT_THAT(texels, ::testing::Each(0)) << "stage " << int(stage);
    }
}

TEST_F(FrameTest, FramesLargerThanTheFirstBuffersAreKeptWhole) {
    display->beginFrame();
    // 500 short segments in rows of 300, at y 0 and y 10: more than the first vertex buffers hold.
    for (int i = 0; i < 500; ++i) {
        display->beginDraw(float(i % 300), float(i / 300 * 10));
        display->drawTo(float(i % 300) + 5, float(i / 300 * 10) + 5);
        display->endDraw();
    }
    std::vector<PosTexCoordColorVertex> drawn = display->frameVertices();
    // frameVertices must hold every segment's vertices before the frame ends.
    ASSERT_EQ(drawn.size(), 500u * SegmentVertices);
    display->endFrame(true);
    gfx::frame();
    const gfx::Draw& scene = onlyDraw(FirstView);
    std::vector<PosTexCoordColorVertex> stored = recording().vertices<PosTexCoordColorVertex>(scene);
    ASSERT_EQ(stored.size(), drawn.size());
    // The vertices submitted to the scene match the display's copy byte for byte, so nothing was
    // cut or reordered.
    EXPECT_EQ(std::memcmp(stored.data(), drawn.data(), drawn.size() * sizeof(PosTexCoordColorVertex)), 0);
}

TEST_F(FrameTest, CheckedSettersRefuseOutOfRangeValues) {
    // Decay steps are accepted from 1 to 60 inclusive.
    EXPECT_FALSE(display->setDecaySteps(61));
    EXPECT_FALSE(display->setDecaySteps(-1));
    EXPECT_FALSE(display->setDecaySteps(0));
    EXPECT_TRUE(display->setDecaySteps(60));
    EXPECT_TRUE(display->setDecaySteps(1));
    // The decay start must lie in [0, 1), and NaN is refused.
    EXPECT_FALSE(display->setDecayStart(1.0f));
    EXPECT_FALSE(display->setDecayStart(-0.01f));
    EXPECT_FALSE(display->setDecayStart(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(display->setDecayStart(0.0f));
    EXPECT_TRUE(display->setDecayStart(0.99f));
}

TEST_F(FrameTest, RefusedDecayStepsKeepTheTrail) {
    ASSERT_TRUE(display->setDecaySteps(2));
    ASSERT_TRUE(display->setDecayStart(0.5f));
    lineFrame();
    gfx::frame();
    const gfx::TextureHandle written = targetOf(FirstView + TrailView);
    EXPECT_FALSE(display->setDecaySteps(0));
    EXPECT_FALSE(display->setDecaySteps(100));
    lineFrame();
    gfx::frame();
    // Fade 0 and weight 0.5 belong to the accepted two steps from 0.5, so both refused values left
    // the settings unchanged.
    EXPECT_THAT(paramOf(onlyDraw(FirstView + TrailView)), Pointwise(FloatEq(), {0.0f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(onlyDraw(FirstView + TrailView).textures[1].texture, written);
}

TEST_F(FrameTest, DecayStepsEmptyTheTrail) {
    lineFrame();
    gfx::frame();
    const gfx::TextureHandle written = targetOf(FirstView + TrailView);
    // An accepted change of steps replaces the trail buffers with new ones cleared to black.
    ASSERT_TRUE(display->setDecaySteps(3));
    lineFrame();
    gfx::frame();
    const gfx::TextureHandle last = onlyDraw(FirstView + TrailView).textures[1].texture;
    EXPECT_NE(last, written) << "new buffers";
    std::vector<uint8_t> texels(gfx::textureInfo(last).storageSize, 0xee);
    ASSERT_TRUE(gfx::readTexture(last, texels.data()));
    EXPECT_THAT(texels, ::testing::Each(0));
}

TEST_F(FrameTest, DestroyingTheDisplayStopsClearingItsFirstView) {
    lineFrame();
    gfx::frame();
    EXPECT_EQ(recording().pass(FirstView)->state.clearFlags, gfx::Clear::Colour | gfx::Clear::Depth);
    display.reset();
    // Touching the view makes it appear in the recording, so its state after the display is gone
    // can be checked.
    gfx::touch(FirstView);  // as whoever draws there next
    gfx::frame();
    ASSERT_NE(recording().pass(FirstView), nullptr);
    EXPECT_EQ(recording().pass(FirstView)->state.clearFlags, gfx::Clear::None);
    EXPECT_EQ(recording().pass(FirstView)->numDraws, 0u);
}

// The next screen may draw straight onto the window on the views of the display's passes: once
// the display is gone they clear nothing, draw into none of its buffers and keep none of its
// rectangles or projections.
TEST_F(FrameTest, DestroyingTheDisplayGivesTheViewsOfItsPassesBackTheirFirstState) {
    lineFrame();
    gfx::frame();
    display.reset();
    // Offset 0 is the scene view.
    const int passes[] = {0, TrailView, DownView, AcrossView, AlongView, CompositeView};
    for (int pass : passes) gfx::touch(FirstView + pass);
    gfx::frame();
    // A default-constructed view state stands for the state a view starts with.
    const gfx::ViewState first;
    for (int pass : passes) {
        ASSERT_NE(recording().pass(FirstView + pass), nullptr) << pass;
        const gfx::ViewState& state = recording().pass(FirstView + pass)->state;
        EXPECT_EQ(state.clearFlags, gfx::Clear::None) << pass;
        EXPECT_FALSE(state.frameBuffer.valid()) << pass;
        EXPECT_EQ(state.rect, first.rect) << pass;
        EXPECT_EQ(state.proj, first.proj) << pass;
        EXPECT_EQ(state.view, first.view) << pass;
    }
}

// A composite adds onto the window whatever another display had its view doing before.
TEST_F(FrameTest, TheCompositeNeverClearsTheWindow) {
    // Another user of the view sets a clear on it for one frame.
    gfx::setViewClear(FirstView + CompositeView, gfx::Clear::Colour, 0x00000000);
    gfx::touch(FirstView + CompositeView);
    gfx::frame();
    lineFrame();
    gfx::frame();
    // The display draws on that view without clearing it, so it adds to what the window already
    // holds.
    EXPECT_EQ(recording().pass(FirstView + CompositeView)->state.clearFlags, gfx::Clear::None);
}

TEST_F(FrameTest, ADisplayReplacedOnTheSameViewsKeepsClearingItsScene) {
    std::unique_ptr<VectorDisplay> successor = std::make_unique<VectorDisplay>(gfx::caps().originBottomLeft, 0.0f);
    // The successor takes the same views before the old display is destroyed.
    successor->init(1, Width, Height, FirstView, 0);
    display.reset();  // the old one goes after its successor took its views
    display = std::move(successor);
    lineFrame();
    gfx::frame();
    // The old display's destruction must not undo the scene clear its successor set.
    EXPECT_EQ(recording().pass(FirstView)->state.clearFlags, gfx::Clear::Colour | gfx::Clear::Depth);
}
