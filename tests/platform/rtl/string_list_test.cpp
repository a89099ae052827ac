/*
 * Checks a list of strings that can also be read as text, as name=value pairs and as comma text,
 * and that can keep itself sorted. These views share the same lines, so SetText or SetCommaText
 * replaces what the index and name lookups see.
 */
#include <gtest/gtest.h>

#include "platform/rtl/exceptions.hpp"
#include "platform/rtl/string_list.hpp"

using namespace rtl;

TEST(TStringList, TextJoinsWithCrlfAndSplitsAnyLineBreak) {
    TStringList list;
    list.Add("SELECT *");
    list.Add("FROM DUAL");
    EXPECT_EQ(list.Text(), "SELECT *\r\nFROM DUAL\r\n");

    list.SetText("a\r\nb\nc\rd");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The last line break closes "b" and opens no further line, while the empty line in the middle
    // is kept.
    list.SetText("a\r\n\r\nb\r\n");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"a", "", "b"}));
    list.SetText("");
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(TStringList::FromText(list.Text()), list);
}

TEST(TStringList, EditingByIndex) {
    TStringList list = TStringList::FromText("one\ntwo\nthree");
    list.Insert(1, "um");
    // The insert has moved "three" from index 2 to 3, so this removes it.
    list.Delete(3);
    list.SetStrings(0, "zero");
    // An index equal to the count is allowed and appends; the Insert at 6 below, on four lines, is
    // refused.
    list.Insert(list.Count(), "end");
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"zero", "um", "two", "end"}));
    EXPECT_EQ(list.IndexOf("TWO"), 2);
    EXPECT_EQ(list.IndexOf("three"), -1);
    EXPECT_THROW(list.Strings(4), EListError);
    EXPECT_THROW(list.Delete(4), EListError);
    EXPECT_THROW(list.Insert(6, "x"), EListError);
}

TEST(TStringList, NameValueLines) {
    TStringList params;
    params.Add("USER NAME=ZAVRO");
    params.Add("server name=prod");
    params.Add("PATH=a=b");
    params.Add("no value line");
    EXPECT_EQ(params.Values("user name"), "ZAVRO");
    // Only the first equals sign parts name from value, so the value keeps the second one.
    EXPECT_EQ(params.Values("Path"), "a=b");
    EXPECT_EQ(params.Values("missing"), "");
    EXPECT_EQ(params.Names(1), "server name");
    EXPECT_EQ(params.Names(3), "");
    EXPECT_EQ(params.ValueFromIndex(2), "a=b");

    // The line is replaced in its place and takes the new spelling of the name; a name not yet in
    // the list, such as PASSWORD, goes to the end.
    params.SetValues("SERVER NAME", "test");
    params.SetValues("PASSWORD", "x");
    params.SetValues("user name", "");  // an empty value removes the line
    EXPECT_EQ(params.lines(), (std::vector<std::string>{"SERVER NAME=test", "PATH=a=b",
                                                        "no value line", "PASSWORD=x"}));
}

TEST(TStringList, CommaTextQuotesWhenNeededAndRoundTrips) {
    TStringList list;
    for (const char* item : {"a", "b c", "d,e", "say \"hi\"", ""}) list.Add(item);
    // Items with a blank, a comma or a quote are quoted, and so is the empty one, which would
    // otherwise leave nothing to show it. Quotes inside an item are doubled.
    EXPECT_EQ(list.CommaText(), "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\",\"\"");
    TStringList back;
    back.SetCommaText(list.CommaText());
    EXPECT_EQ(back, list);
    // Outside quotes a blank separates as a comma does, a comma with a blank after it counts once,
    // and two commas in a row hold an empty item.
    back.SetCommaText("x y, z,,w");
    EXPECT_EQ(back.lines(), (std::vector<std::string>{"x", "y", "z", "", "w"}));
}

TEST(TStringList, SortedListAddsInPlace) {
    TStringList list = TStringList::FromText("pera\nbanana");
    list.SetSorted(true);
    list.Add("Abacaxi");
    list.Add("caju");
    list.Add("Ácido");
    // Portuguese order: the accent only breaks a tie.
    EXPECT_EQ(list.lines(), (std::vector<std::string>{"Abacaxi", "Ácido", "banana", "caju", "pera"}));
    // A position chosen by the caller could break the order, so a sorted list refuses it.
    EXPECT_THROW(list.Insert(0, "z"), EListError);
}
