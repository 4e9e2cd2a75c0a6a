#include "engine/input/PointerFixation.h"

#include <algorithm>
#include <cmath>

namespace Input {
namespace {

// Long enough for the mean to settle however the pointer trembles, short enough to follow a head
// that drifts while it rests.
constexpr double kFixationMs = 1000;
// A second of reports at the fastest rate a tracker reports.
constexpr size_t kMostReports = 240;
// How many spreads of the mean a choice must hold the place by: the mean strays that far from
// where the pointer rests far less than once in a long rest.
constexpr float kSureness = 1.5f;
// The least spread assumed of a tremor, as a share of the tolerance: a few reports that happen to
// lie close together say little of how far the next will stray.
constexpr float kLeastSpreadPerTolerance = 0.25f;

}  // namespace

PointerFixation::Point PointerFixation::mean() const {
    float x = 0, y = 0;
    for (const Report& each : m_reports) {
        x += each.at.first;
        y += each.at.second;
    }
    const auto count = float(m_reports.size());
    return {x / count, y / count};
}

float PointerFixation::distance(const Point& from, const Point& to) const {
    return std::hypot((to.first - from.first) * m_widthPerHeight, to.second - from.second);
}

PointerFixation::Place PointerFixation::report(const Point& at, double ms) {
    if (m_tolerance <= 0) return {at};
    m_reports.erase(std::remove_if(m_reports.begin(), m_reports.end(),
                                   [&](const Report& each) { return distance(each.at, at) > m_tolerance; }),
                    m_reports.end());
    m_reports.push_back({at, ms});
    while (m_reports.size() > kMostReports || ms - m_reports.front().ms > kFixationMs) m_reports.pop_front();

    const Point centre = mean();
    float spreadX = 0, spreadY = 0;
    for (const Report& each : m_reports) {
        spreadX += (each.at.first - centre.first) * (each.at.first - centre.first);
        spreadY += (each.at.second - centre.second) * (each.at.second - centre.second);
    }
    const auto count = float(m_reports.size());
    const float leastY = m_tolerance * kLeastSpreadPerTolerance;
    const float leastX = leastY / m_widthPerHeight;
    const float sure = kSureness / std::sqrt(count);
    return {centre, sure * std::max(std::sqrt(spreadX / count), leastX),
            sure * std::max(std::sqrt(spreadY / count), leastY)};
}

}  // namespace Input
