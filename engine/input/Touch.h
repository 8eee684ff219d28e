#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace pk {

// One finger on the screen. Locations are in design points (origin bottom left); the view
// locations are the window pixels the host reported (origin top left).
class Touch : public Ref {
public:
    static Touch* create(int id, const Point& viewLocation, const Point& location);

    int getID() const { return m_id; }
    const Point& getLocation() const { return m_location; }
    const Point& getPreviousLocation() const { return m_previous; }
    const Point& getStartLocation() const { return m_start; }
    Point getDelta() const { return m_location - m_previous; }
    const Point& getLocationInView() const { return m_viewLocation; }
    const Point& getPreviousLocationInView() const { return m_previousView; }

    // Records a new position; the old one becomes the previous location.
    void moveTo(const Point& viewLocation, const Point& location);

private:
    Touch() = default;

    int m_id = 0;
    Point m_location;
    Point m_previous;
    Point m_start;
    Point m_viewLocation;
    Point m_previousView;
};

} // namespace pk
