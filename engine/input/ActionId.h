#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace Input {

// What the action handler reads from an action's name and parameter once, as its input file
// loads, so that firing the action reads no text: the handler's own number for the action
// (0 for none) and the parameter as a number, whole or not, as the action needs.
struct ActionCode {
    int kind = 0;
    int32_t whole = 0;
    float number = 0.0f;
};

// One action fired by a switch: a name ("START_MOVE", "GOTO_AREA" ...), its parameter and the
// handler's code of them.
class ActionId {
public:
    ActionId() = default;
    ActionId(std::string name, std::string param, ActionCode code = {})
        : m_name(std::move(name)), m_param(std::move(param)), m_code(code) {}
    virtual ~ActionId() = default;
    ActionId(const ActionId&) = default;
    ActionId& operator=(const ActionId&) = default;

    virtual void set(const std::string& name, const std::string& param) {
        m_name = name;
        m_param = param;
    }
    virtual const std::string& getName() const { return m_name; }
    virtual const std::string& getParam() const { return m_param; }
    const ActionCode& code() const { return m_code; }
    void setCode(const ActionCode& code) { m_code = code; }

private:
    std::string m_name;
    std::string m_param;
    ActionCode m_code;
};

}  // namespace Input
