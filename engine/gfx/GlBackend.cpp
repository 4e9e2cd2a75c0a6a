// The OpenGL 3.3 core back end, on whatever GLFW context is current at init().

#include <epoxy/gl.h>

#include "engine/gfx/Backend.h"
#include "engine/gfx/HandlePool.h"
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <array>
#include <chrono>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <vector>

#include "engine/util/OutOfMemory.h"
#include "engine/util/Text.h"

namespace gfx {
namespace {

// Below -1 on purpose, because glGetUniformLocation answers -1 for a uniform the program lacks. A
// cached -1 therefore means "asked, absent" and is not asked again, while -2 means "never asked".
constexpr GLint kUnknownLocation = -2;

// format is 0 for block-compressed formats, which upload as they are.
struct GlFormat {
    // The sized format handed to OpenGL.
    GLenum internal;
    // The pixel-transfer format for uploads and reads. It is 0 for block-compressed formats, and
    // every caller uses this to choose the compressed calls.
    GLenum format;
};

// Maps each TextureFormat to OpenGL's pair. BGRA8 keeps RGBA8 storage and only swaps channel order
// on transfer.
GlFormat glFormat(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8:
            return {GL_R8, GL_RED};
        case TextureFormat::RG8:
            return {GL_RG8, GL_RG};
        case TextureFormat::RGB8:
            return {GL_RGB8, GL_RGB};
        case TextureFormat::RGBA8:
            return {GL_RGBA8, GL_RGBA};
        case TextureFormat::BGRA8:
            return {GL_RGBA8, GL_BGRA};
        case TextureFormat::BC1:
            return {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 0};
        case TextureFormat::BC2:
            return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 0};
        case TextureFormat::BC3:
            return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 0};
        case TextureFormat::BC4:
            return {GL_COMPRESSED_RED_RGTC1, 0};
        case TextureFormat::BC5:
            return {GL_COMPRESSED_RG_RGTC2, 0};
        case TextureFormat::BC7:
            return {GL_COMPRESSED_RGBA_BPTC_UNORM, 0};
    }
    // Reached only for a value outside the enumerators.
    return {GL_RGBA8, GL_RGBA};
}

// Flat and cube kinds become array targets only when there is more than one layer. A single layer
// keeps the plain target, which updateTexture and frame buffers rely on (they address
// GL_TEXTURE_2D).
GLenum glTarget(const TextureDesc& desc) {
    switch (desc.kind) {
        case TextureKind::Flat:
            return desc.numLayers > 1 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D;
        case TextureKind::Volume:
            return GL_TEXTURE_3D;
        case TextureKind::Cube:
            return desc.numLayers > 1 ? GL_TEXTURE_CUBE_MAP_ARRAY : GL_TEXTURE_CUBE_MAP;
    }
    return GL_TEXTURE_2D;
}

// The first error flag set, if any, clearing them all so that the next check sees only what came
// after. Bounded: a lost context may keep reporting.
GLenum firstGlError() {
    // The loop stops at the first GL_NO_ERROR, or after eight reads.
    GLenum first = GL_NO_ERROR;
    for (int i = 0; i < 8; ++i) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    return first;
}

// Maps each BlendFactor to its OpenGL factor, falling back to GL_ONE for a value outside the
// enumerators.
GLenum glBlendFactor(BlendFactor factor) {
    switch (factor) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::SrcColour:
            return GL_SRC_COLOR;
        case BlendFactor::InvSrcColour:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::InvSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
        case BlendFactor::DstColour:
            return GL_DST_COLOR;
        case BlendFactor::InvDstColour:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::InvDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

// Pictures are read up to these sizes before there is a renderer (Texture.h).
bool holdsLargestTextures() {
    // Reads one integer limit of the current context.
    const auto limit = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    };
    // Each limit must reach the engine's own largest size. Otherwise init() fails rather than
    // letting a picture that has already been read be refused later.
    return limit(GL_MAX_TEXTURE_SIZE) >= kLargestTextureSide &&
           limit(GL_MAX_CUBE_MAP_TEXTURE_SIZE) >= kLargestCubeSide &&
           limit(GL_MAX_3D_TEXTURE_SIZE) >= kLargestVolumeSide &&
           limit(GL_MAX_ARRAY_TEXTURE_LAYERS) >= kMostTextureLayers;
}

// Every equation other than Max blends by adding.
GLenum glEquation(BlendEquation equation) { return equation == BlendEquation::Max ? GL_MAX : GL_FUNC_ADD; }

// Maps each Primitive to its OpenGL mode.
GLenum glPrimitive(Primitive primitive) {
    switch (primitive) {
        case Primitive::Triangles:
            return GL_TRIANGLES;
        case Primitive::TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case Primitive::Lines:
            return GL_LINES;
    }
    return GL_TRIANGLES;
}

