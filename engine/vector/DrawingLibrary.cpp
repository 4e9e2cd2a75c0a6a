// Loading a drawing and advancing it: objects built from their definitions, points stepped on
// their objects' clocks, and the triggers run for the events they send.
#include "engine/vector/DrawingLibrary.h"

#include <algorithm>
#include <cmath>

#include "data/VectorDrawing_generated.h"
#include "engine/tween/Easing.h"
#include "engine/util/Colour.h"
#include "engine/util/Fatal.h"
#include "engine/util/FlatText.h"
#include "engine/util/Text.h"

namespace {

// An object_on of this name sets the library's done flag and shows no object; the constructor and
// runTriggers both treat it apart from object names.
const char* const DrawDone = "DRAWDONE";
// Coordinates are percent of the display: the shipped drawings start their objects up to a
// third of it off screen. Times are seconds; a line's thickness and a text's scale multiply the
// display's.
constexpr float kMostCoordinate = 1000.0f;
constexpr float kMostSeconds = 600.0f;
constexpr float kMostThickness = 16.0f;
constexpr float kMostTextScale = 20.0f;
// Sweep speed and rate must also be above 0, because updateText divides the measured rectangle by
// them.
constexpr float kMostSweep = 1000.0f;

template <typename T>
using TableList = flatbuffers::Vector<flatbuffers::Offset<T>>;

// indexed("points", 3) gives "points[3]", and calls build paths such as
// "placements[0].steps[2].dx".
std::string indexed(const std::string& field, size_t index) { return field + "[" + std::to_string(index) + "]"; }

// Stops the process with the line "<file>: field <field>: <why>".
[[noreturn]] void refuse(const std::string& file, const std::string& field, const std::string& why) {
    Util::fatal(file + ": field " + field + ": " + why);
}

// isfinite turns away NaN and the infinities before the range is compared.
bool within(float value, float least, float most) { return std::isfinite(value) && value >= least && value <= most; }

void checkCoordinate(const std::string& file, const std::string& field, float value) {
    if (!within(value, -kMostCoordinate, kMostCoordinate)) refuse(file, field, "must be -1000 to 1000");
}

// Builds the parts of one object from the data, resolving names within the object. Every name
// that leads nowhere and every number out of its range stops the process naming the field.
class ObjectBuilder {
public:
    // Keeps references to the object and the file name, so both must outlive the builder; place
    // uses it only within its own call.
    ObjectBuilder(DrawingObject& object, const std::string& file) : m_object(object), m_file(file) {}

    // Lines, then polygons, then texts: points become known to the object in that order, and a
    // point can follow only points made before it.
    void addDefinition(const Vector::DrawingDef& def, const std::string& field) {
        addGroups(def.lines(), m_object.lineGroups(), field + ".lines");
        addGroups(def.polygons(), m_object.polygonGroups(), field + ".polygons");
        if (def.texts() != nullptr) {
            for (flatbuffers::uoffset_t i = 0; i < def.texts()->size(); ++i) {
                m_object.texts().push_back(makeText(*def.texts()->Get(i), indexed(field + ".texts", i)));
            }
        }
    }

    // Steps of the origin; they may follow the object's points, all of which exist by now.
    void addOriginSteps(const TableList<Vector::StepDef>* steps, const std::string& field) {
        // The origin's steps may reference any point of the object, because addDefinition has made
        // every point by the time this runs.
        addSteps(m_object.origin(), steps, field);
    }

    void addTriggers(const TableList<Vector::TriggerDef>* triggers) {
        if (triggers == nullptr) {
            return;
        }
        // Only the names are copied here; the DrawingLibrary constructor checks the object names
        // once every placement exists.
        for (const Vector::TriggerDef* trigger : *triggers) {
            m_object.triggers().push_back(
                DrawingTrigger{Util::toStdString(trigger->event()), Util::toStdString(trigger->object_on()),
                               Util::toStdString(trigger->object_off()), Util::toStdString(trigger->scope())});
        }
    }

