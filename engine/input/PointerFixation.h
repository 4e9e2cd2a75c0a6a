#pragma once
#include <cstddef>
#include <deque>
#include <utility>

namespace Input {

// Where a trembling pointer points. While its reports keep within the tolerance of where it
// points, it is fixing on one place, taken as the mean of its reports over the last second; a
// report beyond starts afresh, so that a turn of the head is followed at once. How sure that
// place is grows with the number of reports and shrinks with their spread: a choice counts as
// pointed at only when it holds the place with that much room to spare, so that a tremor about a
// point beside a choice, however far it reaches into it, never does.
class PointerFixation {
public:
    // Percent of the window.
    using Point = std::pair<float, float>;
    struct Place {
        Point at;
        // How far either way, across and up and down, the pointer may yet be pointing.
        float marginX = 0;
        float marginY = 0;
    };

    // In percent of the window's height; 0 follows each report as it is.
    void setTolerance(float percent) { m_tolerance = percent; }
    // The window's width over its height, by which a move across is weighed.
    void setWindowShape(float widthPerHeight) { m_widthPerHeight = widthPerHeight; }
    // A report at the time given (milliseconds on any steady clock); where the pointer points now.
    Place report(const Point& at, double ms);

private:
    struct Report {
        Point at;
        double ms;
    };

    Point mean() const;
    // In percent of the window's height.
    float distance(const Point& from, const Point& to) const;

    std::deque<Report> m_reports;
    float m_tolerance = 0;
    float m_widthPerHeight = 1;
};

}  // namespace Input
