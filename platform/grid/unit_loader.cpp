/*
 * Keeps one shared list of unit names: initialization fills it, finalization empties it, and
 * unloading is refused while any name remains.
 */
#include "platform/grid/unit_loader.hpp"

#include "platform/rtl/exceptions.hpp"

namespace grid {

namespace {
// The kit's own units, in the order they initialize.
const char* const kKitUnits[] = {"cxClasses", "cxGraphics", "cxStyles", "cxEdit",
                                 "cxLocalization", "cxGridCustomView", "cxGridTableView",
                                 "cxGridBandedTableView", "cxGridExportLink"};
}  // namespace

void UnitLoader::initialize() {
    // Without this check a second call would list the nine kit units twice.
    if (initialized_) return;
    for (const char* unit : kKitUnits) units_.emplace_back(unit);
    initialized_ = true;
}

// Removes names last in, first out, those from register_unit() included.
void UnitLoader::finalize() {
    while (!units_.empty()) units_.pop_back();
    initialized_ = false;
}

void UnitLoader::unload() const {
    // Tests the list rather than the flag, so a single register_unit() without initialize()
    // already makes this throw.
    if (!units_.empty()) throw rtl::Exception("Need call dxFinalize before free library!");
}

void UnitLoader::register_unit(std::string name) { units_.push_back(std::move(name)); }

UnitLoader& unit_loader() {
    // Constructed on the first call, so static initializers elsewhere can already use it.
    static UnitLoader loader;
    return loader;
}

void dxInitialize() { unit_loader().initialize(); }
void dxFinalize() { unit_loader().finalize(); }

}  // namespace grid
