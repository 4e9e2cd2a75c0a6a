/*
 * Loads the shape data and then the font data, checks every shape, animation and glyph for values
 * that would make drawing read outside the data or draw at no sane size, and keeps per shape its
 * boxes and wall probes. init clears all state, loads the schema into both infos and runs
 * loadShapes before loadFont, because the font's sets are written over the sets the shape data
 * created. Each failure goes through refuse, which keeps one line naming the file and the field.
 * After a load the lookups only read the maps and glyph arrays; set 0 serves the boxes, probes,
 * glyphs and animations.
 */
#include "engine/vector/GameVectors.h"

#include <flatbuffers/idl.h>

#include <algorithm>
#include <cmath>

#include "data/VectorGraphics_generated.h"

namespace {

const char* const SchemaName = "VectorGraphics.fbs";
// Adding 128 maps every char to a slot from 0 to 255, so 'A' (65) is kept in slot 193 and no
// bounds check is needed on lookup.
constexpr int kGlyphCodeOffset = 128;  // chars widen with their sign to -128 ... 127
// With the last code, the printable range 32 to 126 that loadFont accepts for glyphs.
constexpr int kFirstGlyphCode = ' ';
constexpr int kLastGlyphCode = '~';

// Returned by reference for unknown shapes or sides, so it must outlive every caller; a static
// empty list does.
const std::vector<float> NoProbes;

// Every coordinate of a shape, its boxes and probes lies within this of the shape's origin. The
// shipped shapes lie within 40; the boxes get a wall probe every 8 units along each side, which
// stays a few hundred points here, where a shape spanning billions would take gigabytes (and
// floats that far out no longer step by 8).
constexpr float kMostCoordinate = 1024.0f;
constexpr float kMostScale = 16.0f;
constexpr float kMostThickness = 16.0f;
// 600000 ms is ten minutes per animation frame.
constexpr int kMostFrameMs = 600000;
constexpr float kMostFrameAngle = 360.0f;
// The collision grid's cells are 1 << shift units wide.
constexpr uint32_t kMostGridShift = 16;

// A centred box gives its centre in x, y, so a box at x 0 of width 10 becomes x -5, width 10.
FloatBox boxFrom(const Vector::BoxDef& box) {
    return box.centred() ? FloatBox{box.x() - box.w() / 2.0f, box.y() - box.h() / 2.0f, box.w(), box.h()}
                         : FloatBox{box.x(), box.y(), box.w(), box.h()};
}

// Infinity and NaN fail on isfinite; the rest must lie within 1024 of the origin on each axis.
bool isCoordinate(float value) { return std::isfinite(value) && std::fabs(value) <= kMostCoordinate; }

// Gives "must be -1024 to 1024".
std::string coordinateRange() {
    const std::string most = std::to_string(int(kMostCoordinate));
    return "must be -" + most + " to " + most;
}

// The first point of a list outside the coordinates' range, as "[<index>]: <why>".
std::string pointsFault(const flatbuffers::Vector<float>& points) {
    // Only the first bad point is reported; the rest of the list is not checked.
    for (flatbuffers::uoffset_t i = 0; i < points.size(); ++i) {
        if (!isCoordinate(points.Get(i))) return "[" + std::to_string(i) + "]: " + coordinateRange();
    }
    return "";
}

// Returns a suffix such as ".x: must be ..." that the caller appends to the box's field name.
std::string boxFault(const Vector::BoxDef& box) {
    for (const auto& [field, value] : {std::pair{".x", box.x()}, std::pair{".y", box.y()}}) {
        if (!isCoordinate(value)) return field + std::string(": ") + coordinateRange();
    }
    for (const auto& [field, value] : {std::pair{".w", box.w()}, std::pair{".h", box.h()}}) {
        // Width and height may reach 2048, so a box can span the whole range from -1024 to 1024;
        // written negated so that NaN, for which every comparison is false, fails too.
        if (!(std::isfinite(value) && value >= 0.0f && value <= 2.0f * kMostCoordinate)) {
            return field + std::string(": must be 0 to ") + std::to_string(int(2.0f * kMostCoordinate));
        }
    }
    return "";
}

// A fault that would make drawing or the boxes read outside the data, or draw a shape of no
// sane size, as "<field within the shape>: <why>"; "" for none.
std::string shapeFault(const Vector::ShapeDef* def) {
    // The negated test also refuses a NaN scale, which would pass a plain range check written the
    // other way.
    if (!(std::isfinite(def->scale()) && def->scale() > 0.0f && def->scale() <= kMostScale)) {
        return "scale: must be above 0, up to " + std::to_string(int(kMostScale));
    }
    const Vector::VectorGraphic* graphic = def->graphic();
    // makeShape and the drawing read the graphic without a null check, so a shape without one is
    // refused here.
    if (graphic == nullptr) return "graphic: missing";
    const std::pair<const char*, const flatbuffers::Vector<flatbuffers::Offset<Vector::Polyline>>*> lists[] = {
        {"graphic.outline", graphic->outline()}, {"graphic.fill", graphic->fill()}};
    for (const auto& [listField, polylines] : lists) {
        // Either polyline list may be absent.
        if (polylines == nullptr) continue;
        for (flatbuffers::uoffset_t i = 0; i < polylines->size(); ++i) {
            const Vector::Polyline* polyline = polylines->Get(i);
            const std::string field = std::string(listField) + "[" + std::to_string(i) + "]";
            const flatbuffers::Vector<float>* points = polyline->points();
            // A polyline needs at least one whole point: two floats or more, and an even count.
            if (points == nullptr || points->size() < 2 || points->size() % 2 != 0) {
                return field + ".points: not whole x, y points";
            }
            const std::string fault = pointsFault(*points);
            if (!fault.empty()) return field + ".points" + fault;
            const float thickness = polyline->thickness();
            if (!(std::isfinite(thickness) && thickness >= 0.0f && thickness <= kMostThickness)) {
                return field + ".thickness: must be 0 to " + std::to_string(int(kMostThickness));
            }
        }
    }
    // Both boxes are optional; makeShape falls back to the bounding box for a missing one.
    for (const auto& [field, box] : {std::pair{"graphic.collision_box", graphic->collision_box()},
                                     std::pair{"graphic.hit_box", graphic->hit_box()}}) {
        if (box == nullptr) continue;
        const std::string fault = boxFault(*box);
        if (!fault.empty()) return field + fault;
    }
    // Probes are optional per side; a side may hold no points at all, and a missing side is
    // generated in makeShape.
    if (const Vector::EdgeProbes* probes = graphic->probes()) {
        const std::pair<const char*, const flatbuffers::Vector<float>*> sides[] = {
            {"up", probes->up()}, {"down", probes->down()}, {"left", probes->left()}, {"right", probes->right()}};
        for (const auto& [side, points] : sides) {
            if (points == nullptr) continue;
            if (points->size() % 2 != 0) return std::string("graphic.probes.") + side + ": not whole x, y points";
            const std::string fault = pointsFault(*points);
            if (!fault.empty()) return std::string("graphic.probes.") + side + fault;
        }
    }
    if (def->polygons() != nullptr) {
        // With no outline list the count is 0, so any index a polygon gives is refused.
        const flatbuffers::uoffset_t outlines = graphic->outline() ? graphic->outline()->size() : 0;
        for (flatbuffers::uoffset_t i = 0; i < def->polygons()->size(); ++i) {
            const Vector::PolygonDef* polygon = def->polygons()->Get(i);
            const std::string field = "polygons[" + std::to_string(i) + "].polylines";
            if (polygon->polylines() == nullptr || polygon->polylines()->size() == 0) return field + ": missing";
            for (int index : *polygon->polylines()) {
                // Indices count into graphic.outline only, not the fill list: with 3 outlines, 0
                // to 2 pass and 3 is refused.
                if (index < 0 || flatbuffers::uoffset_t(index) >= outlines) {
                    return field + ": " + std::to_string(index) + " names no outline polyline (the shape has " +
                           std::to_string(outlines) + ")";
                }
            }
        }
    }
    return "";
}

// Where a shape stands in its data: "sets[0].shapes[4] (shape 25)".
std::string shapeField(size_t set, flatbuffers::uoffset_t index, uint32_t id) {
    return "sets[" + std::to_string(set) + "].shapes[" + std::to_string(index) + "] (shape " + std::to_string(id) + ")";
}

}  // namespace

