// What a failed comparison says of Qt's text types: the text itself, quoted and escaped as for a
// std::string, not a list of characters or raw bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

TEST(FailureMessage, QtTextPrintsAsText) {
    struct Case {
        const char* Name;
        std::string Printed;
        std::string Expected;
    };
    const Case cases[] = {
        {"text", ::testing::PrintToString(QStringLiteral("Boiler room")), "\"Boiler room\""},
        {"empty text", ::testing::PrintToString(QString()), "\"\""},
        {"quote and line break", ::testing::PrintToString(QStringLiteral("a \"b\"\nc")), "\"a \\\"b\\\"\\nc\""},
        {"beyond ASCII", ::testing::PrintToString(QStringLiteral("Caf\u00e9 \u2713")), "\"Caf\u00e9 \u2713\""},
        {"bytes", ::testing::PrintToString(QByteArray("Bearer a.b.c")), "\"Bearer a.b.c\""},
        {"list of texts", ::testing::PrintToString(QStringList{QStringLiteral("Lobby"), QStringLiteral("Unit 1A")}),
         "{ \"Lobby\", \"Unit 1A\" }"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THAT(c.Printed, ::testing::HasSubstr(c.Expected));
    }
}
