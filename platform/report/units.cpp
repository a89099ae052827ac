/*
 * Converts lengths by way of points, so each unit needs a single factor.
 */
#include "platform/report/units.hpp"

namespace report {

namespace {
constexpr double kPointsPerInch = 72.0;
constexpr double kMmPerInch = 25.4;
constexpr double kScreenPixelsPerInch = 96.0;

// One millimetre is 72 / 25.4, about 2.835 points; one screen pixel is 72 / 96 = 0.75.
double pointsPerUnit(Unit unit) {
    return unit == Unit::Millimetre ? kPointsPerInch / kMmPerInch : kPointsPerInch / kScreenPixelsPerInch;
}
}  // namespace

double toPoints(double value, Unit unit) { return value * pointsPerUnit(unit); }
double fromPoints(double points, Unit unit) { return points / pointsPerUnit(unit); }
double fromMillimetres(double mm, Unit unit) { return fromPoints(mm * kPointsPerInch / kMmPerInch, unit); }

}  // namespace report