// A function-local static, constructed on the first call.
GameVectors& GameVectors::instance() {
    static GameVectors library;
    return library;
}

bool GameVectors::init(const std::string& folder, const std::string& shapeData, const std::string& fontData,
                       const std::vector<uint32_t>& turningShapes) {
    // Everything is reset first so that a second init keeps nothing of an earlier one, whether it
    // succeeded or not.
    m_gridShift = 0;
    m_animations.clear();
    m_sets.clear();
    m_turningShapes = turningShapes;
    m_glyphs = {};
    m_hasGlyph = {};
    m_fontMetrics = FontMetrics();
    m_loadError.clear();
    const std::string schema = folder + "/" + SchemaName;
    // Both infos load the same schema, since the shape and font data share one root type.
    for (Game::Info* info : {&m_shapeInfo, &m_fontInfo}) {
        if (!info->loadSchema(schema, {folder})) return refuse(schema + ": " + info->parseError());
    }
    // Short-circuits: the font is not loaded when the shapes fail, and it needs the sets the
    // shapes created.
    return loadShapes(shapeData) && loadFont(fontData);
}

bool GameVectors::refuse(const std::string& error) {
    m_loadError = error;
    return false;
}

bool GameVectors::loadShapes(const std::string& name) {
    // The resolved name is used only in the messages.
    const std::string file = Game::resolveDataName(name);
    if (m_shapeInfo.loadData(name) == nullptr) return refuse(m_shapeInfo.parseError());
    const Vector::VectorGraphicsRoot* root = Vector::GetVectorGraphicsRoot(m_shapeInfo.data());
    // 0 is allowed and means the shift is derived from the shapes below.
    if (root->grid_shift() > kMostGridShift) {
        return refuse(file + ": field grid_shift: must be 0 (from the shapes) to " + std::to_string(kMostGridShift));
    }
    float largestExtent = 0.0f;
    if (root->sets() != nullptr) {
        for (const Vector::ShapeSet* set : *root->sets()) {
            // A set is added even when it has no shapes, so set indices keep matching the data's.
            m_sets.emplace_back();
            if (set->shapes() == nullptr) {
                continue;
            }
            for (flatbuffers::uoffset_t i = 0; i < set->shapes()->size(); ++i) {
                const Vector::ShapeDef* def = set->shapes()->Get(i);
                const std::string fault = shapeFault(def);
                if (!fault.empty()) {
                    return refuse(file + ": field " + shapeField(m_sets.size() - 1, i, def->id()) + "." + fault);
                }
                // A later shape with the same id in a set replaces the earlier one; the extent
                // uses the bounding box, which for turning shapes is already the enlarged square.
                const Shape& shape = m_sets.back()[def->id()] = makeShape(def);
                largestExtent = std::max({largestExtent, shape.bbox.w, shape.bbox.h});
            }
        }
    }
    // Derived by gridShiftFor from the largest width or height of any shape in any set.
    m_gridShift = root->grid_shift() != 0 ? int(root->grid_shift()) : gridShiftFor(largestExtent);
    if (root->animations() != nullptr) {
        for (const Vector::AnimationDef* animation : *root->animations()) {
            // For duplicate ids the last animation in the list is kept.
            m_animations[animation->id()] = animation;
        }
        for (flatbuffers::uoffset_t i = 0; i < root->animations()->size(); ++i) {
            // Checked here, before loadFont, so set 0 holds only the shape data's shapes, and a
            // frame naming a shape that only the font provides is refused.
            const std::string fault = animationFault(*root->animations()->Get(i));
            if (!fault.empty()) return refuse(file + ": field animations[" + std::to_string(i) + "]" + fault);
        }
    }
    return true;
}

