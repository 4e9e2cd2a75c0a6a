/*
 * Drives the graphics layer against a recording back end and inspects what the last frame
 * captured. That covers the view passes in run order, each pass's view state and draws, and each
 * draw's vertices, indices, textures and uniform values. The tests pin down per-frame rules: views
 * run by ascending id, view settings last a frame, pending bindings last one submit, and uniform
 * values persist. They cover handle life cycles: shared uniforms counted by owners, indices freed
 * only at frame end and reused last freed first, and stale handles ignored. They also check
 * transient budgets and argument checks on buffer updates, texture updates and texture
 * descriptions.
 */
#include <gmock/gmock.h>

#include <vector>

#include "RecordingTest.h"
#include "engine/gfx/VertexFormats.h"

using ::testing::ElementsAre;

namespace {

gfx::ProgramHandle makeProgram() { return gfx::createProgram("vs", "fs"); }

// Submits one transient draw of `vertices` PosColorVertex records whose x tags the draw.
void submitTagged(gfx::ViewId view, gfx::ProgramHandle program, float tag) {
    gfx::TransientVertexBuffer buffer;
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 3, PosColorVertex::layout));
    for (int i = 0; i < 3; ++i) {
        // All three vertices share x = tag, so reading any one vertex of a recorded draw tells
        // which call made it. No state or textures are set, so each draw carries the defaults.
        buffer.vertices<PosColorVertex>()[i] = PosColorVertex{tag, 0, 0, 0xffffffff};
    }
    gfx::setVertexBuffer(buffer);
    gfx::submit(view, program);
}

std::vector<gfx::ViewId> executedViews(const gfx::Recording& recording) {
    std::vector<gfx::ViewId> ids;
    // The passes of lastFrame() are in the order the views ran, so this list is the execution
    // order.
    for (const gfx::ViewPass& pass : recording.lastFrame().passes) {
        ids.push_back(pass.id);
    }
    return ids;
}

std::vector<float> tagsOf(const gfx::Recording& recording, const std::vector<const gfx::Draw*>& draws) {
    std::vector<float> tags;
    for (const gfx::Draw* draw : draws) {
        tags.push_back(recording.vertices<PosColorVertex>(*draw).at(0).x);
    }
    return tags;
}

}  // namespace

TEST_F(RecordingTest, ViewsRunInAscendingIdWhateverTheSubmissionOrder) {
    gfx::ProgramHandle program = makeProgram();
    // Draws go to views 200, 3, 200, 0, 3 in that order. The passes must come out 0, 3, 9, 200,
    // with each view's draws kept in submit order: tags 2 then 5 in view 3, tags 1 then 3 in view
    // 200.
    submitTagged(200, program, 1);
    submitTagged(3, program, 2);
    submitTagged(200, program, 3);
    submitTagged(0, program, 4);
    submitTagged(3, program, 5);
    // A touch alone makes view 9 run with no draws.
    gfx::touch(9);
    gfx::frame();

    EXPECT_THAT(executedViews(recording()), ElementsAre(0, 3, 9, 200));
    EXPECT_THAT(tagsOf(recording(), drawsOf(3)), ElementsAre(2, 5));
    EXPECT_THAT(tagsOf(recording(), drawsOf(200)), ElementsAre(1, 3));
    EXPECT_EQ(recording().pass(9)->numDraws, 0u);
}

TEST_F(RecordingTest, OnlyViewsWithDrawsOrTouchedThisFrameRun) {
    gfx::setViewClear(4, gfx::Clear::Colour, 0x112233ff);
    gfx::touch(4);
    gfx::frame();
    EXPECT_THAT(executedViews(recording()), ElementsAre(4));

    // The clear set last frame does not make view 4 run again; with no touch and no draw, nothing
    // runs.
    gfx::frame();
    EXPECT_TRUE(executedViews(recording()).empty());
}

