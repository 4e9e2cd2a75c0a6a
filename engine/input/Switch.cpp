/*
 * Fills in a switch's area and its neighbours from a list of area names, then puts them in place
 * of the area placeholders in an action's parameter.
 */
#include "engine/input/Switch.h"

#include "engine/util/Text.h"

namespace Input {

void Switch::setAreaFromList(size_t i, const std::vector<std::string>& names) {
    const size_t count = names.size();
    m_areaName = names.at(i);
    // at(i) above throws for an empty list, so count is never 0 here; adding count before
    // subtracting keeps i - 1 from wrapping: with three names and i 0, the previous index is 2.
    m_prevAreaName = names[(i + count - 1) % count];
    m_nextAreaName = names[(i + 1) % count];
}

ActionId Switch::asFired(const ActionId& action) const {
    std::string param = Util::replaceAll(action.getParam(), "[AREA_NAME]", m_areaName);
    param = Util::replaceAll(param, "[NEXT_AREA]", m_nextAreaName);
    param = Util::replaceAll(param, "[PREV_AREA]", m_prevAreaName);
    return ActionId(action.getName(), param, action.code());
}

}  // namespace Input
