// The faces the screens name resolve to the files the driver registers, at
// the size the screens were drawn at, whatever other fonts the machine has
// (CTest runs these tests again under a font configuration with the URW
// faces, whose "Courier New" and "Arial" fontconfig would otherwise answer).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <cstdlib>
#include <string>

#include "platform/forms/types.hpp"
#include "platform/forms_qt/faces.hpp"
#include "platform/forms_qt/qt_text.hpp"
#include "platform/forms_qt/qt_user.hpp"

namespace {

TEST(FacesTest, EveryMappedFileIsRegistered) {
    const auto& faces = forms_qt::LoadFaces();
    ASSERT_FALSE(faces.empty());
    for (const forms_qt::FaceFile& face : faces)
        EXPECT_TRUE(face.loaded) << face.path.toStdString() << " (scripts/setup installs fonts-liberation2)";
}

// The second run of the window tests really has the URW faces, whose
// fontconfig rules take "Courier New", "Arial" and "Times New Roman" for
// themselves.
TEST(FacesTest, TheURWRunHasTheURWFaces) {
    const char* config = std::getenv("FONTCONFIG_FILE");
    if (!config || !std::string(config).ends_with("fonts-urw.conf")) GTEST_SKIP() << "only under the URW configuration";
    // Qt names a family found under two foundries "Family [Foundry]".
    const QStringList families = QFontDatabase::families();
    for (const QString urw : {"Nimbus Mono PS", "Nimbus Sans", "Nimbus Roman"})
        EXPECT_TRUE(families.contains(urw) || !families.filter(QRegularExpression("^" + urw + " \\[")).isEmpty())
            << urw.toStdString() << " (scripts/setup installs fonts-urw-base35)";
}

TEST(FacesTest, EachFaceTheScreensNameResolvesToItsMappedFamily) {
    struct Case {
        const char* face;
        int size;
        const char* family;
        bool fixed;
        int pixels;
    } const cases[] = {
        {"MS Sans Serif", 8, "Liberation Sans", false, 11},  // every control that sets no font
        {"Arial", 8, "Liberation Sans", false, 11},
        {"Tahoma", 10, "Liberation Sans", false, 13},
        {"Courier New", 10, "Liberation Mono", true, 13},
        {"Lucida Console", 9, "Liberation Mono", true, 12},  // the expedition check's report
        {"Times New Roman", 12, "Liberation Serif", false, 16},
        {"A Face Nobody Has", 8, "Liberation Sans", false, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        forms::TFont font;
        font.Name = c.face;
        font.Size = c.size;
        const QFont q = forms_qt::ToQFont(font);
        const QFontInfo resolved(q);
        EXPECT_EQ(resolved.family().toStdString(), c.family);
        EXPECT_EQ(resolved.fixedPitch(), c.fixed);
        EXPECT_EQ(q.pixelSize(), c.pixels);
    }
}

TEST(FacesTest, TheDriverGivesTheApplicationTheScreensFaceWhileItRuns) {
    const QFont before = QApplication::font();
    {
        forms_qt::QtUser user;
        EXPECT_EQ(QFontInfo(QApplication::font()).family().toStdString(), "Liberation Sans");
        EXPECT_EQ(QApplication::font().pixelSize(), 11);
    }
    EXPECT_EQ(QApplication::font(), before);
}

}  // namespace
