/*
 * Pins the exact messages and the limits of the form checks. The email and password checks return
 * a bool and write their message through an argument; the others return the message itself, where
 * empty text means the input passed. Inputs sit on both sides of each limit, so a bound moved by
 * one breaks a test. Null and empty strings are tried separately because some checks treat them
 * differently.
 */
#include "core/helpers/Validator.h"

#include <gtest/gtest.h>

using namespace Jobvane::Core;

namespace {

// Expected texts are written out here, not taken from the validator, so a change of wording there
// has to be repeated here.
const char* EmailRequired = "Please enter your email address.";
const char* EmailTooLong = "The email address must be 50 characters or fewer.";
const char* EmailInvalid = "Please enter a valid email address.";
const char* PasswordRequired = "Please enter your password.";
const char* PasswordLength = "The password must be 8 to 20 characters long.";

// A valid address of the given length.
QString EmailOfLength(int length) { return QString(length - 12, 'a') + "@example.org"; }

} // namespace

// Order shows where an input breaks two rules: 51 x's have no @ either, yet the length message
// wins over the invalid one. Outer spaces don't count: 50 characters with five spaces around them
// still pass. The last two cases hold a valid address inside a longer text, so the whole text has
// to match, across a line break too.
TEST(Validator, EmailChecksInOrder) {
    const struct {
        QString Text;
        bool Valid;
        const char* Message;
    } cases[] = {
        {QString(), false, EmailRequired},
        {"", false, EmailRequired},
        {"     ", false, EmailRequired},
        {EmailOfLength(50), true, ""},
        {"   " + EmailOfLength(50) + "  ", true, ""},
        {EmailOfLength(51), false, EmailTooLong},
        {QString(51, 'x'), false, EmailTooLong},
        {"ana@example.org", true, ""},
        {"ana.b+work@mail.example.co", true, ""},
        {"ana@example", false, EmailInvalid},
        {"ana.example.org", false, EmailInvalid},
        {"ana@@example.org", false, EmailInvalid},
        {"ana smith@example.org", false, EmailInvalid},
        {"ana@-example.org", false, EmailInvalid},
        {"x ana@example.org", false, EmailInvalid},
        {"ana@example.org\nx", false, EmailInvalid},
    };
    for (const auto& c : cases) {
        // Starting from a non-empty text proves that a valid input clears the message instead of
        // leaving the old one.
        QString message = "stale";
        EXPECT_EQ(Validator::ValidateEmail(c.Text, message), c.Valid) << c.Text.toStdString();
        EXPECT_EQ(message, QString(c.Message)) << c.Text.toStdString();
    }
}

// Eight spaces would satisfy the 8 to 20 range but get the required message, so blankness is
// tested before length.
TEST(Validator, PasswordLengthBounds) {
    const struct {
        QString Text;
        bool Valid;
        const char* Message;
    } cases[] = {
        {QString(), false, PasswordRequired},      {"", false, PasswordRequired}, {"        ", false, PasswordRequired},
        {QString(7, 'p'), false, PasswordLength},  {QString(8, 'p'), true, ""},   {QString(20, 'p'), true, ""},
        {QString(21, 'p'), false, PasswordLength},
    };
    for (const auto& c : cases) {
        QString message = "stale";
        EXPECT_EQ(Validator::ValidatePassword(c.Text, message), c.Valid) << c.Text.size();
        EXPECT_EQ(message, QString(c.Message)) << c.Text.size();
    }
}

TEST(Validator, ConfirmPasswordHasItsOwnRequiredMessageAndSharesTheLengthMessage) {
    // One variable serves all three calls, so the last check also proves that success wipes the
    // length message left by the call before.
    QString message;
    EXPECT_FALSE(Validator::ValidateConfirmPassword("", message));
    EXPECT_EQ(message, "Please confirm your password.");
    EXPECT_FALSE(Validator::ValidateConfirmPassword(QString(21, 'p'), message));
    EXPECT_EQ(message, PasswordLength);
    EXPECT_TRUE(Validator::ValidateConfirmPassword(QString(8, 'p'), message));
    EXPECT_EQ(message, "");
}

// Null passes while empty fails, so a caller must not swap QString() for an empty literal.
TEST(Validator, MaxLength100Bounds) {
    EXPECT_EQ(Validator::ValidateMaxLength100(QString(100, 't')), "");
    EXPECT_EQ(Validator::ValidateMaxLength100(QString(101, 't')), "The title must be 100 characters or fewer.");
    EXPECT_EQ(Validator::ValidateMaxLength100(""), "Please enter a title.");
    EXPECT_EQ(Validator::ValidateMaxLength100(QString()), "");
}

TEST(Validator, RequiredChecksFailOnlyTheEmptyTextEachWithItsOwnMessage) {
    using Check = QString (*)(const QString&);
    // The checks share one signature, so a table of function pointers can run them all through the
    // same three inputs. As with the title, null counts as no error.
    const struct {
        Check Validate;
        const char* Message;
    } checks[] = {
        {&Validator::ValidateRequired1, "Please enter a description."},
        {&Validator::ValidateRequired2, "Please select a facility."},
        {&Validator::ValidateRequired3, "Please select a unit."},
        {&Validator::ValidateRequired4, "Please select a priority."},
        {&Validator::ValidateRequired5, "Please enter a note."},
        {&Validator::ValidateRequired6, "Please enter your name."},
    };
    for (const auto& c : checks) {
        EXPECT_EQ(c.Validate(""), QString(c.Message));
        EXPECT_EQ(c.Validate(QString()), "") << c.Message;
        EXPECT_EQ(c.Validate("x"), "") << c.Message;
    }
}

// Lengths of 7 to 13 pass, and inner spaces and punctuation count towards them: "555 123" is 7 and
// passes, "555123" is 6 and fails. A letter or a dot fails even at an allowed length. Null is
// invalid here, unlike in the required checks.
TEST(Validator, PhoneLengthAndCharacters) {
    const char* invalid = "Please enter a valid contact number.";
    const struct {
        QString Text;
        const char* Message;
    } cases[] = {
        {"555 123", ""},         {"+1 (555) 12-34", invalid}, // 14 characters
        {"+1 (555) 12-3", ""},                                // 13
        {"  5551234  ", ""},     {"555123", invalid},         {"55512345678901", invalid},
        {"555x123456", invalid}, {"555.123456", invalid},     {"", invalid},
        {QString(), invalid},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Validator::ValidatePhone(c.Text), QString(c.Message)) << c.Text.toStdString();
}

// Null fails here as well, and a single space is enough to pass, so the text isn't trimmed first.
TEST(Validator, NotEmptyFailsNullAndEmpty) {
    EXPECT_EQ(Validator::ValidateNotEmpty(QString()), "This field cannot be empty.");
    EXPECT_EQ(Validator::ValidateNotEmpty(""), "This field cannot be empty.");
    EXPECT_EQ(Validator::ValidateNotEmpty(" "), "");
}
