#pragma once
#include <cstddef>
#include <deque>
#include <utility>

namespace Input {

// Where a trembling pointer points: the mean of its reports over the last second, of those that
// lie within the tolerance of the latest. A turn of the head further than that is followed at
// once; a head gliding at its own pace keeps the last reports of its way, so that where it halts
// is judged by them too, not by one report alone as though it had only just turned there (a band
// it walks on would be lost at a halt near its edge, and taken again, restarting the walk's
// countdown, a report later). How sure that place is grows with the number of reports and
// shrinks with their spread: a choice counts as pointed at only when it holds the place with
// that much room to spare, so that a tremor about a point beside a choice, however far it
// reaches into it, never does.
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