// What a view is set to holds for every draw of the frame, as it stands when the frame runs; the
// next frame starts the view afresh, so nothing set for one owner is left for the next.
TEST_F(RecordingTest, ViewStateHoldsForTheFrameItWasSetIn) {
    gfx::ProgramHandle program = makeProgram();
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(32, 16, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    glm::mat4 proj(2.0f);
    // Flags, colour, depth 0.5 and stencil 3 must all be recorded as given.
    gfx::setViewClear(7, gfx::Clear::Colour | gfx::Clear::Depth, 0x336699ff, 0.5f, 3);
    gfx::setViewRect(7, 1, 2, 30, 10);
    // The draw sits between settings. The transform, target and second rectangle set after it
    // still apply, because the pass records the view as it stands at frame().
    submitTagged(7, program, 1);
    gfx::setViewTransform(7, proj);
    gfx::setViewFrameBuffer(7, target);
    gfx::setViewRect(7, 0, 0, 8, 8);
    gfx::frame();

    const gfx::ViewState& state = recording().pass(7)->state;
    EXPECT_EQ(state.clearFlags, gfx::Clear::Colour | gfx::Clear::Depth);
    EXPECT_EQ(state.clearRgba, 0x336699ffu);
    EXPECT_EQ(state.clearDepth, 0.5f);
    EXPECT_EQ(state.clearStencil, 3);
    EXPECT_EQ(state.proj, proj);
    // Only the projection was set, so the view matrix keeps its identity default.
    EXPECT_EQ(state.view, glm::mat4(1.0f));
    EXPECT_EQ(state.frameBuffer, target);
    EXPECT_EQ(state.rect, (gfx::Rect{0, 0, 8, 8})) << "the rectangle set last, after the draw";

    // Next frame the view is touched but given nothing, so every field checked is back at a
    // default-constructed ViewState.
    gfx::touch(7);
    gfx::frame();
    const gfx::ViewState& next = recording().pass(7)->state;
    const gfx::ViewState first;
    EXPECT_EQ(next.clearFlags, gfx::Clear::None);
    EXPECT_EQ(next.rect, first.rect);
    EXPECT_EQ(next.proj, first.proj);
    EXPECT_FALSE(next.frameBuffer.valid());
}

TEST_F(RecordingTest, AWindowTargetTakesTheViewsThatDrawOnTheWindowUntilItIsGivenBack) {
    gfx::FrameBufferHandle own = gfx::createFrameBuffer(8, 8, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    gfx::FrameBufferHandle window = gfx::createFrameBuffer(32, 16, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    gfx::setViewFrameBuffer(3, own);
    // The window target takes the place of views that set no frame buffer: view 2 draws into
    // window, while view 3 keeps own.
    gfx::setWindowTarget(window);
    for (gfx::ViewId view : {2, 3}) gfx::touch(view);
    gfx::frame();
    EXPECT_EQ(recording().pass(2)->state.frameBuffer, window);
    EXPECT_EQ(recording().pass(3)->state.frameBuffer, own);

    // An invalid handle gives the window back, so view 2's frame buffer is invalid again, which is
    // the real window.
    gfx::setWindowTarget(gfx::FrameBufferHandle());
    gfx::touch(2);
    gfx::frame();
    EXPECT_FALSE(recording().pass(2)->state.frameBuffer.valid());

    gfx::setWindowTarget(window);
    // Destroying the target without giving it back has the same effect on the next frame.
    gfx::destroy(window);
    gfx::touch(2);
    gfx::frame();
    EXPECT_FALSE(recording().pass(2)->state.frameBuffer.valid()) << "a destroyed target is the window again";
}

TEST_F(RecordingTest, ViewIdsBeyondTheRangeAreIgnored) {
    gfx::ProgramHandle program = makeProgram();
    // Ids 256 and 300 are past the range, so the rectangle, touch and draw on them are dropped.
    // 255 is the highest id that runs.
    gfx::setViewRect(256, 0, 0, 1, 1);
    gfx::touch(256);
    submitTagged(300, program, 1);
    submitTagged(255, program, 2);
    gfx::frame();
    EXPECT_THAT(executedViews(recording()), ElementsAre(255));
}

TEST_F(RecordingTest, SubmitTakesThePendingBindingsAndClearsThem) {
    gfx::ProgramHandle program = makeProgram();
    gfx::UniformHandle sampler = gfx::createUniform("s_texColor", gfx::UniformType::Sampler);
    gfx::TextureHandle texture = gfx::createTexture2D(4, 4, gfx::TextureFormat::RGBA8, gfx::Sampler::Default);
    gfx::DrawState strip = gfx::DrawState().with(gfx::Primitive::TriangleStrip);
    // Pending state, the texture binding with its Clamp sampler override, and the scissor are all
    // taken by the first submit.
    gfx::setState(strip);
    gfx::setTexture(1, sampler, texture, gfx::Sampler::Clamp);
    gfx::setScissor(1, 2, 3, 4);
    submitTagged(1, program, 1);
    // The second submit finds nothing pending and records defaults.
    submitTagged(1, program, 2);
    gfx::setState(strip);
    // discard drops the state set just before it, so the third draw also gets the default state.
    gfx::discard();
    submitTagged(1, program, 3);
    gfx::frame();

    const gfx::ViewPass& pass = *recording().pass(1);
    const gfx::Draw& first = recording().draw(pass, 0);
    EXPECT_EQ(first.state, strip);
    EXPECT_EQ(first.textures[1].texture, texture);
    EXPECT_EQ(first.textures[1].sampler, sampler);
    EXPECT_EQ(first.textures[1].flags, gfx::Sampler::Clamp);
    EXPECT_EQ(first.scissor, (gfx::Rect{1, 2, 3, 4}));
    // Draws 1 and 2 must each show a fresh DrawState, an unbound slot 1 and an empty scissor.
    for (uint32_t i : {1u, 2u}) {
        const gfx::Draw& later = recording().draw(pass, i);
        EXPECT_EQ(later.state, gfx::DrawState());
        EXPECT_FALSE(later.textures[1].texture.valid());
        EXPECT_TRUE(later.scissor.empty());
    }
}

TEST_F(RecordingTest, UniformValuesPersistIntoLaterFrames) {
    gfx::ProgramHandle program = makeProgram();
    gfx::UniformHandle param = gfx::createUniform("u_paramVec", gfx::UniformType::Vec4);
    gfx::UniformHandle colour = gfx::createUniform("u_color", gfx::UniformType::Vec4);
    const float one[4] = {1, 0, 0, 0};
    const float two[4] = {2, 0, 0, 0};
    const float red[4] = {1, 0, 0, 1};
    // A draw sees the last value set before its submit.
    gfx::setUniform(param, one);
    gfx::setUniform(colour, red);
    submitTagged(9, program, 1);
    gfx::setUniform(param, two);
    submitTagged(2, program, 2);
    gfx::frame();
    submitTagged(2, program, 3);  // values persist into the next frame
    gfx::frame();

    // Frame 2's only draw is tag 3 in view 2. It sees param 2 and colour red, both set during
    // frame 1 and never set again.
    EXPECT_EQ(recording().uniform(recording().draw(*recording().pass(2), 0), param)[0], 2.0f);
    EXPECT_EQ(recording().uniform(recording().draw(*recording().pass(2), 0), colour)[3], 1.0f);
}

TEST_F(RecordingTest, UniformValuesBeforeAndAfterAChangeStaySeparate) {
    gfx::ProgramHandle program = makeProgram();
    gfx::UniformHandle param = gfx::createUniform("u_paramVec", gfx::UniformType::Vec4);
    const float one[4] = {1, 0, 0, 0};
    const float two[4] = {2, 0, 0, 0};
    // Each draw keeps the values current at its submit. View 9's draw sees 1 even though view 2
    // runs before it and param was changed to 2 in between.
    gfx::setUniform(param, one);
    submitTagged(9, program, 1);
    gfx::setUniform(param, two);
    submitTagged(2, program, 2);
    gfx::frame();

    EXPECT_EQ(recording().uniform(recording().draw(*recording().pass(9), 0), param)[0], 1.0f);
    EXPECT_EQ(recording().uniform(recording().draw(*recording().pass(2), 0), param)[0], 2.0f);
}

TEST_F(RecordingTest, AUniformNameIsSharedAndLivesUntilItsLastOwnerDestroysIt) {
    gfx::UniformHandle first = gfx::createUniform("s_texColor", gfx::UniformType::Sampler);
    gfx::UniformHandle second = gfx::createUniform("s_texColor", gfx::UniformType::Sampler);
    // One name gives one handle with an owner count; after two creates the count is 2.
    EXPECT_EQ(first, second);
    // The count drops to 1, so the uniform survives the frame and the next create returns the same
    // handle, bringing the count back to 2.
    gfx::destroy(first);
    gfx::frame();
    EXPECT_EQ(gfx::createUniform("s_texColor", gfx::UniformType::Sampler), second);
    // Two destroys bring the count to 0, and the index is freed at the following frame().
    gfx::destroy(second);
    gfx::destroy(second);
    gfx::frame();
    gfx::UniformHandle other = gfx::createUniform("u_other", gfx::UniformType::Vec4);
    EXPECT_EQ(other.idx, first.idx);  // the index came free only now
    // The index is the same but the handle differs, so handles compare on more than the index and
    // the old one is told apart from u_other.
    EXPECT_NE(other, first);
}

TEST_F(RecordingTest, ADestroyedHandleIsNotReusedWithinTheFrame) {
    gfx::TextureHandle first = gfx::createTexture2D(2, 2, gfx::TextureFormat::R8, gfx::Sampler::Default);
    gfx::destroy(first);
    // A destroyed texture reports width 0 at once, though its index is held until the frame ends.
    EXPECT_EQ(gfx::textureInfo(first).width, 0);
    gfx::TextureHandle second = gfx::createTexture2D(2, 2, gfx::TextureFormat::R8, gfx::Sampler::Default);
    // So a texture made in the same frame gets a different handle, and only after frame() does the
    // index come back.
    EXPECT_NE(second, first);
    gfx::frame();
    EXPECT_EQ(gfx::createTexture2D(2, 2, gfx::TextureFormat::R8, gfx::Sampler::Default).idx, first.idx);
}

// Indices come free again; a handle kept past its resource is told from the next owner's.
TEST_F(RecordingTest, AHandleKeptPastItsResourceNeverReachesTheNextOwnerOfItsIndex) {
    gfx::TextureHandle oldTexture = gfx::createTexture2D(2, 2, gfx::TextureFormat::R8, gfx::Sampler::Default);
    gfx::ProgramHandle oldProgram = makeProgram();
    gfx::DynamicVertexBufferHandle oldBuffer = gfx::createDynamicVertexBuffer(3, PosColorVertex::layout);
    gfx::FrameBufferHandle oldTarget = gfx::createFrameBuffer(4, 4, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    gfx::UniformHandle oldUniform = gfx::createUniform("u_old", gfx::UniformType::Vec4);
    // Indices are reused last freed first: the target's texture goes first, so that the next
    // texture made takes the old texture's index.
    gfx::destroy(oldTarget);
    gfx::destroy(oldTexture);
    gfx::destroy(oldProgram);
    gfx::destroy(oldBuffer);
    gfx::destroy(oldUniform);
    // The indices are freed at this frame(), so the five creates below take them back. The ASSERTs
    // confirm that before the stale handles are tried.
    gfx::frame();
    gfx::TextureHandle texture = gfx::createTexture2D(2, 2, gfx::TextureFormat::R8, gfx::Sampler::Default);
    gfx::ProgramHandle program = makeProgram();
    gfx::DynamicVertexBufferHandle buffer = gfx::createDynamicVertexBuffer(3, PosColorVertex::layout);
    gfx::FrameBufferHandle target = gfx::createFrameBuffer(4, 4, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    gfx::UniformHandle uniform = gfx::createUniform("u_new", gfx::UniformType::Vec4);
    ASSERT_EQ(texture.idx, oldTexture.idx);
    ASSERT_EQ(program.idx, oldProgram.idx);
    ASSERT_EQ(buffer.idx, oldBuffer.idx);
    ASSERT_EQ(target.idx, oldTarget.idx);
    ASSERT_EQ(uniform.idx, oldUniform.idx);

    const uint8_t texels[4] = {1, 2, 3, 4};
    // Every call on a stale handle refuses or reports nothing: the updates fail, textureInfo gives
    // width 0 and getTexture gives an invalid handle.
    EXPECT_FALSE(gfx::updateTexture2D(oldTexture, 0, 0, 2, 2, texels));
    EXPECT_EQ(gfx::textureInfo(oldTexture).width, 0);
    EXPECT_FALSE(gfx::getTexture(oldTarget).valid());
    const PosColorVertex vertices[3] = {};
    EXPECT_FALSE(gfx::updateDynamicVertexBuffer(oldBuffer, 0, vertices, 3));
    const float value[4] = {1, 2, 3, 4};
    // A value set through the stale uniform must not reach u_new, which now owns its index.
    gfx::setUniform(oldUniform, value);
    gfx::setVertexBuffer(buffer, 0, 3);
    // Each view changes one thing. View 4 binds the stale texture with live buffer and program,
    // view 5 binds the stale buffer, and view 6 submits with the stale program.
    gfx::setTexture(0, gfx::UniformHandle(), oldTexture);
    gfx::submit(4, program);
    gfx::setVertexBuffer(oldBuffer, 0, 3);
    gfx::submit(5, program);
    gfx::setVertexBuffer(buffer, 0, 3);
    gfx::submit(6, oldProgram);
    gfx::frame();
    ASSERT_EQ(drawsOf(4).size(), 1u);
    EXPECT_FALSE(drawsOf(4)[0]->textures[0].texture.valid()) << "the old texture binds nothing";
    EXPECT_EQ(recording().uniform(*drawsOf(4)[0], uniform), nullptr) << "the old uniform sets nothing";
    ASSERT_EQ(drawsOf(5).size(), 1u);
    EXPECT_EQ(drawsOf(5)[0]->vertexSource, gfx::VertexSource::None) << "the old buffer gives no vertices";
    EXPECT_TRUE(drawsOf(6).empty()) << "the old program draws nothing";

    // Destroying again what is gone leaves the new owners theirs.
    gfx::destroy(oldTexture);
    gfx::destroy(oldProgram);
    gfx::destroy(oldBuffer);
    gfx::destroy(oldTarget);
    gfx::destroy(oldUniform);
    // If a repeated destroy reached the new owners, the checks below on width, the frame buffer's
    // texture, the buffer update and the uniform value would fail.
    gfx::frame();
    EXPECT_EQ(gfx::textureInfo(texture).width, 2);
    EXPECT_TRUE(gfx::getTexture(target).valid());
    EXPECT_TRUE(gfx::updateDynamicVertexBuffer(buffer, 0, vertices, 3));
    gfx::setUniform(uniform, value);
    gfx::setVertexBuffer(buffer, 0, 3);
    gfx::submit(4, program);
    gfx::frame();
    ASSERT_EQ(drawsOf(4).size(), 1u);
    ASSERT_NE(recording().uniform(*drawsOf(4)[0], uniform), nullptr);
}

// A view keeps a destroyed target for the frame that may still draw into it; after that it draws
// on the window, never into the buffer that took the target's index next.
TEST_F(RecordingTest, AViewLeftOnAFreedFrameBufferDrawsOnTheWindowNotIntoTheNextOwnersBuffer) {
    gfx::FrameBufferHandle freed = gfx::createFrameBuffer(8, 8, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    gfx::setViewFrameBuffer(5, freed);
    gfx::touch(5);
    // The target is destroyed before frame(), in the same frame view 5 was set to it.
    gfx::destroy(freed);
    gfx::frame();
    EXPECT_EQ(recording().pass(5)->state.frameBuffer, freed) << "in the frame it was destroyed in";

    gfx::FrameBufferHandle reused = gfx::createFrameBuffer(8, 8, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    // The index must actually be reused for the next check to mean anything. View 5 is never
    // pointed at reused, so its invalid frame buffer is the window.
    ASSERT_EQ(reused.idx, freed.idx);
    gfx::touch(5);
    gfx::frame();
    EXPECT_FALSE(recording().pass(5)->state.frameBuffer.valid());
}

TEST_F(RecordingTest, AFrameBufferTakesItsOwnTextureButNotABorrowedOne) {
    gfx::FrameBufferHandle owning = gfx::createFrameBuffer(8, 8, gfx::TextureFormat::BGRA8, gfx::Sampler::Point);
    gfx::TextureHandle ownTexture = gfx::getTexture(owning);
    gfx::TextureHandle borrowed = gfx::createTexture2D(8, 8, gfx::TextureFormat::RGBA8, gfx::Sampler::Point);
    // Built around an existing texture with false as the second argument. Destroying this frame
    // buffer must leave that texture alive.
    gfx::FrameBufferHandle borrowing = gfx::createFrameBuffer(borrowed, false);
    EXPECT_EQ(gfx::textureInfo(ownTexture).format, gfx::TextureFormat::BGRA8);
    gfx::destroy(owning);
    gfx::destroy(borrowing);
    // The owning frame buffer made its own texture, so destroying it removed that texture at once,
    // while the borrowed one keeps width 8.
    EXPECT_EQ(gfx::textureInfo(ownTexture).width, 0);
    EXPECT_EQ(gfx::textureInfo(borrowed).width, 8);
    EXPECT_FALSE(gfx::getTexture(borrowing).valid());
}

// Overrides SetUp so the fixture starts with a small transient budget, letting a few vertices
// reach the limits.
class TransientBudgetTest : public RecordingTest {
protected:
    // Room for 4 PosColorVertex (16 bytes) and 6 indices.
    void SetUp() override { start(64, 6); }
};

TEST_F(TransientBudgetTest, AvailableCountsShrinkAsTheFrameAllocates) {
    // The count asked for is capped by what fits: 10 asked gives 4, 3 asked gives 3.
    EXPECT_EQ(gfx::availableTransientVertices(10, PosColorVertex::layout), 4u);
    EXPECT_EQ(gfx::availableTransientVertices(3, PosColorVertex::layout), 3u);
    gfx::TransientVertexBuffer buffer;
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 3, PosColorVertex::layout));
    // Three taken uses 48 of the 64 bytes, leaving room for 1.
    EXPECT_EQ(gfx::availableTransientVertices(4, PosColorVertex::layout), 1u);
    // A wider vertex starts at the next multiple of its stride: 48 -> 48, 16 bytes left.
    EXPECT_EQ(gfx::availableTransientVertices(4, PosTexCoordColorVertex::layout), 0u);
    // The index budget is separate and untouched by vertex allocations.
    EXPECT_EQ(gfx::availableTransientIndices(10), 6u);
}

TEST_F(TransientBudgetTest, AnAllocationThatDoesNotFitHandsOutNothing) {
    gfx::TransientVertexBuffer vertices;
    gfx::TransientIndexBuffer indices;
    // 5 x 16 = 80 bytes exceeds 64, and the buffer is left empty rather than partly filled.
    EXPECT_FALSE(gfx::allocTransientVertexBuffer(&vertices, 5, PosColorVertex::layout));
    EXPECT_EQ(vertices.data, nullptr);
    EXPECT_EQ(vertices.size, 0u);
    // 4 vertices would fit but 7 indices do not, so the combined call fails as a whole.
    EXPECT_FALSE(gfx::allocTransientBuffers(&vertices, PosColorVertex::layout, 4, &indices, 7));
    EXPECT_EQ(indices.data, nullptr);
    // Nothing was taken by the failed calls.
    EXPECT_EQ(gfx::availableTransientVertices(4, PosColorVertex::layout), 4u);
    EXPECT_EQ(gfx::availableTransientIndices(6), 6u);
    // Exactly the whole budget fits, leaving no vertices and no indices.
    EXPECT_TRUE(gfx::allocTransientBuffers(&vertices, PosColorVertex::layout, 4, &indices, 6));
    EXPECT_EQ(gfx::availableTransientVertices(1, PosColorVertex::layout), 0u);
    EXPECT_FALSE(gfx::allocTransientIndexBuffer(&indices, 1));
}

TEST_F(TransientBudgetTest, TheBudgetComesBackWithEachFrame) {
    gfx::TransientVertexBuffer buffer;
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 4, PosColorVertex::layout));
    // frame() gives the full budget back, and allocation starts again at vertex 0.
    gfx::frame();
    EXPECT_EQ(gfx::availableTransientVertices(4, PosColorVertex::layout), 4u);
    ASSERT_TRUE(gfx::allocTransientVertexBuffer(&buffer, 4, PosColorVertex::layout));
    EXPECT_EQ(buffer.startVertex, 0u);
}

TEST_F(RecordingTest, IndexedDrawsUseTheirIndexRange) {
    gfx::ProgramHandle program = makeProgram();
    gfx::TransientVertexBuffer vertices;
    gfx::TransientIndexBuffer indices;
    ASSERT_TRUE(gfx::allocTransientBuffers(&vertices, PosColorVertex::layout, 4, &indices, 6));
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    std::copy(order, order + 6, indices.data);
    // Vertices 1 to 3 of the four, indices from 3. Asking for 10 indices leaves only the 3 that
    // remain of 6, so the draw gets 2, 1, 3.
    gfx::setVertexBuffer(vertices, 1, 3);
    gfx::setIndexBuffer(indices, 3, 10);
    gfx::submit(0, program);
    gfx::frame();

    const gfx::Draw& draw = recording().draw(*recording().pass(0), 0);
    EXPECT_EQ(draw.numVertices, 3u);
    EXPECT_THAT(recording().indices(draw), ElementsAre(2, 1, 3));
}

TEST_F(RecordingTest, DynamicBuffersKeepTheirContentsAndRefuseOverruns) {
    gfx::ProgramHandle program = makeProgram();
    // Room for 4 vertices. Updates of 5 at 0 and of 2 at 3 would end past slot 3 and are refused;
    // the third writes slots 1 to 3.
    gfx::DynamicVertexBufferHandle buffer = gfx::createDynamicVertexBuffer(4, PosTexCoordColorVertex::layout);
    PosTexCoordColorVertex data[5] = {};
    for (int i = 0; i < 5; ++i) {
        data[i].x = float(i);
    }
    EXPECT_FALSE(gfx::updateDynamicVertexBuffer(buffer, 0, data, 5));
    EXPECT_FALSE(gfx::updateDynamicVertexBuffer(buffer, 3, data, 2));
    EXPECT_TRUE(gfx::updateDynamicVertexBuffer(buffer, 1, data, 3));
    // Drawing slots 1 to 3 gives back data[0], data[1] and data[2], with x values 0, 1, 2.
    gfx::setVertexBuffer(buffer, 1, 3);
    gfx::submit(0, program);
    gfx::frame();

    auto drawn = recording().vertices<PosTexCoordColorVertex>(recording().draw(*recording().pass(0), 0));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].x, 0.0f);
    EXPECT_EQ(drawn[2].x, 2.0f);
}

TEST_F(RecordingTest, TextureUpdatesLandWhereAskedAndStayInside) {
    // RG8 at 4 x 3 is 2 bytes per texel, 8 bytes per row, 24 bytes in all.
    gfx::TextureHandle texture = gfx::createTexture2D(4, 3, gfx::TextureFormat::RG8, gfx::Sampler::Default);
    // Two rows of two texels, read from a source with a 6-byte pitch.
    const uint8_t source[12] = {1, 2, 3, 4, 99, 99, 5, 6, 7, 8, 99, 99};
    // Pitch 6 skips the two 99 bytes after each 4-byte source row, and the 2 x 2 lands at x 1 to
    // 2, y 1 to 2.
    EXPECT_TRUE(gfx::updateTexture2D(texture, 1, 1, 2, 2, source, 6));
    // x 3 plus width 2 passes the right edge, and y 2 plus height 2 passes the bottom; both are
    // refused.
    EXPECT_FALSE(gfx::updateTexture2D(texture, 3, 0, 2, 1, source));
    EXPECT_FALSE(gfx::updateTexture2D(texture, 0, 2, 1, 2, source));
    EXPECT_FALSE(gfx::updateTexture2D(texture, 0, 0, 2, 1, source, 3));  // pitch shorter than a row

    std::vector<uint8_t> texels(gfx::textureInfo(texture).storageSize);
    ASSERT_TRUE(gfx::readTexture(texture, texels.data()));
    // Rows 1 and 2 hold the written texels at byte offsets 2 to 5; every other texel reads 0,
    // untouched by the refused calls.
    EXPECT_THAT(texels, ElementsAre(0, 0, 0, 0, 0, 0, 0, 0,  //
                                    0, 0, 1, 2, 3, 4, 0, 0,  //
                                    0, 0, 5, 6, 7, 8, 0, 0));
}

TEST(VertexFormats, PackWithoutGaps) {
    // An offset of -1 marks an attribute the layout lacks.
    struct Case {
        gfx::VertexLayout layout;
        uint16_t stride;
        int texCoordOffset;
        int colourOffset;
    };
    // Position is 3 floats (12 bytes), texture coordinates 2 floats (8 bytes), and colour 4 bytes,
    // packed in that order: 12 + 4 = 16, 12 + 8 = 20, 12 + 8 + 4 = 24.
    const Case cases[] = {
        {PosColorVertex::layout, 16, -1, 12},
        {PosTexCoordVertex::layout, 20, 12, -1},
        {PosTexCoordColorVertex::layout, 24, 12, 20},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.layout.stride(), c.stride);
        EXPECT_EQ(c.layout.format(gfx::Attrib::Position).num, 3);
        EXPECT_EQ(c.layout.format(gfx::Attrib::Position).offset, 0);
        EXPECT_FALSE(c.layout.format(gfx::Attrib::Position).normalised);
        EXPECT_EQ(c.layout.has(gfx::Attrib::TexCoord0), c.texCoordOffset >= 0);
        if (c.texCoordOffset >= 0) {
            EXPECT_EQ(c.layout.format(gfx::Attrib::TexCoord0).offset, c.texCoordOffset);
            EXPECT_EQ(c.layout.format(gfx::Attrib::TexCoord0).num, 2);
        }
        EXPECT_EQ(c.layout.has(gfx::Attrib::Color0), c.colourOffset >= 0);
        if (c.colourOffset >= 0) {
            const gfx::AttribFormat& colour = c.layout.format(gfx::Attrib::Color0);
            EXPECT_EQ(colour.offset, c.colourOffset);
            EXPECT_EQ(colour.num, 4);
            EXPECT_EQ(colour.type, gfx::AttribType::Uint8);
            EXPECT_TRUE(colour.normalised);
        }
    }
    // abgr is stored little-endian, so 0xff0000ff puts R first in memory, which is how the
    // normalised 4-byte colour attribute reads it.
    PosColorVertex red{0, 0, 0, 0xff0000ff};
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&red.abgr);
    EXPECT_THAT(std::vector<uint8_t>(bytes, bytes + 4), ElementsAre(0xff, 0, 0, 0xff));  // R, G, B, A
}

