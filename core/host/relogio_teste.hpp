#pragma once
// A clock for tests of the clock check: when DOVR_TEST_CLOCK is set as the
// library loads, the library's clock reads that variable ("yyyy-mm-dd
// hh:nn:ss") each time it is asked, so a test can move the library's local
// time after loading it. Without the variable the system clock stays.
namespace biblioteca {

void InstalaRelogioDeTeste();

}  // namespace biblioteca
