/*
 * Records a frame of draws against resources addressed by handles, then hands the finished frame
 * to a back end chosen at init. One context holds the back end, the handle pools with a
 * description per slot (indexed by handle index), the per-view state and the frame being recorded.
 * Binding calls fill a pending draw, and submit copies it into the submitted list with a snapshot
 * of the uniform values. frame() sorts the draws into per-view passes, runs them, and only then
 * tells the back end to destroy resources released during the frame, before resetting for the next
 * one. Without a context, the calls do nothing or return an invalid handle, false or zero.
 */
#include "engine/gfx/Gfx.h"

#include <algorithm>
#include <bitset>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/gfx/Backend.h"
#include "engine/gfx/HandlePool.h"

namespace gfx {
namespace {

// references counts the createUniform calls that share this name. value holds count*4 floats once
// set, and hasValue decides whether the uniform enters a draw's snapshot.
struct UniformEntry {
    std::string name;
    UniformType type = UniformType::Vec4;
    uint16_t count = 1;
    int references = 0;
    bool hasValue = false;
    std::vector<float> value;
};

struct FrameBufferEntry {
    TextureHandle texture;
    // When true, destroying the frame buffer also destroys its texture.
    bool ownsTexture = false;
};

struct DynamicBufferEntry {
    // Kept so updates and draws can be bounded and converted to bytes through the layout's stride.
    uint32_t numVertices = 0;
    VertexLayout layout;
};

enum class ResourceKind : uint8_t { Program, Uniform, Texture, FrameBuffer, DynamicBuffer };

struct Context {
    std::unique_ptr<BackendImpl> backend;
    // Destroyed resources stay in the back end until the frame that may still draw with them
    // has run.
    std::vector<std::pair<ResourceKind, uint16_t>> doomed;

    HandlePool<ProgramTag> programs;
    HandlePool<UniformTag> uniforms;
    HandlePool<TextureTag> textures;
    HandlePool<FrameBufferTag> frameBuffers;
    HandlePool<DynamicVertexBufferTag> dynamicBuffers;
    std::vector<UniformEntry> uniformEntries;
    std::vector<TextureDesc> textureDescs;
    std::vector<FrameBufferEntry> frameBufferEntries;
    std::vector<DynamicBufferEntry> dynamicBufferEntries;
    std::unordered_map<std::string, ProgramHandle> keptPrograms;

    // Reset to defaults at the start of every frame.
    std::array<ViewState, kMaxViews> views{};
    // Views that run this frame even with no draws.
    std::bitset<kMaxViews> touched;
    FrameBufferHandle windowTarget;  // invalid: views without a frame buffer draw on the window