    // Steps switch groups by name, and a group may come after the step that names it.
    void checkGroupNames() const {
        // Runs after all groups exist, so a step may switch a group defined after it.
        for (const auto& [name, field] : m_switchedGroups) {
            if (m_object.group(name) == nullptr) refuse(m_file, field, "no group " + name + " in the object");
        }
    }

private:
    void addGroups(const TableList<Vector::GroupDef>* defs, std::vector<std::unique_ptr<DrawingGroup>>& groups,
                   const std::string& field) {
        if (defs == nullptr) {
            return;
        }
        for (flatbuffers::uoffset_t i = 0; i < defs->size(); ++i) {
            const Vector::GroupDef* def = defs->Get(i);
            const std::string groupField = indexed(field, i);
            // The range check comes before the group is made, so a refused group is never
            // registered.
            if (!within(def->thickness(), 0.0f, kMostThickness)) {
                refuse(m_file, groupField + ".thickness", "must be 0 to 16");
            }
            auto group = std::make_unique<DrawingGroup>();
            group->name = Util::toStdString(def->name());
            group->visible = def->visible();
            group->thickness = def->thickness();
            group->colour = def->colour();
            // Registered before its points are made and before the group is moved into the list;
            // the group lives on the heap, so the reference stays valid after the move.
            m_object.registerGroup(*group);
            if (def->points() != nullptr) {
                for (flatbuffers::uoffset_t k = 0; k < def->points()->size(); ++k) {
                    group->points.push_back(makePoint(*def->points()->Get(k), indexed(groupField + ".points", k)));
                }
            }
            groups.push_back(std::move(group));
        }
    }

    std::unique_ptr<DrawingPoint> makePoint(const Vector::PointDef& def, const std::string& field) {
        auto point = std::make_unique<DrawingPoint>();
        // Registered first, so that the point can follow itself.
        m_object.registerPoint(*point, Util::toStdString(def.name()));
        point->refX = reference(def.follow_x(), field + ".follow_x");
        point->refY = reference(def.follow_y(), field + ".follow_y");
        checkCoordinate(m_file, field + ".x", def.x());
        checkCoordinate(m_file, field + ".y", def.y());
        point->baseX = def.x();
        point->baseY = def.y();
        // Steps begin at the base position, and the current position starts at the base too.
        addSteps(*point, def.steps(), field + ".steps");
        point->x = point->baseX;
        point->y = point->baseY;
        return point;
    }

    // Steps are chained: each begins where the previous one ended and starts when the longer of
    // its two durations has passed. A first step with dx 10 and durations 2 and 3 makes the second
    // begin at baseX + 10 at time 3.
    void addSteps(DrawingPoint& point, const TableList<Vector::StepDef>* defs, const std::string& field) {
        if (defs == nullptr) {
            return;
        }
        float beginX = point.baseX;
        float beginY = point.baseY;
        float start = 0.0f;
        for (flatbuffers::uoffset_t i = 0; i < defs->size(); ++i) {
            const Vector::StepDef* def = defs->Get(i);
            const std::string stepField = indexed(field, i);
            checkCoordinate(m_file, stepField + ".dx", def->dx());
            checkCoordinate(m_file, stepField + ".dy", def->dy());
            for (const auto& [name, value] :
                 {std::pair{".duration_x", def->duration_x()}, std::pair{".duration_y", def->duration_y()}}) {
                // Durations may be 0; such a channel jumps at once or only follows its point.
                if (!within(value, 0.0f, kMostSeconds)) refuse(m_file, stepField + name, "must be 0 to 600 seconds");
            }
            DrawingStep step;
            step.refX = reference(def->ref_x(), stepField + ".ref_x");
            step.refY = reference(def->ref_y(), stepField + ".ref_y");
            // The point to follow and the duration are passed so that easer can pick the linear
            // default.
            step.easeX = easer(def->ease_x(), step.refX, def->duration_x(), stepField + ".ease_x");
            step.easeY = easer(def->ease_y(), step.refY, def->duration_y(), stepField + ".ease_y");
            step.start = start;
            step.beginX = beginX;
            step.beginY = beginY;
            step.changeX = def->dx();
            step.changeY = def->dy();
            step.durationX = def->duration_x();
            step.durationY = def->duration_y();
            step.event = Util::toStdString(def->event());
            step.groupOn = Util::toStdString(def->group_on());
            step.groupOff = Util::toStdString(def->group_off());
            // Recorded with its field path so checkGroupNames can name the step once all groups
            // exist.
            if (!step.groupOn.empty()) m_switchedGroups.emplace_back(step.groupOn, stepField + ".group_on");
            if (!step.groupOff.empty()) m_switchedGroups.emplace_back(step.groupOff, stepField + ".group_off");
            point.steps.push_back(std::move(step));
            beginX += def->dx();
            beginY += def->dy();
            // The next step waits for the longer of the two channels of this one.
            start += std::max(def->duration_x(), def->duration_y());
        }
    }

