#include "platform/i18n/localizer.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/rtl/exceptions.hpp"

namespace {

const char* const kThreeLanguages =
    "[Português]\r\nsGridFilterAll=(Todos)\r\n"
    "[Español]\r\nsGridFilterAll=(Todos los)\r\nsGridExportDone=Exportación concluida\r\n"
    "[English]\r\nsGridFilterAll=(All)\r\n";

TEST(Localizer, LanguageIndexIsClampedToTheLastSection) {
    struct Case {
        int asked;
        int selected;
    };
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{40, 2}, Case{-1, -1}}) {
        i18n::Localizer localizer;
        localizer.load_from_text(kThreeLanguages);
        localizer.set_language_index(c.asked);
        EXPECT_EQ(localizer.language_index(), c.selected) << "asked " << c.asked;
    }
}

TEST(Localizer, EmptyFileSelectsNoLanguageAndKeepsBuiltInTexts) {
    i18n::Localizer localizer;
    localizer.load_from_text("");
    localizer.set_language_index(1);
    localizer.set_active(true);
    EXPECT_EQ(localizer.language_index(), -1);
    EXPECT_EQ(localizer.text("sGridFilterAll", "(Tudo)"), "(Tudo)");
}

TEST(Localizer, ActiveLocalizerGivesTheSelectedLanguageAndFallsBackPerText) {
    i18n::Localizer localizer;
    localizer.load_from_text(kThreeLanguages);
    localizer.set_language_index(1);
    EXPECT_EQ(localizer.text("sGridFilterAll", "(Tudo)"), "(Tudo)") << "inactive: built-in";
    localizer.set_active(true);
    EXPECT_EQ(localizer.language_name(), "Español");
    EXPECT_EQ(localizer.text("sGridFilterAll", "(Tudo)"), "(Todos los)");
    EXPECT_EQ(localizer.text("sGridNoData", "<Sem dados>"), "<Sem dados>") << "missing key: built-in";
}

TEST(Localizer, LoadsAFileAndRefusesAnUnreadableOne) {
    const std::string path = ::testing::TempDir() + "traducaodevexpress.ini";
    {
        std::ofstream out(path, std::ios::binary);
        out << kThreeLanguages;
    }
    i18n::Localizer localizer;
    localizer.load_from_file(path);
    EXPECT_EQ(localizer.languages(), (std::vector<std::string>{"Português", "Español", "English"}));
    std::remove(path.c_str());
    EXPECT_THROW(localizer.load_from_file(::testing::TempDir()), rtl::Exception) << "a folder is not readable";
}

}  // namespace