    FrameData frame;
    std::vector<Draw> submitted;  // in submission order until frame() sorts them by view
    // Bindings gathered until the next submit or discard; both clear it.
    Draw pending;
    // Starts true so the first draw of each frame copies the values into the freshly cleared
    // arrays.
    bool uniformsChanged = true;
    uint32_t lastUniformFirst = 0;
    uint32_t lastUniformCount = 0;
};

std::unique_ptr<Context> ctx;

// Also false when there is no context.
bool validView(ViewId view) { return ctx && view < kMaxViews; }

template <typename Tag>
bool alive(HandlePool<Tag> Context::*pool, Handle<Tag> handle) {
    return ctx && ((*ctx).*pool).alive(handle);
}

void resetPending() { ctx->pending = Draw(); }

// The uniform values a draw keeps: every uniform that has a value, copied again only when one
// of them changed since the previous draw.
void snapshotUniforms(Draw& draw) {
    FrameData& frame = ctx->frame;
    if (ctx->uniformsChanged) {
        // New values are appended after the ones earlier draws still point at. For example, if 5
        // values are already stored and 3 uniforms have values, this draw gets first 5, count 3,
        // and later draws reuse 5..7 until a uniform changes.
        ctx->lastUniformFirst = static_cast<uint32_t>(frame.uniformValues.size());
        for (uint16_t idx = 0; idx < ctx->uniformEntries.size(); ++idx) {
            const UniformEntry& entry = ctx->uniformEntries[idx];
            // Released slots and uniforms that were never set are left out.
            if (!ctx->uniforms.aliveAt(idx) || !entry.hasValue) {
                continue;
            }
            UniformValue value;
            value.uniform = ctx->uniforms.handleAt(idx);
            value.count = entry.count;
            value.firstFloat = static_cast<uint32_t>(frame.uniformFloats.size());
            frame.uniformFloats.insert(frame.uniformFloats.end(), entry.value.begin(), entry.value.end());
            frame.uniformValues.push_back(value);
        }
        ctx->lastUniformCount = static_cast<uint32_t>(frame.uniformValues.size()) - ctx->lastUniformFirst;
        ctx->uniformsChanged = false;
    }
    draw.firstUniform = ctx->lastUniformFirst;
    draw.numUniforms = ctx->lastUniformCount;
}

// Orders the frame's draws by view, keeping submission order within a view, and lists the
// views that run.
void buildPasses() {
    FrameData& frame = ctx->frame;
    std::array<uint32_t, kMaxViews + 1> start{};
    for (const Draw& draw : ctx->submitted) {
        // Counts are stored one slot ahead so that, after the running sum, start[v] is where view
        // v's draws begin. For example, draws on views 2, 0, 2 give start 0, 1, 1, 3, so view 0 is
        // at 0 and view 2 at 1..2.
        ++start[draw.view + 1u];
    }
    for (int v = 0; v < kMaxViews; ++v) {
        start[v + 1] += start[v];
    }
    frame.draws.resize(ctx->submitted.size());
    std::array<uint32_t, kMaxViews> next{};
    // Per-view write cursors; walking submitted in order keeps submission order within a view.
    std::copy(start.begin(), start.end() - 1, next.begin());
    for (const Draw& draw : ctx->submitted) {
        frame.draws[next[draw.view]++] = draw;
    }
    frame.passes.clear();
    for (ViewId v = 0; v < kMaxViews; ++v) {
        uint32_t count = start[v + 1u] - start[v];
        // A view with no draws runs only if it was touched.
        if (count == 0 && !ctx->touched[v]) {
            continue;
        }
        ViewPass pass;
        pass.id = v;
        pass.state = ctx->views[v];
        // A view without its own frame buffer draws into the window target while that frame buffer
        // is alive, and into the window otherwise.
        if (!pass.state.frameBuffer.valid() && ctx->frameBuffers.alive(ctx->windowTarget)) {
            pass.state.frameBuffer = ctx->windowTarget;
        }
        pass.firstDraw = start[v];
        pass.numDraws = count;
        frame.passes.push_back(pass);
    }
}

// Runs after execute so that the frame's draws could still use what was released while recording
// it. The pools are recycled only after the back end has been told to destroy every doomed index.
void destroyDoomed() {
    BackendImpl& backend = *ctx->backend;
    for (auto [kind, idx] : ctx->doomed) {
        switch (kind) {
            case ResourceKind::Program:
                backend.destroyProgram(idx);
                break;
            case ResourceKind::Uniform:
                backend.destroyUniform(idx);
                break;
            case ResourceKind::Texture:
                backend.destroyTexture(idx);
                break;
            case ResourceKind::FrameBuffer:
                backend.destroyFrameBuffer(idx);
                break;
            case ResourceKind::DynamicBuffer:
                backend.destroyDynamicVertexBuffer(idx);
                break;
        }
    }
    ctx->doomed.clear();
    ctx->programs.recycle();
    ctx->uniforms.recycle();
    ctx->textures.recycle();
    ctx->frameBuffers.recycle();
    ctx->dynamicBuffers.recycle();
}

void beginNextFrame() {
    FrameData& frame = ctx->frame;
    ++frame.number;
    // Transient allocation restarts at zero; the storage sized at init is reused, so buffers
    // handed out earlier point into memory the new frame overwrites.
    frame.transientVertexBytes = 0;
    frame.transientIndexCount = 0;
    frame.uniformValues.clear();
    frame.uniformFloats.clear();
    ctx->submitted.clear();
    ctx->touched.reset();
    // Each frame's passes set what they use: nothing one owner of a view set, such as a target
    // that is gone by now, reaches whoever draws on that view next.
    ctx->views.fill(ViewState());
    ctx->uniformsChanged = true;
    resetPending();
}

// Rounds up to a multiple: alignUp(10, 12) is 12 and alignUp(24, 12) is 24.
uint32_t alignUp(uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; }

// Rejects zero sizes, more mips than the full chain, cubes that are not square, volumes with
// layers or block compression, storage above 32 bits, and formats the back end lacks.
bool makeable(const TextureDesc& desc) {
    if (desc.width == 0 || desc.height == 0 || desc.depth == 0 || desc.numLayers == 0 || desc.numMips == 0 ||
        desc.numMips > fullMipCount(desc.width, desc.height, desc.depth)) {
        return false;
    }
    switch (desc.kind) {
        case TextureKind::Flat:
            if (desc.depth != 1) return false;
            break;
        case TextureKind::Cube:
            if (desc.depth != 1 || desc.width != desc.height) return false;
            break;
        case TextureKind::Volume:
            if (desc.numLayers != 1 || isBlockCompressed(desc.format)) return false;
            break;
    }
    return storageSize(desc) <= UINT32_MAX && textureFormatSupported(desc.format);
}

// The handle is released again when the back end refuses, and the description is stored only on
// success.
TextureHandle makeTexture(const TextureDesc& desc, const void* data) {
    TextureHandle handle;
    if (!ctx || !makeable(desc)) {
        return handle;
    }
    handle = ctx->textures.alloc();
    if (!handle.valid()) {
        return handle;
    }
    if (!ctx->backend->createTexture(handle.idx, desc, data)) {
        ctx->textures.release(handle);
        return TextureHandle();
    }
    slotFor(ctx->textureDescs, handle.idx) = desc;
    return handle;
}

// Level 0 of a flat texture in one layer or of a volume, in a format texels can be written in.
bool updatable(const TextureDesc& desc, TextureKind kind) {
    return desc.kind == kind && desc.numLayers == 1 && !isBlockCompressed(desc.format);
}

bool updateTexture(TextureHandle texture, const TexelBox& box, const void* data, uint32_t pitch) {
    if (!alive(&Context::textures, texture) || data == nullptr) {
        return false;
    }
    const TextureDesc& desc = ctx->textureDescs[texture.idx];
    // The sums are taken in 32 bits so that, for example, x 65535 with width 2 gives 65537 and
    // fails instead of wrapping.
    bool inside = box.width > 0 && box.height > 0 && box.depth > 0 && uint32_t(box.x) + box.width <= desc.width &&
                  uint32_t(box.y) + box.height <= desc.height && uint32_t(box.z) + box.depth <= desc.depth;
    uint32_t rowBytes = uint32_t(rowSize(desc.format, box.width));
    if (!inside || (pitch != 0 && pitch < rowBytes)) {
        return false;
    }
    // A pitch of 0 means rows packed at rowSize bytes.
    ctx->backend->updateTexture(texture.idx, box, data, pitch == 0 ? rowBytes : pitch);
    return true;
}

}  // namespace

// Fails when already initialised or when the back end fails; the context is installed only after
// success, so a failed init leaves none. Any back end other than OpenGL is the recording one.
bool init(const Init& init) {
    if (ctx) {
        return false;
    }
    auto context = std::make_unique<Context>();
    context->backend = init.backend == Backend::OpenGL ? makeGlBackend() : makeRecordingBackend();
    if (!context->backend->init(init)) {
        return false;
    }
    context->frame.transientVertices.resize(init.transientVertexBytes);
    context->frame.transientIndices.resize(init.transientIndexCount);
    ctx = std::move(context);
    return true;
}

// After this, every call behaves as uninitialised until init succeeds again.
void shutdown() { ctx.reset(); }

void reset(uint16_t width, uint16_t height, bool vsync) {
    if (ctx) {
        ctx->backend->reset(width, height, vsync);
    }
}

// The order is required: passes are built from this frame's views, executed, doomed resources
// destroyed after execution, then state reset. Returns the number of the frame now being recorded.
uint32_t frame() {
    if (!ctx) {
        return 0;
    }
    buildPasses();
    ctx->backend->execute(ctx->frame);
    destroyDoomed();
    beginNextFrame();
    return ctx->frame.number;
}

// --- Views ---

void setViewClear(ViewId view, uint16_t clearFlags, uint32_t rgba, float depth, uint8_t stencil) {
    if (!validView(view)) {
        return;
    }
    ViewState& state = ctx->views[view];
    state.clearFlags = clearFlags;
    state.clearRgba = rgba;
    state.clearDepth = depth;
    state.clearStencil = stencil;
}

void setViewRect(ViewId view, uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
    if (validView(view)) {
        ctx->views[view].rect = Rect{x, y, width, height};
    }
}

void setViewTransform(ViewId view, const glm::mat4& proj, const glm::mat4& viewMatrix) {
    if (validView(view)) {
        ctx->views[view].proj = proj;
        ctx->views[view].view = viewMatrix;
    }
}

void setViewFrameBuffer(ViewId view, FrameBufferHandle frameBuffer) {
    if (validView(view)) {
        // A handle kept past its frame buffer, whose index is perhaps another's by now, is no
        // target: the view draws where a view without one does.
        ctx->views[view].frameBuffer = ctx->frameBuffers.current(frameBuffer) ? frameBuffer : FrameBufferHandle();
    }
}

// Stored as given; its liveness is checked each time passes are built.
void setWindowTarget(FrameBufferHandle frameBuffer) {
    if (ctx) {
        ctx->windowTarget = frameBuffer;
    }
}

void setViewTiming(bool on) {
    if (ctx) {
        ctx->backend->setViewTiming(on);
    }
}

const std::vector<ViewTime>& viewTimes() {
    static const std::vector<ViewTime> s_none;
    return ctx ? ctx->backend->viewTimes() : s_none;
}

// Lets a view run, for example to clear, without any draw; it is forgotten each frame.
void touch(ViewId view) {
    if (validView(view)) {
        ctx->touched.set(view);
    }
}

// --- Programs ---

ProgramHandle createProgram(const std::string& vertexSource, const std::string& fragmentSource, std::string* fault) {
    // When the pool is full, the result is invalid and fault is untouched; fault is written only
    // when the back end rejects the sources.
    ProgramHandle handle;
    if (!ctx) {
        return handle;
    }
    handle = ctx->programs.alloc();
    std::string why;
    if (handle.valid() && !ctx->backend->createProgram(handle.idx, vertexSource, fragmentSource, why)) {
        ctx->programs.release(handle);
        handle = ProgramHandle();
        if (fault) *fault = why;
    }
    return handle;
}

// The handle dies at once, but the back end keeps the program until the frame that may draw with
// it has run.
void destroy(ProgramHandle program) {
    if (alive(&Context::programs, program)) {
        ctx->doomed.emplace_back(ResourceKind::Program, program.idx);
        ctx->programs.release(program);
    }
}

// Cached by name; a cached handle destroyed since is made again. An invalid result is not stored,
// so make runs again on the next call.
ProgramHandle keptProgram(const std::string& name, const std::function<ProgramHandle()>& make) {
    if (!ctx) {
        return ProgramHandle();
    }
    auto kept = ctx->keptPrograms.find(name);
    if (kept != ctx->keptPrograms.end() && ctx->programs.alive(kept->second)) {
        return kept->second;
    }
    const ProgramHandle program = make();
    if (program.valid()) {
        ctx->keptPrograms[name] = program;
    }
    return program;
}

// --- Uniforms ---

UniformHandle createUniform(const std::string& name, UniformType type, uint16_t count) {
    UniformHandle handle;
    if (!ctx || count == 0) {
        return handle;
    }
    // A live uniform of the same name is shared: its reference count rises, and this call's type
    // and count are ignored.
    for (uint16_t idx = 0; idx < ctx->uniformEntries.size(); ++idx) {
        UniformEntry& entry = ctx->uniformEntries[idx];
        if (ctx->uniforms.aliveAt(idx) && entry.name == name) {
            ++entry.references;
            return ctx->uniforms.handleAt(idx);
        }
    }
    handle = ctx->uniforms.alloc();
    if (!handle.valid()) {
        return handle;
    }
    UniformEntry& entry = slotFor(ctx->uniformEntries, handle.idx);
    entry = UniformEntry();
    entry.name = name;
    entry.type = type;
    entry.count = count;
    entry.references = 1;
    ctx->backend->createUniform(handle.idx, name, type);
    return handle;
}

void destroy(UniformHandle uniform) {
    if (!alive(&Context::uniforms, uniform)) {
        return;
    }
    UniformEntry& entry = ctx->uniformEntries[uniform.idx];
    // Only the last reference frees the uniform.
    if (--entry.references > 0) {
        return;
    }
    if (entry.hasValue) {
        // Forces a new snapshot so later draws no longer carry its value.
        ctx->uniformsChanged = true;
    }
    entry = UniformEntry();
    ctx->doomed.emplace_back(ResourceKind::Uniform, uniform.idx);
    ctx->uniforms.release(uniform);
}

// Only Vec4 uniforms take values, and at most their declared count. Elements not written keep
// their earlier values: with count 4, setting 2 overwrites 8 floats and leaves the other 8 as
// before (zero if never set).
void setUniform(UniformHandle uniform, const float* values, uint16_t count) {
    if (!alive(&Context::uniforms, uniform) || values == nullptr) {
        return;
    }
    UniformEntry& entry = ctx->uniformEntries[uniform.idx];
    if (entry.type != UniformType::Vec4) {
        return;
    }
    count = std::min(count, entry.count);
    entry.value.resize(size_t(entry.count) * 4, 0.0f);
    std::copy(values, values + size_t(count) * 4, entry.value.begin());
    entry.hasValue = true;
    ctx->uniformsChanged = true;
}

// --- Textures ---

TextureHandle createTexture(const TextureDesc& desc, const void* data, size_t size) {
    // When data is given, its size must equal the description's storage size exactly.
    if (data != nullptr && size != storageSize(desc)) {
        return TextureHandle();
    }
    return makeTexture(desc, data);
}

TextureHandle createTexture2D(uint16_t width, uint16_t height, TextureFormat format, SamplerFlags flags,
                              const void* data) {
    // Depth, layers and mips keep the defaults of TextureDesc.
    TextureDesc desc;
    desc.width = width;
    desc.height = height;
    desc.format = format;
    desc.flags = flags;
    return makeTexture(desc, data);
}

TextureHandle createTexture3D(uint16_t width, uint16_t height, uint16_t depth, TextureFormat format, SamplerFlags flags,
                              const void* data) {
    TextureDesc desc;
    desc.kind = TextureKind::Volume;
    desc.width = width;
    desc.height = height;
    desc.depth = depth;
    desc.format = format;
    desc.flags = flags;
    return makeTexture(desc, data);
}

bool textureFormatSupported(TextureFormat format) {
    // False with no context, even for formats that are not block-compressed.
    return ctx && (!isBlockCompressed(format) || ctx->backend->supportsBlockFormat(format));
}

bool updateTexture2D(TextureHandle texture, uint16_t x, uint16_t y, uint16_t width, uint16_t height, const void* data,
                     uint32_t pitch) {
    if (!alive(&Context::textures, texture) || !updatable(ctx->textureDescs[texture.idx], TextureKind::Flat)) {
        return false;
    }
    return updateTexture(texture, TexelBox{x, y, 0, width, height, 1}, data, pitch);
}

bool updateTexture3D(TextureHandle texture, uint16_t x, uint16_t y, uint16_t z, uint16_t width, uint16_t height,
                     uint16_t depth, const void* data) {
    if (!alive(&Context::textures, texture) || !updatable(ctx->textureDescs[texture.idx], TextureKind::Volume)) {
        return false;
    }
    // A volume update always takes packed rows.
    return updateTexture(texture, TexelBox{x, y, z, width, height, depth}, data, 0);
}

bool readTexture(TextureHandle texture, void* dest) {
    if (!alive(&Context::textures, texture) || dest == nullptr) {
        return false;
    }
    ctx->backend->readTexture(texture.idx, dest);
    return true;
}

TextureInfo textureInfo(TextureHandle texture) {
    if (!alive(&Context::textures, texture)) {
        // Dead handles give a default TextureInfo.
        return TextureInfo();
    }
    return calcTextureSize(ctx->textureDescs[texture.idx]);
}

void destroy(TextureHandle texture) {
    if (alive(&Context::textures, texture)) {
        ctx->doomed.emplace_back(ResourceKind::Texture, texture.idx);
        ctx->textures.release(texture);
    }
}

// --- Frame buffers ---

FrameBufferHandle createFrameBuffer(uint16_t width, uint16_t height, TextureFormat format, SamplerFlags flags) {
    TextureHandle texture = createTexture2D(width, height, format, flags);
    FrameBufferHandle frameBuffer = createFrameBuffer(texture, true);
    // Destroying the invalid texture left by a failed createTexture2D does nothing, so both
    // failure paths end clean.
    if (!frameBuffer.valid()) {
        destroy(texture);
    }
    return frameBuffer;
}

FrameBufferHandle createFrameBuffer(TextureHandle texture, bool destroyTexture) {
    FrameBufferHandle handle;
    if (!alive(&Context::textures, texture)) {
        return handle;
    }
    const TextureDesc& desc = ctx->textureDescs[texture.idx];
    // Only single-layer, single-mip, uncompressed flat textures can be render targets.
    if (!updatable(desc, TextureKind::Flat) || desc.numMips != 1) {
        return handle;
    }
    handle = ctx->frameBuffers.alloc();
    if (!handle.valid()) {
        return handle;
    }
    slotFor(ctx->frameBufferEntries, handle.idx) = FrameBufferEntry{texture, destroyTexture};
    ctx->backend->createFrameBuffer(handle.idx, texture.idx);
    return handle;
}

TextureHandle getTexture(FrameBufferHandle frameBuffer) {
    return alive(&Context::frameBuffers, frameBuffer) ? ctx->frameBufferEntries[frameBuffer.idx].texture
                                                      : TextureHandle();
}

void destroy(FrameBufferHandle frameBuffer) {
    if (!alive(&Context::frameBuffers, frameBuffer)) {
        return;
    }
    FrameBufferEntry entry = ctx->frameBufferEntries[frameBuffer.idx];
    ctx->doomed.emplace_back(ResourceKind::FrameBuffer, frameBuffer.idx);
    ctx->frameBuffers.release(frameBuffer);
    // The owned texture is released too, and is also destroyed in the back end only after the
    // frame runs.
    if (entry.ownsTexture) {
        destroy(entry.texture);
    }
}

// --- Transient buffers ---

uint32_t availableTransientVertices(uint32_t wanted, const VertexLayout& layout) {
    if (!ctx || layout.stride() == 0) {
        return 0;
    }
    const FrameData& frame = ctx->frame;
    // The start is aligned to the stride so it is a whole vertex index. For example, 10 bytes used
    // with stride 12 starts at 12, and capacity 100 then fits (100-12)/12 = 7 vertices.
    uint32_t start = alignUp(frame.transientVertexBytes, layout.stride());
    uint32_t capacity = static_cast<uint32_t>(frame.transientVertices.size());
    uint32_t fits = start >= capacity ? 0 : (capacity - start) / layout.stride();
    return std::min(wanted, fits);
}

uint32_t availableTransientIndices(uint32_t wanted) {
    if (!ctx) {
        return 0;
    }
    const FrameData& frame = ctx->frame;
    // Counted in indices, not bytes.
    return std::min(wanted, static_cast<uint32_t>(frame.transientIndices.size()) - frame.transientIndexCount);
}

bool allocTransientVertexBuffer(TransientVertexBuffer* buffer, uint32_t numVertices, const VertexLayout& layout) {
    *buffer = TransientVertexBuffer();
    if (numVertices == 0 || availableTransientVertices(numVertices, layout) < numVertices) {
        return false;
    }
    FrameData& frame = ctx->frame;
    uint32_t start = alignUp(frame.transientVertexBytes, layout.stride());
    buffer->data = frame.transientVertices.data() + start;
    buffer->size = numVertices * layout.stride();
    // Exact because start is a multiple of the stride: start 12 with stride 12 is vertex 1.
    buffer->startVertex = start / layout.stride();
    buffer->layout = layout;
    frame.transientVertexBytes = start + buffer->size;
    return true;
}

bool allocTransientIndexBuffer(TransientIndexBuffer* buffer, uint32_t numIndices) {
    *buffer = TransientIndexBuffer();
    if (numIndices == 0 || availableTransientIndices(numIndices) < numIndices) {
        return false;
    }
    FrameData& frame = ctx->frame;
    buffer->data = frame.transientIndices.data() + frame.transientIndexCount;
    buffer->size = numIndices;
    buffer->startIndex = frame.transientIndexCount;
    frame.transientIndexCount += numIndices;
    return true;
}

bool allocTransientBuffers(TransientVertexBuffer* vertices, const VertexLayout& layout, uint32_t numVertices,
                           TransientIndexBuffer* indices, uint32_t numIndices) {
    // Both sides are checked before either is taken, so a failure consumes no space.
    if (availableTransientVertices(numVertices, layout) < numVertices ||
        availableTransientIndices(numIndices) < numIndices) {
        *vertices = TransientVertexBuffer();
        *indices = TransientIndexBuffer();
        return false;
    }
    return allocTransientVertexBuffer(vertices, numVertices, layout) && allocTransientIndexBuffer(indices, numIndices);
}

// --- Dynamic vertex buffers ---

DynamicVertexBufferHandle createDynamicVertexBuffer(uint32_t numVertices, const VertexLayout& layout) {
    DynamicVertexBufferHandle handle;
    if (!ctx || numVertices == 0 || layout.stride() == 0) {
        return handle;
    }
    handle = ctx->dynamicBuffers.alloc();
    if (handle.valid()) {
        slotFor(ctx->dynamicBufferEntries, handle.idx) = DynamicBufferEntry{numVertices, layout};
        ctx->backend->createDynamicVertexBuffer(handle.idx, numVertices * layout.stride());
    }
    return handle;
}

bool updateDynamicVertexBuffer(DynamicVertexBufferHandle buffer, uint32_t startVertex, const void* data,
                               uint32_t numVertices) {
    if (!alive(&Context::dynamicBuffers, buffer) || data == nullptr) {
        return false;
    }
    const DynamicBufferEntry& entry = ctx->dynamicBufferEntries[buffer.idx];
    // Written so nothing can overflow. For example, 100 vertices with start 90 and count 20 fails,
    // since 20 exceeds the remaining 10.
    if (startVertex > entry.numVertices || numVertices > entry.numVertices - startVertex) {
        return false;
    }
    uint32_t stride = entry.layout.stride();
    ctx->backend->updateDynamicVertexBuffer(buffer.idx, startVertex * stride, data, numVertices * stride);
    return true;
}

void destroy(DynamicVertexBufferHandle buffer) {
    if (alive(&Context::dynamicBuffers, buffer)) {
        ctx->doomed.emplace_back(ResourceKind::DynamicBuffer, buffer.idx);
        ctx->dynamicBuffers.release(buffer);
    }
}

// --- Per-draw bindings ---

void setState(const DrawState& state) {
    if (ctx) {
        ctx->pending.state = state;
    }
}

void setVertexBuffer(const TransientVertexBuffer& buffer) {
    // The vertex count is derived from bytes; a zero stride gives no vertices.
    setVertexBuffer(buffer, 0, buffer.layout.stride() == 0 ? 0 : buffer.size / buffer.layout.stride());
}

void setVertexBuffer(const TransientVertexBuffer& buffer, uint32_t firstVertex, uint32_t numVertices) {
    if (!ctx || buffer.data == nullptr) {
        return;
    }
    uint32_t total = buffer.size / buffer.layout.stride();
    Draw& draw = ctx->pending;
    draw.vertexSource = VertexSource::Transient;
    draw.layout = buffer.layout;
    draw.startVertex = buffer.startVertex + std::min(firstVertex, total);
    // The range is clamped to the buffer: with 4 vertices, first 3 and count 5 draw vertex 3 only.
    draw.numVertices = std::min(numVertices, total - std::min(firstVertex, total));
}

void setVertexBuffer(DynamicVertexBufferHandle buffer, uint32_t firstVertex, uint32_t numVertices) {
    if (!alive(&Context::dynamicBuffers, buffer)) {
        return;
    }
    const DynamicBufferEntry& entry = ctx->dynamicBufferEntries[buffer.idx];
    Draw& draw = ctx->pending;
    draw.vertexSource = VertexSource::Dynamic;
    draw.dynamicBuffer = buffer;
    draw.layout = entry.layout;
    // The range is clamped to the buffer's vertex count, as for transient buffers.
    draw.startVertex = std::min(firstVertex, entry.numVertices);
    draw.numVertices = std::min(numVertices, entry.numVertices - draw.startVertex);
}

void setIndexBuffer(const TransientIndexBuffer& buffer) { setIndexBuffer(buffer, 0, buffer.size); }

void setIndexBuffer(const TransientIndexBuffer& buffer, uint32_t firstIndex, uint32_t numIndices) {
    if (!ctx || buffer.data == nullptr) {
        return;
    }
    Draw& draw = ctx->pending;
    // The range is clamped to the buffer's indices.
    firstIndex = std::min(firstIndex, buffer.size);
    draw.indexed = true;
    draw.startIndex = buffer.startIndex + firstIndex;
    draw.numIndices = std::min(numIndices, buffer.size - firstIndex);
}

void setTexture(uint8_t stage, UniformHandle sampler, TextureHandle texture, SamplerFlags flags) {
    // Stages out of range are ignored.
    if (!ctx || stage >= kMaxTextureStages) {
        return;
    }
    // A texture that is gone binds nothing, whatever holds its index now.
    ctx->pending.textures[stage] =
        TextureBinding{sampler, alive(&Context::textures, texture) ? texture : TextureHandle(), flags};
}

void setScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
    if (ctx) {
        ctx->pending.scissor = Rect{x, y, width, height};
    }
}

void submit(ViewId view, ProgramHandle program) {
    if (!ctx) {
        return;
    }
    // A draw to a bad view or with a dead program is dropped, but the pending bindings are still
    // cleared so nothing carries into the next draw.
    if (validView(view) && ctx->programs.alive(program)) {
        Draw draw = ctx->pending;
        draw.view = view;
        draw.program = program;
        snapshotUniforms(draw);
        ctx->submitted.push_back(draw);
    }
    resetPending();
}

void discard() {
    if (ctx) {
        resetPending();
    }
}

}  // namespace gfx