// Each frame shows a shape of set 0 for a while at an angle, or hands over to the follow-on
// animation; a shape the sets lack would show nothing.
std::string GameVectors::animationFault(const Vector::AnimationDef& animation) const {
    const auto* frames = animation.frames();
    for (flatbuffers::uoffset_t k = 0; frames && k < frames->size(); ++k) {
        const Vector::AnimationFrame* frame = frames->Get(k);
        const std::string field = ".frames[" + std::to_string(k) + "]";
        // -1 hands over to the follow-on animation, which the first frame cannot do since nothing
        // would have been shown.
        if (frame->shape() == -1 && k == 0) return field + ".shape: -1 hands over to the follow-on before any frame";
        if (frame->shape() != -1 && (frame->shape() < 0 || shape(uint32_t(frame->shape()), 0) == nullptr)) {
            return field + ".shape: " + std::to_string(frame->shape()) + " is no shape of set 0";
        }
        // A duration of 0 is allowed.
        if (frame->duration() < 0 || frame->duration() > kMostFrameMs) {
            return field + ".duration: must be 0 to " + std::to_string(kMostFrameMs);
        }
        if (!(std::isfinite(frame->angle()) && std::fabs(frame->angle()) <= kMostFrameAngle)) {
            return field + ".angle: must be -360 to 360";
        }
    }
    return "";
}