// Must stay in the order of the Attrib values. createProgram binds AttribNames[i] to location i,
// and bindVertices feeds location i from layout.format(Attrib(i)).
const char* const AttribNames[kAttribCount] = {"a_position", "a_texcoord0", "a_color0"};

// A GLSL log, which holds a line for each error, on one line for the player's one line.
std::string logOnOneLine(std::string log) {
    // The log string was sized to OpenGL's reported length, which counts the terminating NUL.
    // Trimming at strlen drops the NUL and anything after it, so it does not end up in the joined
    // text.
    log.resize(std::strlen(log.c_str()));
    std::vector<std::string> lines;
    Util::split(log, "\n", lines);
    std::string joined;
    // Pieces are joined with "; ". A log of the lines "A" and "B" becomes "A; B".
    for (const std::string& line : lines) joined += (joined.empty() ? "" : "; ") + line;
    return joined;
}

// Returns the shader name, or 0 with `fault` set to the stage and log. A failed shader is deleted
// before returning, so nothing leaks on failure.
GLuint compileShader(GLenum stage, const std::string& source, std::string& fault) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return shader;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one byte, so log.data() is writable even when the driver reports no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    // Only vertex and fragment stages reach here, so any stage other than vertex is named
    // "fragment".
    fault = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + logOnOneLine(log);
    glDeleteShader(shader);
    return 0;
}

// Mirrors each front-end handle index in a vector slot holding the OpenGL name (0 once destroyed).
// Draws are replayed from FrameData in execute(), and redundant state and program changes are
// skipped through the cached fields at the end.
class GlBackend final : public BackendImpl {
public:
    // Deletes every OpenGL object still held. Slots already destroyed hold name 0, which OpenGL's
    // delete calls silently ignore, as they do for samplers never made.
    ~GlBackend() override {
        for (Program& program : m_programs) {
            glDeleteProgram(program.id);
        }
        for (FrameBuffer& frameBuffer : m_frameBuffers) {
            glDeleteFramebuffers(1, &frameBuffer.id);
        }
        for (Texture& texture : m_textures) {
            glDeleteTextures(1, &texture.id);
        }
        for (GLuint buffer : m_dynamicBuffers) {
            glDeleteBuffers(1, &buffer);
        }
        for (GLuint sampler : m_samplers) {
            glDeleteSamplers(1, &sampler);
        }
        glDeleteBuffers(1, &m_transientVertices);
        glDeleteBuffers(1, &m_transientIndices);
        glDeleteVertexArrays(1, &m_vertexArray);
    }

    // Fails, touching nothing, without a current context, below OpenGL 3.3, or when the context's
    // texture limits are too small.
    bool init(const Init& init) override {
        if (glfwGetCurrentContext() == nullptr || epoxy_gl_version() < 33 || !holdsLargestTextures()) {
            return false;
        }
        // Set before reset() so that reset() can apply the swap interval to this window.
        m_window = init.window;
        reset(init.width, init.height, init.vsync);
        // One vertex array object serves every draw. Its attribute pointers are rewritten per draw
        // in bindVertices.
        glGenVertexArrays(1, &m_vertexArray);
        glBindVertexArray(m_vertexArray);
        glGenBuffers(1, &m_transientVertices);
        glGenBuffers(1, &m_transientIndices);
        // Alignment 1 lets tightly packed rows of any width move without padding. For example, an
        // RGB8 row 3 texels wide (9 bytes) would otherwise be read as padded to 12.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // This back end never turns either of these on again, so draws run without depth testing
        // or culling.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        // Cube maps filter across face edges.
        glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
        m_s3tc = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
        // BPTC is core from OpenGL 4.2; below that it needs the extension.
        m_bptc = epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_texture_compression_bptc");
        return true;
    }

    // Only records the back-buffer size used by views without a frame buffer. The swap interval is
    // set only when a window was given.
    void reset(uint16_t width, uint16_t height, bool vsync) override {
        m_width = width;
        m_height = height;
        if (m_window != nullptr) {
            glfwSwapInterval(vsync ? 1 : 0);
        }
    }

