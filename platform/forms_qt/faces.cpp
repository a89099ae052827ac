/*
 * Turns a face name from a screen into one of three Liberation families, and a point size into
 * pixels. A name is first sorted into a kind, then the kind is looked up in the table that also
 * lists the font files. FamilyFor registers those files with Qt before it answers, so a font built
 * from its result can find them; FixedPitchFace needs only the name and loads nothing.
 */
#include "platform/forms_qt/faces.hpp"

#include <QFontDatabase>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <cmath>

namespace forms_qt {

namespace {

// Where Debian's fonts-liberation2 puts its files.
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";

enum class Kind { Sans, Mono, Serif };

struct Family {
    Kind kind;
    const char* name;
    std::array<const char*, 4> files;  // regular, bold, italic, bold italic
};

constexpr std::array<Family, 3> kFamilies{{
    {Kind::Sans,
     "Liberation Sans",
     {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
      "LiberationSans-BoldItalic.ttf"}},
    {Kind::Mono,
     "Liberation Mono",
     {"LiberationMono-Regular.ttf", "LiberationMono-Bold.ttf", "LiberationMono-Italic.ttf",
      "LiberationMono-BoldItalic.ttf"}},
    {Kind::Serif,
     "Liberation Serif",
     {"LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf", "LiberationSerif-Italic.ttf",
      "LiberationSerif-BoldItalic.ttf"}},
}};

// The Windows faces the screens and their reports name.
Kind KindOf(const std::string& face) {
    static const QStringList mono = {"Lucida Console", "Courier New", "Courier",  "Consolas",
                                     "Fixedsys",       "Terminal",    "Lucida Sans Typewriter"};
    static const QStringList serif = {"Times New Roman", "Times", "MS Serif"};
    // Spaces around the name and its case do not matter: " courier new " is Mono. An unlisted name
    // such as Verdana falls through to Sans.
    const QString name = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).trimmed();
    if (mono.contains(name, Qt::CaseInsensitive)) return Kind::Mono;
    if (serif.contains(name, Qt::CaseInsensitive)) return Kind::Serif;
    return Kind::Sans;
}

const Family& FamilyOf(Kind kind) {
    for (const Family& f : kFamilies)
        if (f.kind == kind) return f;
    return kFamilies.front();
}

}  // namespace

const std::vector<FaceFile>& LoadFaces() {
    // The static local does the loading on the first call only. Qt's font database needs the
    // application object, so that call must come after it exists.
    static const std::vector<FaceFile> faces = [] {
        std::vector<FaceFile> list;
        for (const Family& family : kFamilies) {
            for (const char* file : family.files) {
                FaceFile f;
                f.family = QString::fromLatin1(family.name);
                f.path = QString::fromLatin1(kLiberation) + QString::fromLatin1(file);
                const int id = QFontDatabase::addApplicationFont(f.path);
                // Qt gives -1 for a file it cannot load. The family is checked too, because a file
                // that loads under another name would not answer to the one FamilyFor returns.
                f.loaded = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(f.family);
                if (!f.loaded)
                    qWarning("fonte %s ausente (%s): os textos das telas podem não caber; scripts/setup instala "
                             "fonts-liberation2",
                             family.name, qPrintable(f.path));
                list.push_back(f);
            }
        }
        return list;
    }();
    return faces;
}

QString FamilyFor(const std::string& face) {
    LoadFaces();
    return QString::fromLatin1(FamilyOf(KindOf(face)).name);
}

bool FixedPitchFace(const std::string& face) { return KindOf(face) == Kind::Mono; }

// 8 points are 10.67 pixels and round to 11; 9 points are exactly 12.
int PixelSizeFor(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace forms_qt