GameVectors::Shape GameVectors::makeShape(const Vector::ShapeDef* def) const {
    Shape shape;
    shape.def = def;
    const Vector::VectorGraphic* graphic = def->graphic();
    shape.bbox = vectorGraphicBounds(graphic);
    // The collision and hit boxes start as the tight bounding box, taken before any turning square
    // is made.
    shape.cbox = shape.bbox;
    shape.hbox = shape.bbox;
    if (std::find(m_turningShapes.begin(), m_turningShapes.end(), def->id()) != m_turningShapes.end()) {
        // Whatever its angle, the shape must stay inside its box.
        const FloatBox& b = shape.bbox;
        // m is the farthest extent from the origin on either axis; a box from x -3 width 10, y -2
        // height 4 gives m 7 and the square -7, -7, 14, 14.
        const float m = std::max({std::fabs(b.x), std::fabs(b.x + b.w), std::fabs(b.y), std::fabs(b.y + b.h)});
        shape.bbox = FloatBox{-m, -m, 2.0f * m, 2.0f * m};
    }
    if (graphic->collision_box() != nullptr) {
        shape.cbox = boxFrom(*graphic->collision_box());
    }
    if (graphic->hit_box() != nullptr) {
        shape.hbox = boxFrom(*graphic->hit_box());
    }
    const Vector::EdgeProbes* given = graphic->probes();
    // Sides 0 to 3 are up, down, left and right, in the order EdgeProbes names them.
    for (int side = 0; side < 4; ++side) {
        const flatbuffers::Vector<float>* list = nullptr;
        if (given != nullptr) {
            list = side == 0 ? given->up() : side == 1 ? given->down() : side == 2 ? given->left() : given->right();
        }
        if (list != nullptr) {
            shape.probes[side].assign(list->begin(), list->end());
        } else {
            // A side the data lacks is built by makeEdgeProbes from the collision box.
            makeEdgeProbes(side, shape.cbox, shape.probes[side]);
        }
    }
    return shape;
}

