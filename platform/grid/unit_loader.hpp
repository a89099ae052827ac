#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace grid {

// The grid kit's units register here when the library initializes the kit
// and leave when it finalizes it. A library that is unloaded while units are
// still registered would leave the kit's global objects dangling, so unload()
// refuses with "Need call dxFinalize before free library!".
class UnitLoader {
public:
    // Registers the kit's own units; a second call adds nothing.
    void initialize();
    // Unregisters every unit, in reverse order of registration.
    void finalize();
    // Called when the library is about to be freed.
    void unload() const;

    // A unit of the kit (or a screen unit that depends on it) joins the list.
    void register_unit(std::string name);
    std::size_t registered_count() const { return units_.size(); }
    bool initialized() const { return initialized_; }
    const std::vector<std::string>& units() const { return units_; }

private:
    std::vector<std::string> units_;
    bool initialized_ = false;
};

// The one loader of the library, initialized by its main block and finalized
// by LibExit.
UnitLoader& unit_loader();

// The kit's entry points under their usual names.
void dxInitialize();
void dxFinalize();

}  // namespace grid
