#pragma once
// The faces the screens name and the font files that stand for them.
//
// The screens were drawn in pixels for Windows faces (MS Sans Serif 8, Lucida
// Console, Courier New ...). Each of those names maps to one family whose
// files the driver registers itself from the packages scripts/setup
// installs, so what a window measures never depends on which other fonts a
// machine has (fontconfig would otherwise pick a stand-in by its own rules,
// and a machine that gains the URW faces answers "Courier New" differently).
// Where a metric-compatible face exists it is the one: Liberation Sans for
// Arial and Helvetica, Liberation Mono for Courier New, Liberation Serif for
// Times New Roman; the narrow dialog faces (MS Sans Serif, Tahoma) take
// Liberation Sans too, the closest in width of the three.
#include <QString>
#include <string>
#include <vector>

namespace forms_qt {

// One file of a mapped family, and whether it was registered.
struct FaceFile {
    QString family;  // the family the driver asks for
    QString path;
    bool loaded = false;
};

// Registers the mapped families' files once (later calls do nothing) and
// lists them; a file that is missing is listed unloaded, and its family is
// then left to the machine's fonts.
const std::vector<FaceFile>& LoadFaces();

// The family a face named by a screen maps to; any name the table does not
// know takes the default face's family.
QString FamilyFor(const std::string& face);

// Whether a face named by a screen is fixed-pitch (its columns line up).
bool FixedPitchFace(const std::string& face);

// Pixels of the em for a size in points: the screens' sizes are points at
// 96 dots an inch, whatever the display's own resolution.
int PixelSizeFor(int points);

}  // namespace forms_qt