bool GameVectors::loadFont(const std::string& name) {
    const std::string file = Game::resolveDataName(name);
    if (m_fontInfo.loadData(name) == nullptr) return refuse(m_fontInfo.parseError());
    const Vector::VectorGraphicsRoot* root = Vector::GetVectorGraphicsRoot(m_fontInfo.data());
    const flatbuffers::uoffset_t fontSets = root->sets() != nullptr ? root->sets()->size() : 0;
    // The font can only lay its sets over existing ones, never add a set.
    if (fontSets > m_sets.size()) {
        return refuse(file + ": field sets: holds " + std::to_string(fontSets) + " shape sets, the shape data only " +
                      std::to_string(m_sets.size()));
    }
    for (flatbuffers::uoffset_t k = 0; k < fontSets; ++k) {
        const Vector::ShapeSet* set = root->sets()->Get(k);
        if (set->shapes() == nullptr) {
            continue;
        }
        for (flatbuffers::uoffset_t i = 0; i < set->shapes()->size(); ++i) {
            const Vector::ShapeDef* def = set->shapes()->Get(i);
            std::string fault = shapeFault(def);
            // Every shape of the font data must carry a collision box, not only those a glyph
            // uses.
            if (fault.empty() && def->graphic()->collision_box() == nullptr) {
                fault = "graphic.collision_box: missing, which the glyph is swept by";
            }
            if (!fault.empty()) return refuse(file + ": field " + shapeField(k, i, def->id()) + "." + fault);
            // Replaces any shape of the same id from the shape data.
            m_sets[k][def->id()] = makeShape(def);
        }
    }
    if (root->glyphs() != nullptr) {
        for (flatbuffers::uoffset_t i = 0; i < root->glyphs()->size(); ++i) {
            const Vector::GlyphDef* glyphDef = root->glyphs()->Get(i);
            const std::string field = file + ": field glyphs[" + std::to_string(i) + "]";
            // Text is written in printable characters, and a line feed breaks the line: a glyph for
            // any other code would never be drawn, or would take the line feed's place.
            if (glyphDef->code() < kFirstGlyphCode || glyphDef->code() > kLastGlyphCode) {
                return refuse(field + ".code: must be 32 to 126, a printable character");
            }
            // Codes 32 to 126 give slots 160 to 254.
            const int slot = glyphDef->code() + kGlyphCodeOffset;
            // Unlike shapes, a glyph code given twice is refused rather than replaced.
            if (m_hasGlyph[size_t(slot)])
                return refuse(field + ".code: " + std::to_string(glyphDef->code()) + " is given twice");
            // Set 0 now includes the font's shapes, so a glyph may name a shape from either file.
            const Shape* drawn = shape(glyphDef->shape(), 0);
            if (drawn == nullptr) {
                return refuse(field + ".shape: " + std::to_string(glyphDef->shape()) + " is no shape of set 0");
            }
            const FloatBox& box = drawn->bbox;
            // The glyph keeps the bounding box, which is the enlarged square for a turning shape.
            m_glyphs[size_t(slot)] = Glyph{glyphDef->shape(), box.x, box.y, box.w, box.h};
            m_hasGlyph[size_t(slot)] = true;
        }
    }
    const Glyph* a = glyph('A');
    if (a == nullptr) return refuse(file + ": field glyphs: no glyph for 'A', which sets the spacing of the font");
    // For an 'A' 40 wide and 50 high: spacing int(8.0) is 8, glyph size 40 and line step int(8 +
    // 50) is 58; fractions are dropped.
    m_fontMetrics.spacing = int(double(a->w) * 0.2);
    m_fontMetrics.glyphSize = int(a->w);
    m_fontMetrics.lineStep = int(float(m_fontMetrics.spacing) + a->h);
    return true;
}

const Vector::ShapeDef* GameVectors::shapeTable(uint32_t id, int set) const {
    const Shape* found = shape(id, set);
    return found != nullptr ? found->def : nullptr;
}

const GameVectors::Shape* GameVectors::shape(uint32_t id, int set) const {
    // A negative set or one past the last gives null rather than reading outside the list.
    if (set < 0 || size_t(set) >= m_sets.size()) {
        return nullptr;
    }
    const auto found = m_sets[size_t(set)].find(id);
    return found != m_sets[size_t(set)].end() ? &found->second : nullptr;
}

IntBox GameVectors::bbox(uint32_t id, float factor) const {
    const Shape* found = shape(id, 0);
    // An unknown id gives a default IntBox without scaling anything.
    return found != nullptr ? scaleBox(found->bbox, factor) : IntBox{};
}

IntBox GameVectors::cbox(uint32_t id, float factor) const {
    const Shape* found = shape(id, 0);
    return found != nullptr ? scaleBox(found->cbox, factor) : IntBox{};
}

IntBox GameVectors::hbox(uint32_t id, float factor) const {
    const Shape* found = shape(id, 0);
    return found != nullptr ? scaleBox(found->hbox, factor) : IntBox{};
}

const std::vector<float>& GameVectors::probes(uint32_t id, int side) const {
    const Shape* found = shape(id, 0);
    // A side outside 0 to 3 also gives the empty list.
    return found != nullptr && side >= 0 && side < 4 ? found->probes[size_t(side)] : NoProbes;
}

const Vector::VectorGraphicsRoot* GameVectors::shapeData() const {
    // Reads only the shape info, so the font's shapes are not in this root.
    return m_shapeInfo.data() != nullptr ? Vector::GetVectorGraphicsRoot(m_shapeInfo.data()) : nullptr;
}

const Vector::AnimationDef* GameVectors::animation(uint32_t id) const {
    const auto found = m_animations.find(id);
    return found != m_animations.end() ? found->second : nullptr;
}

const GameVectors::Glyph* GameVectors::glyph(char c) const {
    // Any char value lands in 0 to 255; only printable codes can be set, since loadFont refuses
    // the others.
    const size_t slot = size_t(int(c) + kGlyphCodeOffset);
    return m_hasGlyph[slot] ? &m_glyphs[slot] : nullptr;
}
