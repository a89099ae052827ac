/*
 * Passes property changes to the user driver; for a timer it also reports whether the timer is
 * running, read at that moment.
 */
#include "platform/forms/observer.hpp"

#include "platform/forms/application.hpp"
#include "platform/forms/extctrls.hpp"
#include "platform/forms/property.hpp"

namespace forms {

void NotifyPropertyChanged(TComponent& component, const char* property) {
    UserDriver& driver = Application().Driver();
    driver.PropertyChanged(component, property);
    if (auto* timer = dynamic_cast<TTimer*>(&component)) driver.TimerChanged(*timer, timer->Running());
}

}  // namespace forms
