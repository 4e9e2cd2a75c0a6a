/*
 * Prints the line through tell, then exits at once with code 1.
 */
#include "engine/util/Fatal.h"

#include <cstdlib>

#include "engine/util/Tell.h"

namespace Util {

void fatal(const std::string& line) {
    tell(line);
    std::_Exit(1);
}

}  // namespace Util
