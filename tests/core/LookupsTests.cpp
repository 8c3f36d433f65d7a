/*
 * Pins the fixed name tables and text mappings of Lookups by literal values. A table position is
 * the numeric value itself, and the mappings match exact, case-sensitive text, falling back to a
 * neutral answer when nothing matches.
 */
#include "core/helpers/Lookups.h"

#include <gtest/gtest.h>

using namespace Jobvane::Core;

TEST(Lookups, TablesAreIndexedByValue) {
    // The sizes are asserted first because reading past the end of a shorter list below would
    // crash the test run.
    ASSERT_EQ(Lookups::StatusNames().size(), 5);
    ASSERT_EQ(Lookups::PriorityNames().size(), 4);
    EXPECT_EQ(Lookups::StatusNames()[2], "In Progress");
    EXPECT_EQ(Lookups::StatusNames()[4], "Closed");
    EXPECT_EQ(Lookups::PriorityNames()[3], "High");
    EXPECT_EQ(Lookups::PriorityNames()[1], "Low");
    EXPECT_EQ(Lookups::TwoChoices().size(), 2);
}

TEST(Lookups, ValueOfNameColoursStatusesAndPriorities) {
    const struct {
        QString Name;
        const char* Colour;
    } cases[] = {
        {"Open", "#EC4A5E"},          {"In Progress", "#3478F6"}, {"On Hold", "#F5A354"}, {"Closed", "#57B15C"},
        {"Low", "#57B15C"},           {"Medium", "#F5A354"},      {"High", "#EC4A5E"},    {"high", "#4A4A4A"},
        {"Select status", "#4A4A4A"}, {QString(""), "#4A4A4A"},   {QString(), "#4A4A4A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Lookups::ValueOfName(c.Name), QString(c.Colour)) << c.Name.toStdString();
}

TEST(Lookups, PriorityValueRanksHighFirst) {
    EXPECT_EQ(Lookups::PriorityValue("High"), "1");
    EXPECT_EQ(Lookups::PriorityValue("Medium"), "2");
    EXPECT_EQ(Lookups::PriorityValue("Low"), "3");
    // Ranks are text. A name in the wrong case counts as unknown and ranks "0", just like null.
    EXPECT_EQ(Lookups::PriorityValue("LOW"), "0");
    EXPECT_EQ(Lookups::PriorityValue(QString()), "0");
}

TEST(Lookups, StatusNameTurnsCodesIntoNamesAndLeavesOtherTexts) {
    EXPECT_EQ(Lookups::StatusName("InProgress"), "In Progress");
    EXPECT_EQ(Lookups::StatusName("OnHold"), "On Hold");
    EXPECT_EQ(Lookups::StatusName("Open"), "Open");
    // Unmatched text comes back unchanged, and null stays null instead of turning into empty text.
    EXPECT_EQ(Lookups::StatusName("inprogress"), "inprogress");
    EXPECT_EQ(Lookups::StatusName("High"), "High");
    EXPECT_TRUE(Lookups::StatusName(QString()).isNull());
}
