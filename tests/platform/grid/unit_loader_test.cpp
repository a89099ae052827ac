/*
 * Checks the order of calls a UnitLoader insists on: initialize() registers units, finalize()
 * clears them, and unload() raises for as long as anything is registered.
 */
#include "platform/grid/unit_loader.hpp"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.hpp"

namespace {

TEST(UnitLoader, UnloadingWithoutFinalizeIsRefused) {
    grid::UnitLoader loader;
    loader.unload();  // never initialized: nothing registered
    loader.initialize();
    EXPECT_GT(loader.registered_count(), 0u);
    loader.register_unit("U_DigitacaoPedido");
    // The exception is caught by hand because its exact text is checked as well as its type.
    try {
        loader.unload();
        FAIL() << "unload with registered units must raise";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Need call dxFinalize before free library!");
    }
    loader.finalize();
    EXPECT_EQ(loader.registered_count(), 0u);
    EXPECT_NO_THROW(loader.unload());
}

TEST(UnitLoader, SecondInitializeRegistersNothingMore) {
    grid::UnitLoader loader;
    loader.initialize();
    // The count is compared with itself, so the test doesn't depend on how many units are
    // registered.
    const auto count = loader.registered_count();
    loader.initialize();
    EXPECT_EQ(loader.registered_count(), count);
}

}  // namespace
