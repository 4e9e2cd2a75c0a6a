/*
 * Keeps one process-wide state, made on first use, holding the parser, slot map and root.
 * loadFiles fills this state, and the getters read root fields by the slot each name maps to. A
 * failed load leaves root null, so every getter gives its default until a later load succeeds.
 */
#include "engine/data/Globals.h"

#include "engine/data/Info.h"

namespace {

struct TableState {
    Game::Info info;
    Globals::SlotMap slots;
    const flatbuffers::Table* root = nullptr;
    std::string error;
    std::string fileName;
};

TableState& table() {
    static TableState s_state;
    return s_state;
}

}  // namespace

bool Globals::loadFiles(const std::string& schema, const std::string& data, const SlotMap& slots) {
    TableState& state = table();
    // Root is cleared first, so after a failed load the getters see nothing rather than the
    // previous data.
    state.root = nullptr;
    state.error.clear();
    // Resolved before loading, so fileName names the data file even when the load fails.
    state.fileName = Game::resolveDataName(data);
    if (!state.info.loadSchema(schema)) {
        // Schema faults get the schema path in front; data faults are kept as loadData leaves
        // them.
        state.error = schema + ":" + state.info.parseError();
        return false;
    }
    if (!state.info.loadData(data)) {
        state.error = state.info.parseError();
        return false;
    }
    // Slots are replaced only once both files load, together with the new root.
    state.slots = slots;
    state.root = state.info.root();
    return true;
}

const std::string& Globals::loadError() { return table().error; }

const std::string& Globals::fileName() { return table().fileName; }

const flatbuffers::Table* Globals::root() { return table().root; }

flatbuffers::voffset_t Globals::slotOf(const std::string& name) {
    const auto& slots = table().slots;
    const auto it = slots.find(name);
    return it == slots.end() ? 0 : it->second;
}

int Globals::getInt(const std::string& name) {
    const flatbuffers::Table* rootTable = root();
    const flatbuffers::voffset_t slot = slotOf(name);
    // An unknown name gives slot 0 and so the default; a field the data leaves out also gives 0.
    return rootTable && slot ? rootTable->GetField<int32_t>(slot, 0) : 0;
}

float Globals::getFloat(const std::string& name) {
    const flatbuffers::Table* rootTable = root();
    const flatbuffers::voffset_t slot = slotOf(name);
    return rootTable && slot ? rootTable->GetField<float>(slot, 0.0f) : 0.0f;
}
