/*
 * Keeps the program's input controllers by name, builds each one from a data file checked against
 * a schema, and passes pointer reports and the window's shape to them. load parses the file,
 * requires at least one switch, and makes an InputController with the shared action handler and
 * font list. add then gives it the current width-to-height ratio and stores it. setCurrent carries
 * the old controller's area name over to the new one and rests the pointer where it was last
 * reported. onMouse notes that place before forwarding the report, so a later setCurrent knows it.
 */
#include "engine/input/InputControllers.h"

#include "data/InputConfig_generated.h"

namespace Input {

bool InputControllers::loadSchema(const std::string& path) { return m_schema.loadSchema(path); }

bool InputControllers::load(const std::string& name, const std::string& path, InputController::IRefs* refs) {
    // The prefix is built first so that every failure below reports the same way.
    const std::string failed = "Failed to create input " + name + " from: ";
    // Cleared so that a successful load leaves no earlier reason behind.
    m_loadError.clear();
    const uint8_t* data = m_schema.loadData(path);
    if (data == nullptr) {
        // The parser's message names the file, the line and the column.
        m_loadError = failed + m_schema.parseError();
        return false;
    }
    const auto* root = flatbuffers::GetRoot<Config::InputConfig>(data);
    // A screen of no switches answers no key, no pointer and no switch, not even to leave it.
    if (!root->switches() || root->switches()->size() == 0) {
        m_loadError = failed + path + ": field switches: missing: the screen would answer nothing";
        return false;
    }
    auto controller = std::make_unique<InputController>(name, m_actionHandler.get(), refs);
    // An empty font list is passed as null, which lets the areas' styles name any font.
    if (!controller->load(*root, m_fontNames.empty() ? nullptr : &m_fontNames)) {
        m_loadError = failed + path + ": " + controller->loadError();
        return false;
    }
    add(name, std::move(controller));
    return true;
}

void InputControllers::setWindowSize(int width, int height) {
    // A zero height would divide by zero, so the previous ratio is kept; for example, 1920 by 1080
    // gives about 1.78.
    if (width <= 0 || height <= 0) return;
    m_widthPerHeight = float(width) / float(height);
    for (auto& [name, controller] : m_controllers) controller->getInputHandler().setWindowShape(m_widthPerHeight);
}

void InputControllers::add(const std::string& name, std::unique_ptr<InputController> controller) {
    // Set before storing, so a controller added after setWindowSize still weighs moves by the
    // current shape.
    controller->getInputHandler().setWindowShape(m_widthPerHeight);
    m_controllers[name] = std::move(controller);
}

InputController* InputControllers::find(const std::string& name) const {
    const auto found = m_controllers.find(name);
    return found != m_controllers.end() ? found->second.get() : nullptr;
}

std::string InputControllers::getCurrentAreaName() const {
    const InputController* current = getCurrent();
    return current != nullptr ? current->getCurrentAreaName() : std::string();
}

void InputControllers::setCurrent(const std::string& name) {
    // Read before the current name changes, so this is the old controller's area.
    const std::string areaName = getCurrentAreaName();
    const bool another = name != m_currentName;
    m_currentName = name;
    if (InputController* next = getCurrent()) {
        // Only when switching controllers; choosing the current one again keeps what it holds.
        if (another) next->forgetHeldInputs();
        next->restPointer(m_pointerAt);
        next->gotoArea(areaName);
    }
}

void InputControllers::onMouse(float x, float y, double wheel, uint32_t buttons, bool pressed) {
    // Noted even when no controller is current, so the next one can rest the pointer here.
    m_pointerAt.emplace(x, y);
    if (InputController* current = getCurrent()) current->onMouse(x, y, wheel, buttons, pressed);
}

}  // namespace Input
