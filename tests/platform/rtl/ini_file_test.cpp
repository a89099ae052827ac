/*
 * Checks an INI file held in memory, from parsing and typed reads to writing and saving. Lookups
 * ignore case, while the text keeps the order and first spelling of sections and keys. A read that
 * finds no usable value returns the caller's default, so the tests choose defaults that differ
 * from the stored value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/rtl/ini_file.hpp"

using namespace rtl;

namespace {

// The text is untidy on purpose for the parser: a comment, blanks inside the brackets and around a
// key and its value, and both CRLF and LF line ends.
const char* kPreferences =
    "; saved by the order list\r\n"
    "[chkAbertos]\r\n"
    "Checked=True\r\n"
    "\r\n"
    "[ chkFechados ]\r\n"
    " Checked = False \r\n"
    "Count=12\r\n"
    "Hex=0x1F\r\n"
    "Ratio=2.5\r\n"
    "Flag=1\r\n"
    "Checked=True\n";  // a repeated key keeps the first value

}  // namespace

TEST(TMemIniFile, ReadsSectionsAndKeysWithoutRegardToCase) {
    const TMemIniFile ini = TMemIniFile::FromText(kPreferences);
    EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"chkAbertos", "chkFechados"}));
    EXPECT_EQ(ini.ReadString("CHKABERTOS", "checked", "x"), "True");
    EXPECT_EQ(ini.ReadString("chkFechados", "Checked", "x"), "False");
    EXPECT_TRUE(ini.ReadBool("chkAbertos", "Checked", false));
    EXPECT_FALSE(ini.ReadBool("chkFechados", "Checked", true));
    EXPECT_TRUE(ini.ReadBool("chkFechados", "Flag", false));
    // Count is 12, so a number other than 1 also reads as true.
    EXPECT_TRUE(ini.ReadBool("chkFechados", "Count", false));
    EXPECT_TRUE(ini.ReadBool("chkFechados", "missing", true));
    EXPECT_EQ(ini.ReadInteger("chkFechados", "count", 0), 12);
    // The 0x prefix marks hexadecimal: 1F is 16 + 15 = 31.
    EXPECT_EQ(ini.ReadInteger("chkFechados", "Hex", 0), 31);
    // The stored text "False" is not a number, so the default comes back instead of an exception.
    EXPECT_EQ(ini.ReadInteger("chkFechados", "Checked", -5), -5);
    EXPECT_DOUBLE_EQ(ini.ReadFloat("chkFechados", "Ratio", 0), 2.5);
    EXPECT_EQ(ini.ReadString("nowhere", "Checked", "fallback"), "fallback");
    EXPECT_EQ(ini.ReadSection("chkfechados"),
              (std::vector<std::string>{"Checked", "Count", "Hex", "Ratio", "Flag"}));
    EXPECT_EQ(ini.ReadSectionValues("chkAbertos").Text(), "Checked=True\r\n");
    EXPECT_TRUE(ini.ValueExists("chkabertos", "CHECKED"));
    // The whole name must match; a shared beginning is not enough.
    EXPECT_FALSE(ini.SectionExists("chk"));
}

TEST(TMemIniFile, WritesAndRoundTripsText) {
    TMemIniFile ini;
    ini.WriteString("Geral", "Nome", "Ação");
    ini.WriteInteger("Geral", "Linhas", 40);
    ini.WriteBool("chkX", "Checked", true);
    ini.WriteFloat("chkX", "Fator", 1.25);
    ini.WriteString("GERAL", "nome", "Outra");  // same key, first spelling kept
    // A blank line parts the sections and none follows the last. The boolean is stored as 1 and
    // the float with a dot, although the default format settings use a comma.
    EXPECT_EQ(ini.Text(),
              "[Geral]\r\nNome=Outra\r\nLinhas=40\r\n\r\n[chkX]\r\nChecked=1\r\nFator=1.25\r\n");
    EXPECT_EQ(TMemIniFile::FromText(ini.Text()).Text(), ini.Text());

    ini.DeleteKey("geral", "LINHAS");
    ini.EraseSection("CHKX");
    EXPECT_EQ(ini.Text(), "[Geral]\r\nNome=Outra\r\n");
}

TEST(TMemIniFile, FileRoundTripAndMissingFile) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("rtl_ini_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "PREFS.INI").string();
    // This must come before the save: a path without a file loads as an empty INI rather than an
    // error.
    EXPECT_TRUE(TMemIniFile::LoadFromFile(path).ReadSections().empty());

    const TMemIniFile ini = TMemIniFile::FromText(kPreferences);
    ini.SaveToFile(path);
    EXPECT_EQ(TMemIniFile::LoadFromFile(path).Text(), ini.Text());
    std::filesystem::remove_all(dir);
}
