#pragma once
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

// The numbers a data field may hold, told in a fault's words: a closed range, or one open at its
// low end ("above 0"), of whole numbers or of any. No range holds a number that is not finite.
namespace Zelmo {

struct NumberRange {
    double least;
    double most;
    bool aboveLeast = false;
    bool whole = false;

    bool holds(double value) const {
        if (!std::isfinite(value) || value > most) return false;
        if (aboveLeast ? value <= least : value < least) return false;
        return !whole || value == std::floor(value);
    }

    // "must be above 0, up to 16", "must be a whole number 1 to 99".
    std::string text() const {
        return std::string("must be ") + (whole ? "a whole number " : "") + (aboveLeast ? "above " : "") +
               number(least) + (aboveLeast ? ", up to " : " to ") + number(most);
    }

    static std::string number(double value) {
        std::ostringstream out;
        out << std::setprecision(9) << value;
        return out.str();
    }
};

constexpr NumberRange above(double most) { return {0.0, most, true}; }
constexpr NumberRange from(double least, double most) { return {least, most}; }
constexpr NumberRange whole(double least, double most) { return {least, most, false, true}; }

}  // namespace Zelmo
