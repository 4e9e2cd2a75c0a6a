#include <flatbuffers/flatbuffers.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "data/VectorGraphics_generated.h"
#include "engine/util/FlatText.h"
#include "engine/util/Repeats.h"
#include "engine/vector/GameVectors.h"
#include "game/config/ConfigReaders.h"
#include "game/effects/LightningDef.h"
#include "game/effects/ParticleDefs.h"
#include "game/effects/WeaponTable.h"
#include "game/world/robots/RobotFactory.h"
#include "game/world/robots/RobotModes.h"
#include "game/world/tuning/NumberRange.h"

// Loading and checking the robot kinds.
namespace Zelmo {
namespace {

// Other parts of the program and the kinds' data tools name these fields by position.
constexpr flatbuffers::voffset_t slot(int field) { return flatbuffers::voffset_t(4 + 2 * field); }
static_assert(RobotDef::VT_WALK == slot(9) && RobotDef::VT_SCAN == slot(21));
static_assert(RobotDef::VT_MAZE_WEIGHT_B_BLOCKED == slot(20) && RobotDef::VT_SOUND_OFFSCREEN_LIMIT == slot(35));
static_assert(RobotData::VT_ROBOTS == slot(0));

const std::string kSchema = "data/Robots.fbs";
// Cells are compared after shifting tiles by this many bits.
constexpr int kMaxCellShift = 15;
// The largest kind is drawn at 1.6; four times the drawing still fits the collision grid's cells
// a few times over.
constexpr float kMaxScale = 4.0f;

std::string kindError(const std::string& fileName, const RobotDef* def, const std::string& what) {
    return fileName + ": robot type " + std::to_string(def->type()) + " field " + what;
}

// Speeds are pixels a step, which the option ROBOT_SPEED multiplies up to 4 times: at most a tile
// of 32 a step, so that no robot passes a wall. Times are milliseconds, memories counts.
struct NumberField {
    const char* name;
    double (*read)(const RobotDef&);
    NumberRange range;
};

const std::vector<NumberField>& numberFields() {
    static const std::vector<NumberField> s_fields = {
        // A robot of no health would be dead from the start.
        {"health", [](const RobotDef& d) { return double(d.health()); }, above(1e6)},
        // A knock-back is divided by the mass; a mass of NaN would leave a robot that cannot die.
        {"mass", [](const RobotDef& d) { return double(d.mass()); }, above(1000)},
        {"footstep_memory", [](const RobotDef& d) { return double(d.footstep_memory()); }, from(0, 3600)},  // seconds
        {"footstep_speed", [](const RobotDef& d) { return double(d.footstep_speed()); }, from(0, 8)},
        {"path_search_steps", [](const RobotDef& d) { return double(d.path_search_steps()); },
         whole(0, 1000)},  // each update
        {"path_limit", [](const RobotDef& d) { return double(d.path_limit()); }, whole(0, 1000)},
        {"junction_memory", [](const RobotDef& d) { return double(d.junction_memory()); }, whole(0, 1000)},
        {"dead_end_depth_limit", [](const RobotDef& d) { return double(d.dead_end_depth_limit()); }, whole(0, 1000)},
        {"speed", [](const RobotDef& d) { return double(d.speed()); }, from(0, 8)},
        {"deflection_limit", [](const RobotDef& d) { return double(d.deflection_limit()); },
         whole(0, 100000)},  // frames
        // Turns take their weight of a hundred rolls.
        {"maze_weight_a_straight", [](const RobotDef& d) { return double(d.maze_weight_a_straight()); }, whole(0, 100)},
        {"maze_weight_b_straight", [](const RobotDef& d) { return double(d.maze_weight_b_straight()); }, whole(0, 100)},
        {"maze_weight_a_blocked", [](const RobotDef& d) { return double(d.maze_weight_a_blocked()); }, whole(0, 100)},
        {"maze_weight_b_blocked", [](const RobotDef& d) { return double(d.maze_weight_b_blocked()); }, whole(0, 100)},
        {"scan_interval", [](const RobotDef& d) { return double(d.scan_interval()); }, whole(0, 600000)},
        {"refire_interval", [](const RobotDef& d) { return double(d.refire_interval()); }, whole(0, 600000)},
        {"sight_range", [](const RobotDef& d) { return double(d.sight_range()); }, whole(0, 64)},
        {"attention_window", [](const RobotDef& d) { return double(d.attention_window()); }, from(0, 600000)},
        {"beam_turn_time", [](const RobotDef& d) { return double(d.beam_turn_time()); }, from(0, 10000)},  // per degree
        {"muzzle_x", [](const RobotDef& d) { return double(d.muzzle_x()); },
         whole(-256, 256)},  // pixels from the robot's centre
        {"muzzle_y", [](const RobotDef& d) { return double(d.muzzle_y()); }, whole(-256, 256)},
        {"sound_offscreen_limit", [](const RobotDef& d) { return double(d.sound_offscreen_limit()); },
         whole(0, 600000)},
    };
    return s_fields;
}

// The weapon's effect types: beams 1 to 20, strikes 1 to 3, hostile particles of the library.
std::string weaponFault(const RobotDef& def) {
    const int weapon = def.weapon();
    if (weapon < 0 || weapon > 4) return "weapon: must be 0 (none) to 4";
    if ((weapon == RobotTuning::kWeaponBeam || weapon == RobotTuning::kWeaponBeamAndParticles) &&
        !whole(1, kWeaponBeamTypes - 1).holds(def.beam_type())) {
        return "beam_type: must be 1 to " + std::to_string(kWeaponBeamTypes - 1) + " for weapon " +
               std::to_string(weapon);
    }
    if (weapon == RobotTuning::kWeaponLightning && !lightningDef(def.strike_type())) {
        return "strike_type: " + std::to_string(def.strike_type()) + " is no lightning strike";
    }
    if ((weapon == RobotTuning::kWeaponParticles || weapon == RobotTuning::kWeaponBeamAndParticles) &&
        !particleDef(def.particle_def())) {
        return "particle_def: " + std::to_string(def.particle_def()) + " is no particle definition";
    }
    return "";
}

// Read once per kind, the robots of the kind share it.
std::shared_ptr<const RobotTuning> tuningOf(const RobotDef& def) {
    auto tuning = std::make_shared<RobotTuning>();
    tuning->kind = RobotKind(def.type());
    tuning->mass = def.mass();
    tuning->footstepMemory = def.footstep_memory();
    tuning->footstepSpeed = def.footstep_speed();
    tuning->junctionMemory = def.junction_memory();
    tuning->deadEndLimit = def.dead_end_depth_limit();
    tuning->cellShift = def.cell_shift();
    tuning->deflectionLimit = def.deflection_limit();
    tuning->mazeWeights = {def.maze_weight_a_straight(), def.maze_weight_b_straight(), def.maze_weight_a_blocked(),
                           def.maze_weight_b_blocked()};
    tuning->walk = walkModeByName(Util::toStdString(def.walk()));
    tuning->pathSearchSteps = def.path_search_steps();
    tuning->pathLimit = def.path_limit();
    tuning->scan = scanModeByName(Util::toStdString(def.scan()));
    tuning->attentionWindow = def.attention_window();
    tuning->scanInterval = float(def.scan_interval());
    tuning->refireInterval = float(def.refire_interval());
    tuning->turnTime = def.beam_turn_time();
    tuning->sightRange = def.sight_range();
    tuning->weaponKind = def.weapon();
    tuning->beamType = def.beam_type();
    tuning->strikeType = def.strike_type();
    tuning->particleDef = def.particle_def();
    tuning->firesWhileWalking = def.fires_while_walking();
    tuning->muzzleX = def.muzzle_x();
    tuning->muzzleY = def.muzzle_y();
    return tuning;
}

}  // namespace

int RobotFactory::firstFrameShape(int animation) {
    const Vector::AnimationDef* def = animation >= 0 ? GameVectors::instance().animation(uint32_t(animation)) : nullptr;
    if (!def || !def->frames() || def->frames()->size() == 0) return -1;
    return def->frames()->Get(0)->shape();
}

RobotFactory& RobotFactory::instance() {
    static RobotFactory s_factory;
    return s_factory;
}

bool RobotFactory::init() { return load("data/" + readRobotDataName()); }

bool RobotFactory::load(const std::string& dataName) {
    m_defs.clear();
    m_tunings.clear();
    m_kinds.clear();
    m_error.clear();
    m_fileName = Game::resolveDataName(dataName);
    if (!m_info.loadSchema(kSchema, {"data"})) {
        m_error = kSchema + ": " + m_info.parseError();
        return false;
    }
    // The parser's line names the file, the line and column and the field.
    if (!m_info.loadData(dataName)) {
        m_error = m_info.parseError();
        return false;
    }
    std::vector<const RobotDef*> kinds;
    if (const auto* robots = flatbuffers::GetRoot<RobotData>(m_info.data())->robots()) {
        kinds.assign(robots->begin(), robots->end());
    }
    m_error = checkKinds(m_fileName, kinds);
    if (!m_error.empty()) return false;
    m_kinds = std::move(kinds);
    for (const RobotDef* def : m_kinds) {
        m_defs[def->type()] = def;
        m_tunings[def->type()] = tuningOf(*def);
    }
    return true;
}

const RobotDef* RobotFactory::def(uint32_t type) const {
    const auto found = m_defs.find(type);
    return found == m_defs.end() ? nullptr : found->second;
}

std::string RobotFactory::checkKinds(const std::string& fileName, const std::vector<const RobotDef*>& kinds) {
    // A kind is found by its type: a second kind of a type would take the first one's place.
    if (const std::optional<size_t> repeat =
            Util::firstRepeat(kinds, [](const RobotDef* def) { return def->type(); })) {
        return kindError(fileName, kinds[*repeat], "type: given twice");
    }
    for (const RobotDef* def : kinds) {
        // A scale that is not a number reaches the collision grid as an undefined cell index.
        if (!(std::isfinite(def->scale()) && def->scale() >= 0.0f && def->scale() <= kMaxScale)) {
            return kindError(fileName, def, "scale: must be 0 (random) to 4");
        }
        // A robot is drawn, boxed and probed by this shape: without one it would walk unseen.
        const int shape = firstFrameShape(def->animation());
        if (shape < 0 || !GameVectors::instance().shape(uint32_t(shape), 0)) {
            return kindError(fileName, def,
                             "animation: " + std::to_string(def->animation()) + " names no drawing with a shape");
        }
        for (const NumberField& field : numberFields()) {
            if (!field.range.holds(field.read(*def))) {
                return kindError(fileName, def, std::string(field.name) + ": " + field.range.text());
            }
        }
        if (def->maze_weight_a_straight() + def->maze_weight_b_straight() > 100) {
            return kindError(fileName, def, "maze_weight_b_straight: with maze_weight_a_straight more than 100");
        }
        if (def->maze_weight_a_blocked() + def->maze_weight_b_blocked() > 100) {
            return kindError(fileName, def, "maze_weight_b_blocked: with maze_weight_a_blocked more than 100");
        }
        const std::string walk = Util::toStdString(def->walk());
        if (!isWalkModeName(walk)) return kindError(fileName, def, "walk: \"" + walk + "\" is no walk behaviour");
        const std::string scan = Util::toStdString(def->scan());
        if (!isScanModeName(scan)) return kindError(fileName, def, "scan: \"" + scan + "\" is no scan behaviour");
        if (def->cell_shift() < 0 || def->cell_shift() > kMaxCellShift) {
            return kindError(fileName, def, "cell_shift: must be 0 to " + std::to_string(kMaxCellShift));
        }
        const std::string weapon = weaponFault(*def);
        if (!weapon.empty()) return kindError(fileName, def, weapon);
    }
    return {};
}

}  // namespace Zelmo