    // On failure returns false with `fault` set and no program stored; the slot for idx is
    // untouched.
    bool createProgram(uint16_t idx, const std::string& vertexSource, const std::string& fragmentSource,
                       std::string& fault) override {
        GLuint vs = compileShader(GL_VERTEX_SHADER, vertexSource, fault);
        // The fragment stage is compiled only if the vertex stage succeeded, so `fault` names the
        // first stage that failed.
        GLuint fs = vs == 0 ? 0 : compileShader(GL_FRAGMENT_SHADER, fragmentSource, fault);
        if (fs == 0) {
            // Covers both failures. Deleting name 0, when the vertex stage itself failed, is
            // ignored by OpenGL.
            glDeleteShader(vs);
            return false;
        }
        GLuint id = glCreateProgram();
        glAttachShader(id, vs);
        glAttachShader(id, fs);
        // Locations are bound before linking; a binding takes effect only at link time.
        for (GLuint i = 0; i < kAttribCount; ++i) {
            glBindAttribLocation(id, i, AttribNames[i]);
        }
        glLinkProgram(id);
        // Shaders are detached in effect once linked: the program keeps its compiled code, and the
        // shader objects are freed with the program.
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = GL_FALSE;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            GLint length = 0;
            glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
            std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
            glGetProgramInfoLog(id, length, nullptr, log.data());
            fault = "link: " + logOnOneLine(log);
            glDeleteProgram(id);
            return false;
        }
        // The program is stored only after a successful link.
        Program& program = slotFor(m_programs, idx);
        program.id = id;
        program.modelViewProj = glGetUniformLocation(id, "u_modelViewProj");
        // One cache entry per uniform known so far. location() grows the vector for uniforms
        // created later.
        program.locations.assign(m_uniformNames.size(), kUnknownLocation);
        return true;
    }

    // Resets the slot to name 0 and an empty location cache, so a later program reusing idx starts
    // fresh.
    void destroyProgram(uint16_t idx) override {
        glDeleteProgram(m_programs[idx].id);
        m_programs[idx] = Program();
    }

    // A reused uniform index may now carry a different name. Forgetting every program's cached
    // location for it stops draws from using the old name's location.
    void createUniform(uint16_t idx, const std::string& name, UniformType) override {
        slotFor(m_uniformNames, idx) = name;
        forgetLocations(idx);
    }

    void destroyUniform(uint16_t idx) override {
        m_uniformNames[idx].clear();
        forgetLocations(idx);
    }

    // Answers only for the S3TC and BPTC formats from the context's capabilities. Every other
    // format, compressed or not, is accepted.
    bool supportsBlockFormat(TextureFormat format) const override {
        switch (format) {
            case TextureFormat::BC1:
            case TextureFormat::BC2:
            case TextureFormat::BC3:
                return m_s3tc;
            case TextureFormat::BC7:
                return m_bptc;
            default:
                // Uncompressed formats also fall here.
                return true;  // RGTC (BC4, BC5) is core in OpenGL 3.0
        }
    }

    // Allocates every level, then uploads each image where it goes: the layout keeps a layer's
    // levels together, OpenGL a level's layers.
    bool createTexture(uint16_t idx, const TextureDesc& desc, const void* data) override {
        // OpenGL takes image sizes as signed 32-bit counts.
        if (storageSize(desc) > uint64_t(std::numeric_limits<GLsizei>::max())) {
            // Refused before any OpenGL object is made.
            return false;
        }
        // Drains stale error flags, so the check after the uploads sees only errors from this
        // texture.
        firstGlError();
        Texture texture;
        texture.desc = desc;
        texture.target = glTarget(desc);
        glGenTextures(1, &texture.id);
        glBindTexture(texture.target, texture.id);
        // Caps sampling at the levels actually allocated; a texture with fewer levels than a full
        // chain is still complete.
        glTexParameteri(texture.target, GL_TEXTURE_MAX_LEVEL, desc.numMips - 1);
        // Storage for every level exists before any upload. A null `data` leaves the contents
        // undefined.
        for (uint8_t level = 0; level < desc.numMips; ++level) {
            allocateLevel(texture, level);
        }
        const uint8_t* image = static_cast<const uint8_t*>(data);
        // A plain cube map is one layer of six slices. A cube map array of two layers is twelve.
        uint32_t slices = uint32_t(desc.numLayers) * faceCount(desc);
        // Slice outer, level inner: the order the layout stores them in. `image` advances by level
        // 0's size, then level 1's, and so on, before the next slice starts.
        for (uint32_t slice = 0; image != nullptr && slice < slices; ++slice) {
            for (uint8_t level = 0; level < desc.numMips; ++level) {
                uploadImage(texture, slice, level, image);
                image += levelImageSize(desc, level);
            }
        }
        // One check covers the allocation and every upload.
        const GLenum error = firstGlError();
        // The driver refused memory, not the picture: the game stops as for any allocation refused.
        if (error == GL_OUT_OF_MEMORY) Util::stopOutOfMemory();
        // Any other error, such as a format the driver rejected, frees the new name. The slot for
        // idx is left as it was.
        if (error != GL_NO_ERROR) {
            glDeleteTextures(1, &texture.id);
            return false;
        }
        slotFor(m_textures, idx) = texture;
        return true;
    }

    // Writes level 0 of a volume with one 3D call, and anything else through GL_TEXTURE_2D. The
    // box arrives already checked against the texture.
    void updateTexture(uint16_t idx, const TexelBox& box, const void* data, uint32_t pitch) override {
        const Texture& texture = m_textures[idx];
        // Source bytes in one row of the box. For example, 10 texels at 32 bits per pixel give 40
        // bytes.
        uint32_t rowBytes = uint32_t(box.width) * bitsPerPixel(texture.desc.format) / 8;
        const uint8_t* source = static_cast<const uint8_t*>(data);
        // Rows spaced by any other pitch are first packed into m_packed. With pitch 64 and
        // rowBytes 40, row r is copied from byte r*64 to byte r*40, for height*depth rows.
        if (pitch != rowBytes) {
            m_packed.resize(size_t(rowBytes) * box.height * box.depth);
            for (uint32_t row = 0; row < uint32_t(box.height) * box.depth; ++row) {
                std::memcpy(m_packed.data() + size_t(row) * rowBytes, source + size_t(row) * pitch, rowBytes);
            }
            source = m_packed.data();
        }
        // Uploads pass the transfer format only. The sized format fixed at creation stays.
        GlFormat format = glFormat(texture.desc.format);
        glBindTexture(texture.target, texture.id);
        if (texture.target == GL_TEXTURE_3D) {
            glTexSubImage3D(GL_TEXTURE_3D, 0, box.x, box.y, box.z, box.width, box.height, box.depth, format.format,
                            GL_UNSIGNED_BYTE, source);
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, box.x, box.y, box.width, box.height, format.format, GL_UNSIGNED_BYTE,
                            source);
        }
    }

    // OpenGL hands out a level with all its layers and faces; each goes to its place in dest.
    void readTexture(uint16_t idx, void* dest) override {
        // Fills dest in createTexture's layout: each slice holds its levels back to back, level 0
        // first.
        const Texture& texture = m_textures[idx];
        const TextureDesc& desc = texture.desc;
        uint32_t slices = uint32_t(desc.numLayers) * faceCount(desc);
        // Bytes of one slice with all its levels. Slice s begins at s*sliceStride in dest.
        size_t sliceStride = size_t(faceSize(desc));
        size_t levelOffset = 0;
        glBindTexture(texture.target, texture.id);
        for (uint8_t level = 0; level < desc.numMips; ++level) {
            size_t image = size_t(levelImageSize(desc, level));
            m_packed.resize(image * slices);
            // A plain cube map can only be read face by face, so the faces are placed one after
            // another in m_packed. Other targets return the whole level, all layers and faces, in
            // one read.
            if (texture.target == GL_TEXTURE_CUBE_MAP) {
                for (uint32_t face = 0; face < 6; ++face) {
                    readImage(texture, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, m_packed.data() + face * image);
                }
            } else {
                readImage(texture, texture.target, level, m_packed.data());
            }
            // Scatters slice s of this level to its own slice in dest, at the offset this level
            // has within a slice.
            for (uint32_t slice = 0; slice < slices; ++slice) {
                std::memcpy(static_cast<uint8_t*>(dest) + slice * sliceStride + levelOffset,
                            m_packed.data() + slice * image, image);
            }
            levelOffset += image;
        }
    }

    // Resets the slot to name 0, which runPass and runDraw treat as gone.
    void destroyTexture(uint16_t idx) override {
        glDeleteTextures(1, &m_textures[idx].id);
        m_textures[idx] = Texture();
    }

    // Attaches level 0 of the texture in slot textureIdx as colour attachment 0. That slot must
    // already hold a created flat texture.
    void createFrameBuffer(uint16_t idx, uint16_t textureIdx) override {
        FrameBuffer& frameBuffer = slotFor(m_frameBuffers, idx);
        frameBuffer.texture = textureIdx;
        glGenFramebuffers(1, &frameBuffer.id);
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer.id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_textures[textureIdx].id, 0);
        // Restores the default frame buffer, so creating a frame buffer never changes where later
        // calls draw.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void destroyFrameBuffer(uint16_t idx) override {
        glDeleteFramebuffers(1, &m_frameBuffers[idx].id);
        m_frameBuffers[idx] = FrameBuffer();
    }

    // Reserves `bytes` of storage with undefined contents. Updates later write into it with
    // glBufferSubData and never resize it.
    void createDynamicVertexBuffer(uint16_t idx, uint32_t bytes) override {
        GLuint& buffer = slotFor(m_dynamicBuffers, idx);
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    }

    // Writes `bytes` at byte `offset`; the front end has already checked the range against the
    // capacity.
    void updateDynamicVertexBuffer(uint16_t idx, uint32_t offset, const void* data, uint32_t bytes) override {
        glBindBuffer(GL_ARRAY_BUFFER, m_dynamicBuffers[idx]);
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
    }

    // Resets the slot to name 0.
    void destroyDynamicVertexBuffer(uint16_t idx) override {
        glDeleteBuffers(1, &m_dynamicBuffers[idx]);
        m_dynamicBuffers[idx] = 0;
    }

    // Uploads the frame's transient buffers, runs each pass in the order given, then presents.
    void execute(const FrameData& frame) override {
        if (m_timing) {
            glFinish();  // what the frame before left to do is not this frame's first view's
        }
        auto started = Clock::now();
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_transientVertices);
        // The whole store is replaced at this frame's size, so transient offsets from the front
        // end index straight into it.
        glBufferData(GL_ARRAY_BUFFER, frame.transientVertexBytes, frame.transientVertices.data(), GL_STREAM_DRAW);
        // The element-array binding belongs to the vertex array object bound just above, so it
        // stays in effect for every indexed draw of the frame.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_transientIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(frame.transientIndexCount) * 2, frame.transientIndices.data(),
                     GL_STREAM_DRAW);
        // Forget cached state. Blend and mask settings are applied in full by the frame's first
        // draw, and the first draw always calls glUseProgram.
        m_stateKnown = false;
        m_currentProgram = UINT16_MAX;
        m_viewTimes.clear();
        for (const ViewPass& pass : frame.passes) {
            runPass(frame, pass);
            if (m_timing) {
                glFinish();
                const auto finished = Clock::now();
                // Each view's time runs from the previous view's finish, so the first one includes
                // the uploads above.
                m_viewTimes.push_back({pass.id, std::chrono::duration<double, std::milli>(finished - started).count()});
                started = finished;
            }
        }
        // Back to the default frame buffer, so the swap presents the window's back buffer.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (m_window != nullptr) {
            glfwSwapBuffers(m_window);
        }
    }

    void setViewTiming(bool on) override { m_timing = on; }
    const std::vector<ViewTime>& viewTimes() const override { return m_viewTimes; }