TEST_F(RecordingTest, TextureDescriptionsThatCannotBeMadeAreRefused) {
    // Builds a description field by field so each case can break exactly one rule.
    auto desc = [](gfx::TextureKind kind, gfx::TextureFormat format, uint16_t w, uint16_t h, uint16_t d,
                   uint16_t layers, uint8_t mips) {
        gfx::TextureDesc made;
        made.kind = kind;
        made.format = format;
        made.width = w;
        made.height = h;
        made.depth = d;
        made.numLayers = layers;
        made.numMips = mips;
        return made;
    };
    using gfx::TextureFormat;
    using gfx::TextureKind;
    struct Case {
        const char* name;
        gfx::TextureDesc desc;
    };
    // 4 x 4 halves to 2 x 2 and 1 x 1, three levels in all, so 4 mips is one too many. The
    // 16384-square RGBA8 cube is 16384 * 16384 * 4 * 6 bytes, which is 6 GiB.
    const Case cases[] = {
        {"no layers", desc(TextureKind::Flat, TextureFormat::RGBA8, 4, 4, 1, 0, 1)},
        {"no mips", desc(TextureKind::Flat, TextureFormat::RGBA8, 4, 4, 1, 1, 0)},
        {"more mips than halvings", desc(TextureKind::Flat, TextureFormat::RGBA8, 4, 4, 1, 1, 4)},
        {"flat with depth", desc(TextureKind::Flat, TextureFormat::RGBA8, 4, 4, 2, 1, 1)},
        {"cube not square", desc(TextureKind::Cube, TextureFormat::RGBA8, 4, 2, 1, 1, 1)},
        {"cube with depth", desc(TextureKind::Cube, TextureFormat::RGBA8, 4, 4, 2, 1, 1)},
        {"volume in layers", desc(TextureKind::Volume, TextureFormat::RGBA8, 4, 4, 4, 2, 1)},
        {"compressed volume", desc(TextureKind::Volume, TextureFormat::BC1, 4, 4, 4, 1, 1)},
        {"over 4 GiB", desc(TextureKind::Cube, TextureFormat::RGBA8, 16384, 16384, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        // With no data and a size of 0, only the description can cause the refusal.
        EXPECT_FALSE(gfx::createTexture(c.desc, nullptr, 0).valid()) << c.name;
    }
    // A 2 x 2 R8 cube with two levels takes 4 + 1 bytes per face over six faces, 30 bytes. One
    // byte short is refused and the exact size is accepted.
    const gfx::TextureDesc cube = desc(TextureKind::Cube, TextureFormat::R8, 2, 2, 1, 1, 2);
    const std::vector<uint8_t> texels(size_t(gfx::storageSize(cube)), 7);
    EXPECT_EQ(texels.size(), 6u * (4 + 1));
    EXPECT_FALSE(gfx::createTexture(cube, texels.data(), texels.size() - 1).valid());
    EXPECT_TRUE(gfx::createTexture(cube, texels.data(), texels.size()).valid());
}

TEST_F(RecordingTest, OnlyPlainTexturesTakeUpdatesAndBecomeFrameBuffers) {
    auto make = [](gfx::TextureKind kind, gfx::TextureFormat format, uint16_t layers, uint8_t mips) {
        // Only kind, format, layers and mips vary; each texture is 4 x 4 and is made without data.
        gfx::TextureDesc desc;
        desc.kind = kind;
        desc.format = format;
        desc.width = 4;
        desc.height = 4;
        desc.numLayers = layers;
        desc.numMips = mips;
        return gfx::createTexture(desc, nullptr, 0);
    };
    const uint8_t texel[4] = {1, 2, 3, 4};
    const gfx::TextureHandle mipped = make(gfx::TextureKind::Flat, gfx::TextureFormat::RGBA8, 1, 3);
    // A mip chain still accepts updates to level 0, but it cannot back a frame buffer.
    EXPECT_TRUE(gfx::updateTexture2D(mipped, 0, 0, 1, 1, texel));  // level 0
    EXPECT_FALSE(gfx::createFrameBuffer(mipped, false).valid());
    // Two layers, a cube and a compressed format are each refused both uses. The ASSERT makes sure
    // each was created, so a refusal comes from the update or frame buffer call.
    for (gfx::TextureHandle refused : {make(gfx::TextureKind::Flat, gfx::TextureFormat::RGBA8, 2, 1),
                                       make(gfx::TextureKind::Cube, gfx::TextureFormat::RGBA8, 1, 1),
                                       make(gfx::TextureKind::Flat, gfx::TextureFormat::BC3, 1, 1)}) {
        ASSERT_TRUE(refused.valid());
        EXPECT_FALSE(gfx::updateTexture2D(refused, 0, 0, 1, 1, texel));
        EXPECT_FALSE(gfx::createFrameBuffer(refused, false).valid());
    }
}