    // A channel that moves for a while with neither an easer nor a point to follow moves linearly.
    Tween::EaseFn easer(const flatbuffers::String* name, const DrawingPoint* ref, float duration,
                        const std::string& field) const {
        const std::string text = Util::toStdString(name);
        // An empty name is allowed; any other name must be a known easer.
        if (!text.empty() && !Tween::isEaserName(text)) refuse(m_file, field, "no easer " + text);
        const Tween::EaseFn ease = Tween::findEaser(text);
        // No easer named, no point to follow and a duration of 2 give inLinear; in every other
        // case it is whatever findEaser gives for the name, empty included.
        return ease == nullptr && ref == nullptr && duration != 0.0f ? Tween::findEaser("inLinear") : ease;
    }

    const DrawingPoint* reference(const flatbuffers::String* name, const std::string& field) const {
        const std::string text = Util::toStdString(name);
        if (text.empty()) {
            return nullptr;
        }
        const DrawingPoint* point = m_object.point(text);
        // Points register as they are made, so only points made earlier, or the point itself, can
        // be found.
        if (point == nullptr) refuse(m_file, field, "no point " + text + " of the object before it");
        return point;
    }

    std::unique_ptr<DrawingText> makeText(const Vector::TextDef& def, const std::string& field) const {
        for (const auto& [name, value] : {std::pair{".x", def.x()}, std::pair{".y", def.y()},
                                          std::pair{".beam_x", def.beam_x()}, std::pair{".beam_y", def.beam_y()}}) {
            checkCoordinate(m_file, field + name, value);
        }
        // within alone lets 0 through, so a scale of exactly 0 is refused separately.
        if (!(within(def.scale(), 0.0f, kMostTextScale) && def.scale() > 0.0f)) {
            refuse(m_file, field + ".scale", "must be above 0, up to 20");
        }
        if (!within(def.thickness(), 0.0f, kMostThickness)) refuse(m_file, field + ".thickness", "must be 0 to 16");
        for (const auto& [name, value] :
             {std::pair{".sweep_speed", def.sweep_speed()}, std::pair{".sweep_rate", def.sweep_rate()}}) {
            if (!(within(value, 0.0f, kMostSweep) && value > 0.0f)) {
                refuse(m_file, field + name, "must be above 0, up to 1000");
            }
        }
        auto text = std::make_unique<DrawingText>();
        text->visible = def.visible();
        text->x = def.x();
        text->y = def.y();
        text->text = Util::toStdString(def.text());
        // Text colours are turned to ABGR once here; group colours keep their data order, and
        // drawLines converts them at draw time.
        text->style.colour = Util::rgbaToAbgr(def.colour());
        text->style.scale = def.scale();
        text->style.filled = def.fill();
        text->style.thickness = def.thickness();
        text->sweepMode = def.sweep();
        text->sweepSpeed = def.sweep_speed();
        text->sweepRate = def.sweep_rate();
        text->beamEndX = def.beam_x();
        text->beamEndY = def.beam_y();
        text->sweep.beamColour = Util::rgbaToAbgr(def.beam_colour());
        // The data's downward flag is stored as the sweep's upperSide, which updateText reads to
        // pick the sweep's start edge and direction.
        text->sweep.upperSide = def.downward();
        return text;
    }

    DrawingObject& m_object;
    const std::string& m_file;
    // Each group name a step switches, with the field that named it, for checkGroupNames.
    std::vector<std::pair<std::string, std::string>> m_switchedGroups;  // name, the field naming it
};

}  // namespace

// m_file is the resolved file name, used in every refuse message.
DrawingLibrary::DrawingLibrary(std::shared_ptr<flatbuffers::Parser> parser, const std::string& dataName, int mostLayer)
    : m_info(std::move(parser)), m_file(Game::resolveDataName(dataName)) {
    // A file that cannot be read stops in loadData, naming it and why; the parser's line names the
    // file, the line and column and the field.
    if (m_info.loadData(dataName) == nullptr) Util::fatal("Failed to load drawing: " + m_info.parseError());
    const Vector::DrawingRoot* root = Vector::GetDrawingRoot(m_info.data());
    const auto* definitions = root->definitions();
    for (flatbuffers::uoffset_t i = 0; definitions && i < definitions->size(); ++i) {
        // Each definition is kept with its index so that errors inside it name "definitions[i]"; a
        // repeated name keeps the later definition.
        m_definitions[Util::toStdString(definitions->Get(i)->name())] = {definitions->Get(i), i};
    }
    const auto* placements = root->placements();
    for (flatbuffers::uoffset_t i = 0; placements && i < placements->size(); ++i) {
        // Objects are made in placement order, and a placement whose layer is above mostLayer
        // stops the process.
        place(*placements->Get(i), indexed("placements", i), mostLayer);
    }
    // A trigger may switch an object placed after its own.
    for (flatbuffers::uoffset_t i = 0; placements && i < placements->size(); ++i) {
        const auto* triggers = placements->Get(i)->triggers();
        for (flatbuffers::uoffset_t k = 0; triggers && k < triggers->size(); ++k) {
            const std::string field = indexed(indexed("placements", i) + ".triggers", k);
            const std::string on = Util::toStdString(triggers->Get(k)->object_on());
            const std::string off = Util::toStdString(triggers->Get(k)->object_off());
            // DRAWDONE is accepted only as object_on; an object_off must always name a placed
            // object.
            if (!on.empty() && on != DrawDone && !object(on)) refuse(m_file, field + ".object_on", "no object " + on);
            if (!off.empty() && !object(off)) refuse(m_file, field + ".object_off", "no object " + off);
        }
    }
}