private:
    using Clock = std::chrono::steady_clock;

    // One linked program and its lazily filled uniform locations.
    struct Program {
        GLuint id = 0;
        // -1 when the program does not use u_modelViewProj; runDraw then skips the matrix upload.
        GLint modelViewProj = -1;
        std::vector<GLint> locations;  // by uniform index, kUnknownLocation until asked
    };

    // The description is kept because size, format, level count and default sampler flags are
    // needed by later reads, updates, frame-buffer sizing and sampler choice.
    struct Texture {
        GLuint id = 0;
        GLenum target = GL_TEXTURE_2D;
        TextureDesc desc;
    };

    struct FrameBuffer {
        GLuint id = 0;
        // Index into m_textures. runPass reads the target's size from it.
        uint16_t texture = 0;
    };

    // Bytes of one image (one slice) of the given level.
    static uint64_t levelImageSize(const TextureDesc& desc, uint8_t level) {
        return imageSize(desc.format, mipSize(desc.width, level), mipSize(desc.height, level),
                         mipSize(desc.depth, level));
    }

    // Layered targets hold a level as one 3D image whose slices are the layers (times six faces
    // for cube map arrays); a plain cube map has one 2D image per face.
    static void allocateLevel(const Texture& texture, uint8_t level) {
        // Allocates one level with no contents.
        const TextureDesc& desc = texture.desc;
        GlFormat format = glFormat(desc.format);
        GLsizei width = mipSize(desc.width, level);
        GLsizei height = mipSize(desc.height, level);
        GLsizei image = GLsizei(levelImageSize(desc, level));
        if (texture.target == GL_TEXTURE_2D || texture.target == GL_TEXTURE_CUBE_MAP) {
            GLenum first = texture.target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP_POSITIVE_X;
            // GL_TEXTURE_2D has one face, giving one call. A cube map gets one call per face, from
            // +X onwards.
            for (GLenum target = first; target < first + faceCount(desc); ++target) {
                if (format.format == 0) {
                    glCompressedTexImage2D(target, level, format.internal, width, height, 0, image, nullptr);
                } else {
                    glTexImage2D(target, level, GLint(format.internal), width, height, 0, format.format,
                                 GL_UNSIGNED_BYTE, nullptr);
                }
            }
            return;
        }
        // A volume's depth shrinks with the level. An array's depth is its slice count, which
        // never shrinks.
        GLsizei depth =
            texture.target == GL_TEXTURE_3D ? mipSize(desc.depth, level) : GLsizei(desc.numLayers) * faceCount(desc);
        if (format.format == 0) {
            // The compressed size covers all slices. Only arrays reach this branch, since
            // block-compressed volumes are refused at creation.
            glCompressedTexImage3D(texture.target, level, format.internal, width, height, depth, 0, image * depth,
                                   nullptr);
        } else {
            glTexImage3D(texture.target, level, GLint(format.internal), width, height, depth, 0, format.format,
                         GL_UNSIGNED_BYTE, nullptr);
        }
    }

    // One image of the layout: slice is layer x faces + face.
    static void uploadImage(const Texture& texture, uint32_t slice, uint8_t level, const uint8_t* data) {
        const TextureDesc& desc = texture.desc;
        GlFormat format = glFormat(desc.format);
        GLsizei width = mipSize(desc.width, level);
        GLsizei height = mipSize(desc.height, level);
        GLsizei image = GLsizei(levelImageSize(desc, level));
        if (texture.target == GL_TEXTURE_2D || texture.target == GL_TEXTURE_CUBE_MAP) {
            GLenum target = texture.target == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP_POSITIVE_X + slice;
            if (format.format == 0) {
                glCompressedTexSubImage2D(target, level, 0, 0, width, height, format.internal, image, data);
            } else {
                glTexSubImage2D(target, level, 0, 0, width, height, format.format, GL_UNSIGNED_BYTE, data);
            }
            return;
        }
        // A volume level is uploaded whole at z 0. An array slice goes to z = slice with depth 1.
        bool volume = texture.target == GL_TEXTURE_3D;
        GLint z = volume ? 0 : GLint(slice);
        GLsizei depth = volume ? mipSize(desc.depth, level) : 1;
        if (format.format == 0) {
            glCompressedTexSubImage3D(texture.target, level, 0, 0, z, width, height, depth, format.internal, image,
                                      data);
        } else {
            glTexSubImage3D(texture.target, level, 0, 0, z, width, height, depth, format.format, GL_UNSIGNED_BYTE,
                            data);
        }
    }

    // Reads one level of `target` into dest: compressed blocks as stored, otherwise as the
    // texture's transfer format.
    static void readImage(const Texture& texture, GLenum target, uint8_t level, uint8_t* dest) {
        GlFormat format = glFormat(texture.desc.format);
        if (format.format == 0) {
            glGetCompressedTexImage(target, level, dest);
        } else {
            glGetTexImage(target, level, format.format, GL_UNSIGNED_BYTE, dest);
        }
    }

    // Marks uniformIdx unknown in every program whose cache already reaches that index; shorter
    // caches will fill it in later as unknown anyway.
    void forgetLocations(uint16_t uniformIdx) {
        for (Program& program : m_programs) {
            if (uniformIdx < program.locations.size()) {
                program.locations[uniformIdx] = kUnknownLocation;
            }
        }
    }

    // Grows the cache on demand, then asks OpenGL once per program and uniform. Both hits and -1
    // misses are kept until forgetLocations.
    GLint location(uint16_t programIdx, uint16_t uniformIdx) {
        Program& program = m_programs[programIdx];
        if (program.locations.size() <= uniformIdx) {
            program.locations.resize(uniformIdx + 1u, kUnknownLocation);
        }
        GLint& location = program.locations[uniformIdx];
        if (location == kUnknownLocation) {
            location = glGetUniformLocation(program.id, m_uniformNames[uniformIdx].c_str());
        }
        return location;
    }

    // Sampler objects are made on first use and kept until destruction, one per distinct key.
    GLuint sampler(SamplerFlags flags, bool mipped) {
        // Only the five filter and wrap bits form the key. Bit 0x20 marks a texture with mip
        // levels, so keys run from 0 to 63, the size of m_samplers.
        flags &= 0x1f;
        GLuint& sampler = m_samplers[flags | (mipped ? 0x20 : 0)];
        if (sampler == 0) {
            glGenSamplers(1, &sampler);
            // Mip-level filtering is used only when the texture has levels beyond 0; a
            // single-level texture gets plain nearest or linear minification.
            GLint minPoint = mipped ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST;
            GLint minLinear = mipped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, (flags & Sampler::MinPoint) ? minPoint : minLinear);
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, (flags & Sampler::MagPoint) ? GL_NEAREST : GL_LINEAR);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, (flags & Sampler::UClamp) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, (flags & Sampler::VClamp) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, (flags & Sampler::WClamp) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
        }
        return sampler;
    }

    // Rectangles are given from the top-left; GL counts from the bottom-left.
    static void toGl(const Rect& rect, uint16_t targetHeight, GLint out[4]) {
        out[0] = rect.x;
        // Flips the vertical axis. For a 480-pixel target, y 10 with height 100 becomes GL y 480 -
        // 10 - 100 = 370.
        out[1] = GLint(targetHeight) - rect.y - rect.height;
        out[2] = rect.width;
        out[3] = rect.height;
    }

    // Binds the pass's target, sets viewport and clear, then replays the draws
    // frame.draws[firstDraw .. firstDraw + numDraws).
    void runPass(const FrameData& frame, const ViewPass& pass) {
        const ViewState& view = pass.state;
        uint16_t targetWidth = m_width;
        uint16_t targetHeight = m_height;
        GLuint target = 0;
        // An invalid handle, an index past the slots, or a destroyed frame buffer (name 0) all
        // fall back to the window, using the back-buffer size from reset().
        if (view.frameBuffer.valid() && view.frameBuffer.idx < m_frameBuffers.size() &&
            m_frameBuffers[view.frameBuffer.idx].id != 0) {
            const FrameBuffer& frameBuffer = m_frameBuffers[view.frameBuffer.idx];
            target = frameBuffer.id;
            targetWidth = m_textures[frameBuffer.texture].desc.width;
            targetHeight = m_textures[frameBuffer.texture].desc.height;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        // Kept for runDraw, whose scissor rectangles flip against this pass's target height.
        m_targetHeight = targetHeight;
        // An empty view rectangle means the whole target.
        Rect rect = view.rect.empty() ? Rect{0, 0, targetWidth, targetHeight} : view.rect;
        GLint viewport[4];
        toGl(rect, targetHeight, viewport);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        if (view.clearFlags != Clear::None) {
            clear(view, viewport);
        }
        // The same matrix serves every draw of the pass.
        m_modelViewProj = view.proj * view.view;
        // A new version makes each program re-upload the matrix on its first draw in this pass,
        // even if it was already current.
        m_mvpVersion++;
        for (uint32_t i = 0; i < pass.numDraws; ++i) {
            runDraw(frame, frame.draws[pass.firstDraw + i]);
        }
    }

    // glClear ignores the viewport, so the scissor confines the clear to the view's rectangle.
    void clear(const ViewState& view, const GLint viewport[4]) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport[0], viewport[1], viewport[2], viewport[3]);
        // A previous draw may have masked colour writes, which would also block the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        GLbitfield bits = 0;
        if (view.clearFlags & Clear::Colour) {
            uint32_t rgba = view.clearRgba;
            // Channels are packed red in the top byte. The default 0x000000ff gives red 0, green
            // 0, blue 0, alpha 1.
            glClearColor(float((rgba >> 24) & 0xff) / 255.0f, float((rgba >> 16) & 0xff) / 255.0f,
                         float((rgba >> 8) & 0xff) / 255.0f, float(rgba & 0xff) / 255.0f);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        if (view.clearFlags & Clear::Depth) {
            glClearDepth(view.clearDepth);
            bits |= GL_DEPTH_BUFFER_BIT;
        }
        if (view.clearFlags & Clear::Stencil) {
            glClearStencil(view.clearStencil);
            bits |= GL_STENCIL_BUFFER_BIT;
        }
        glClear(bits);
        // The colour mask was changed behind applyState's back, so the next draw must apply its
        // state in full.
        m_stateKnown = false;
    }

    // Sets colour mask and blending. It is skipped when the state equals the last one applied and
    // nothing has disturbed it since.
    void applyState(const DrawState& state) {
        if (m_stateKnown && state == m_state) {
            return;
        }
        GLboolean rgb = state.writeRgb ? GL_TRUE : GL_FALSE;
        glColorMask(rgb, rgb, rgb, state.writeAlpha ? GL_TRUE : GL_FALSE);
        if (state.blending) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(glBlendFactor(state.srcRgb), glBlendFactor(state.dstRgb), glBlendFactor(state.srcAlpha),
                                glBlendFactor(state.dstAlpha));
            glBlendEquationSeparate(glEquation(state.equationRgb), glEquation(state.equationAlpha));
        } else {
            glDisable(GL_BLEND);
        }
        m_state = state;
        m_stateKnown = true;
    }

    // Binds the draw's vertex store and points each attribute that the layout has at it.
    // Attributes the layout lacks are disabled.
    void bindVertices(const Draw& draw) {
        GLuint buffer =
            draw.vertexSource == VertexSource::Dynamic ? m_dynamicBuffers[draw.dynamicBuffer.idx] : m_transientVertices;
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        const VertexLayout& layout = draw.layout;
        // Folding the first vertex into the pointers makes vertex 0 of the draw its startVertex.
        // With stride 20 and startVertex 100, attributes start at byte 2000, so glDrawArrays
        // starts at 0 and indices count from startVertex.
        size_t base = size_t(draw.startVertex) * layout.stride();
        for (GLuint i = 0; i < kAttribCount; ++i) {
            const AttribFormat& format = layout.format(static_cast<Attrib>(i));
            if (format.num == 0) {
                glDisableVertexAttribArray(i);
                continue;
            }
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, format.num, format.type == AttribType::Float ? GL_FLOAT : GL_UNSIGNED_BYTE,
                                  format.normalised ? GL_TRUE : GL_FALSE, layout.stride(),
                                  reinterpret_cast<const void*>(base + format.offset));
        }
    }

    // Applies state, program, uniforms, textures and scissor, then binds vertices and issues one
    // draw call.
    void runDraw(const FrameData& frame, const Draw& draw) {
        // Empty draws are dropped before any OpenGL state changes.
        if (draw.numVertices == 0 || (draw.indexed && draw.numIndices == 0)) {
            return;
        }
        applyState(draw.state);
        const Program& program = m_programs[draw.program.idx];
        // glUseProgram and the matrix upload happen only on a program change or the first use of a
        // program in a new pass.
        if (m_currentProgram != draw.program.idx || m_programMvpVersion != m_mvpVersion) {
            glUseProgram(program.id);
            if (program.modelViewProj >= 0) {
                glUniformMatrix4fv(program.modelViewProj, 1, GL_FALSE, glm::value_ptr(m_modelViewProj));
            }
            m_currentProgram = draw.program.idx;
            m_programMvpVersion = m_mvpVersion;
        }
        // The values recorded at submit are sent on every draw, not cached, since another draw may
        // have set the same uniform differently.
        for (uint32_t i = 0; i < draw.numUniforms; ++i) {
            const UniformValue& value = frame.uniformValues[draw.firstUniform + i];
            GLint loc = location(draw.program.idx, value.uniform.idx);
            if (loc >= 0) {
                glUniform4fv(loc, value.count, frame.uniformFloats.data() + value.firstFloat);
            }
        }
        // Stages with an invalid, out-of-range or destroyed texture are skipped.
        for (GLuint stage = 0; stage < kMaxTextureStages; ++stage) {
            const TextureBinding& binding = draw.textures[stage];
            if (!binding.texture.valid() || binding.texture.idx >= m_textures.size() ||
                m_textures[binding.texture.idx].id == 0) {
                continue;
            }
            const Texture& texture = m_textures[binding.texture.idx];
            glActiveTexture(GL_TEXTURE0 + stage);
            glBindTexture(texture.target, texture.id);
            // Sampler::FromTexture takes the flags the texture was created with.
            SamplerFlags flags = binding.flags == Sampler::FromTexture ? texture.desc.flags : binding.flags;
            glBindSampler(stage, sampler(flags, texture.desc.numMips > 1));
            if (binding.sampler.valid()) {
                GLint loc = location(draw.program.idx, binding.sampler.idx);
                if (loc >= 0) {
                    // The sampler uniform names the texture unit, which is the stage number.
                    glUniform1i(loc, GLint(stage));
                }
            }
        }
        // Set on every draw, which also undoes the scissor that clear() leaves enabled.
        if (draw.scissor.empty()) {
            glDisable(GL_SCISSOR_TEST);
        } else {
            GLint box[4];
            // Flipped against the current pass's target.
            toGl(draw.scissor, m_targetHeight, box);
            glEnable(GL_SCISSOR_TEST);
            glScissor(box[0], box[1], box[2], box[3]);
        }
        bindVertices(draw);
        GLenum mode = glPrimitive(draw.state.primitive);
        // Index offsets are in bytes into the frame's transient index buffer: 2 bytes per uint16
        // index.
        if (draw.indexed) {
            glDrawElements(mode, GLsizei(draw.numIndices), GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(size_t(draw.startIndex) * 2));
        } else {
            // Starts at 0 because the vertex offset is already in the attribute pointers.
            glDrawArrays(mode, 0, GLsizei(draw.numVertices));
        }
    }

    // Swapped in execute() when not null.
    GLFWwindow* m_window = nullptr;
    // Back-buffer size from reset(); the target size of views drawing to the window.
    uint16_t m_width = 0;
    uint16_t m_height = 0;
    uint16_t m_targetHeight = 0;
    // The single vertex array object, bound at init and again at each execute.
    GLuint m_vertexArray = 0;
    // Rewritten in full each frame by execute().
    GLuint m_transientVertices = 0;
    GLuint m_transientIndices = 0;
    std::vector<Program> m_programs;
    std::vector<std::string> m_uniformNames;
    std::vector<Texture> m_textures;
    std::vector<FrameBuffer> m_frameBuffers;
    std::vector<GLuint> m_dynamicBuffers;
    std::array<GLuint, 64> m_samplers{};  // by sampler flags, and whether the texture has mip levels
    bool m_s3tc = false;
    bool m_bptc = false;
    // Scratch space shared by updateTexture's repacking and readTexture's staging. It grows to the
    // largest need and is never shrunk.
    std::vector<uint8_t> m_packed;

    bool m_timing = false;
    std::vector<ViewTime> m_viewTimes;

    // The last state applied. It is valid only while m_stateKnown is true.
    DrawState m_state;
    bool m_stateKnown = false;
    // Slot index of the program in use; UINT16_MAX forces the next draw to bind one.
    uint16_t m_currentProgram = UINT16_MAX;
    glm::mat4 m_modelViewProj{1.0f};
    // Bumped once per pass. m_programMvpVersion records the pass whose matrix the current program
    // holds.
    uint32_t m_mvpVersion = 0;
    uint32_t m_programMvpVersion = 0;
};

}  // namespace

// The returned back end touches OpenGL only from init() on.
std::unique_ptr<BackendImpl> makeGlBackend() { return std::make_unique<GlBackend>(); }

}  // namespace gfx
