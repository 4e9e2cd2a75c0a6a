/*
 * Holds one controller's screen areas in the order they were added. It finds an area by exact
 * name, and hit-tests from the last added to the first, with margins and the current page weighed.
 */
#include "engine/input/ScreenAreaController.h"

#include <utility>

#include "engine/util/Text.h"

namespace Input {
namespace {

// Areas named with this prefix belong to a page.
const std::string kPagePrefix = "PAGE";

}  // namespace

void ScreenAreaController::add(std::unique_ptr<IScreenArea> area) { m_areas.push_back(std::move(area)); }

IScreenArea* ScreenAreaController::find(const std::string& name) const {
    for (const auto& area : m_areas) {
        if (area->getName() == name) return area.get();
    }
    return nullptr;
}

IScreenArea* ScreenAreaController::areaAround(bool visibleOnly, float x, float y, float marginX, float marginY) const {
    // Walks backwards, so an area added later wins where areas overlap.
    for (auto it = m_areas.rbegin(); it != m_areas.rend(); ++it) {
        const IScreenArea& area = **it;
        // Only the two opposite corners of the box x±marginX, y±marginY are tested.
        const bool holds = area.contains(x - marginX, y - marginY) && area.contains(x + marginX, y + marginY);
        if (holds && (area.isVisible() || !visibleOnly) && isOnCurrentPage(area.getName())) {
            return it->get();
        }
    }
    return nullptr;
}

bool ScreenAreaController::isRendered(const std::string& areaName) const {
    // Without a filter, every area is drawn.
    return m_renderFilter == nullptr || m_renderFilter->isRendered(areaName);
}

bool ScreenAreaController::isOnCurrentPage(const std::string& areaName) const {
    // Page 0 shows every area, and areas without the prefix count on every page.
    if (m_page == 0 || !Util::startsWith(areaName, kPagePrefix)) return true;
    // The '_' keeps page 1 from claiming "PAGE10_...".
    return Util::startsWith(areaName, kPagePrefix + std::to_string(m_page) + "_");
}

}  // namespace Input