DrawingLibrary::~DrawingLibrary() = default;

void DrawingLibrary::place(const Vector::PlacementDef& placement, const std::string& field, int mostLayer) {
    const std::string definition = Util::toStdString(placement.definition());
    const auto def = m_definitions.find(definition);
    // refuse never returns, so def is a valid entry below.
    if (def == m_definitions.end()) refuse(m_file, field + ".definition", "no definition " + definition);
    checkCoordinate(m_file, field + ".x", placement.x());
    checkCoordinate(m_file, field + ".y", placement.y());
    // An object below layer 0 is never drawn; each layer takes a display of its own.
    if (placement.layer() < 0 || placement.layer() > mostLayer) {
        refuse(m_file, field + ".layer", "must be 0 to " + std::to_string(mostLayer));
    }
    auto object = std::make_unique<DrawingObject>(Util::toStdString(placement.name()), placement.x(), placement.y(),
                                                  placement.visible(), placement.layer());
    ObjectBuilder builder(*object, m_file);
    // Fields inside the definition are named by the definition's index, not the placement's, since
    // several placements may share one definition.
    builder.addDefinition(*def->second.def, indexed("definitions", def->second.index));
    builder.addOriginSteps(placement.steps(), field + ".steps");
    builder.addTriggers(placement.triggers());
    // Runs after the origin steps too, so their group names are checked as well.
    builder.checkGroupNames();
    // A repeated object name points the lookup at the later object, while both stay in m_objects
    // and are updated and drawn.
    m_objectsByName[object->name()] = object.get();
    m_highestLayer = std::max(m_highestLayer, object->layer());
    m_objects.push_back(std::move(object));
}

DrawingObject* DrawingLibrary::object(const std::string& name) const {
    const auto found = m_objectsByName.find(name);
    return found != m_objectsByName.end() ? found->second : nullptr;
}

// Invisible objects neither move nor send events. A trigger that shows an object later in the list
// lets it update on the same frame; one earlier in the list waits for the next frame.
void DrawingLibrary::update(float elapsedMs) {
    for (const auto& object : m_objects) {
        if (!object->visible()) {
            continue;
        }
        // Points are set for the current time and their events run before the clock moves on, so a
        // step's event fires at the clock time reached so far.
        runTriggers(*object, object->updatePoints());
        // The elapsed time arrives in milliseconds; the clock counts seconds.
        object->advanceClock(elapsedMs / 1000.0f);
    }
}

void DrawingLibrary::runTriggers(DrawingObject& object, const std::string& events) {
    std::vector<std::string> list;
    // Events arrive comma-separated; split trims each and drops empty ones.
    Util::split(events, ",", list);
    for (const std::string& event : list) {
        // Every trigger matching the event runs, so one event can switch several objects.
        for (const DrawingTrigger& trigger : object.triggers()) {
            if (trigger.event != event) {
                continue;
            }
            if (!trigger.onObject.empty()) {
                // The object name is looked up first, so an object actually named DRAWDONE is
                // shown and the done flag is not set.
                if (DrawingObject* target = this->object(trigger.onObject)) {
                    target->setVisible(true);
                } else if (trigger.onObject == DrawDone) {
                    m_done = true;
                } else {
                    Util::fatal("ON trigger " + trigger.onObject + " not found in obj " + object.name());
                }
            }
            if (!trigger.offObject.empty()) {
                DrawingObject* target = this->object(trigger.offObject);
                if (target == nullptr) {
                    Util::fatal("OFF trigger " + trigger.offObject + " not found in obj " + object.name());
                }
                target->setVisible(false);
            }
            if (!trigger.scope.empty()) {
                // "on" turns the object's sweep mode on, and any other non-empty scope turns it
                // off.
                object.setSweepMode(trigger.scope == "on");
            }
        }
    }
}
