#pragma once
// Text measured with the same fonts the devices draw with, so the engine's
// stretched bands and auto-sized labels match the printed result.
#include <string>
#include <vector>

#include "platform/report/units.hpp"

namespace report {

// Advance width of one line of text, in points.
double textWidthPoints(const Font& font, const std::string& text);
// Distance between two baselines, in points.
double lineHeightPoints(const Font& font);
// Lines no wider than widthPoints: breaks at blanks, keeps explicit line
// breaks ("\n" or "\r\n"); a word longer than a line stays whole.
std::vector<std::string> wrapText(const Font& font, const std::string& text, double widthPoints);

}  // namespace report
