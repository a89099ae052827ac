#pragma once
// What a window toolkit must hear to show the screens as they change: the
// rendering contract of the kit. The application's driver receives every
// report (UserDriver derives from KitObserver); the scripted user and the
// console user leave them all empty, a window driver mirrors them.
//
// Reports come while the change happens, from inside handlers, constructors
// and destructors: an observer records what it must redraw and does the work
// once control returns to its event loop, never calls back into the screen
// from a report.
namespace forms {

class TComponent;
class TControl;
class TForm;
class TTimer;

class KitObserver {
public:
    virtual ~KitObserver() = default;
    // A property of component changed; property is the name the screens
    // write ("Caption", "Enabled", "Color", "Font", "Left", "Items" ...).
    virtual void PropertyChanged(TComponent& /*component*/, const char* /*property*/) {}
    virtual void ChildAdded(TControl& /*parent*/, TControl& /*child*/) {}
    virtual void ChildRemoved(TControl& /*parent*/, TControl& /*child*/) {}
    // The component is being freed: from here on it must not be touched.
    virtual void ComponentFreed(TComponent& /*component*/) {}
    // The form was shown (visible) or hidden.
    virtual void FormVisibilityChanged(TForm& /*form*/, bool /*visible*/) {}
    // The timer starts (enabled with an interval) or stops; also reported
    // when a running timer is created and when its interval changes.
    virtual void TimerChanged(TTimer& /*timer*/, bool /*running*/) {}
    // The dataset a bound control shows scrolled, changed its rows or its
    // state (grids, navigators, lookup lists).
    virtual void BoundDataChanged(TControl& /*control*/) {}
};

}  // namespace forms
