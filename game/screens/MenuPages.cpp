/*
 * Helpers through which paged screens name, filter and turn their pages; areas prefixed "PAGE" and
 * a number counted from 1 belong to that page.
 */
#include "game/screens/MenuPages.h"

#include "engine/util/Text.h"

namespace Zelmo {
namespace {

const std::string kPageWord = "PAGE";

}  // namespace

std::string pagePrefix(int page) { return kPageWord + std::to_string(page + 1); }

bool isAreaOnPage(const std::string& areaName, int page) {
    // Worked through: on page 1, "PAGE2_X" is shown and "PAGE1_X" is not, while "START" is shown
    // on every page.
    return !Util::startsWith(areaName, kPageWord) || Util::startsWith(areaName, pagePrefix(page));
}

std::optional<std::string> pageTurnFault(const Input::ActionId& action, const std::string& word) {
    if (action.getName() != "PAGE_INC" && action.getName() != "PAGE_DEC") return std::nullopt;
    // An empty text means the turn belongs to this screen.
    if (Util::startsWith(action.getParam(), word)) return "";
    return "turns no page of this screen, whose page turns begin " + word;
}

int stepPage(int page, bool forward, int pageCount) {
    const int next = page + (forward ? 1 : -1);
    // Going below 0 wraps round to the last page, and going past the last wraps round to 0.
    if (next < 0) return pageCount - 1;
    if (next >= pageCount) return 0;
    return next;
}

}  // namespace Zelmo
