/*
 * Checks how a JSON Web Token's text is turned into a list of claims and how one claim is looked
 * up by type. The helpers build tokens from plain JSON, so a test states the payload it means and
 * compares the claims that come back. Nothing here computes a signature: the third part is fixed
 * text, and the tests look at its characters, not at whether it matches.
 */
#include "core/helpers/TokenReader.h"

#include <QByteArray>
#include <gtest/gtest.h>

using namespace Jobvane::Core;

namespace {

QString Part(const QByteArray& json) {
    return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The defaults make a well-formed token, so a test overrides just the part it is about.
QString Token(const QByteArray& payload, const QByteArray& header = R"({"alg":"HS256","typ":"JWT"})",
              const QString& signature = "c2lnbmF0dXJl") {
    return Part(header) + "." + Part(payload) + "." + signature;
}

} // namespace

// The expected order is not alphabetical, so a reader that goes through a key-sorted object would
// fail. The numeric exp must come out as plain digits, and lookup is case-sensitive.
TEST(TokenReader, ReadsTheClaimsInTheTokensOrder) {
    // The five claims the sign-in stores, between standard ones; the UTF-8 name needs the URL-safe
    // alphabet and no padding.
    const QString token = Token(R"({"sub":"ana@example.org","org_id":"42","name":"Ana Müller?>","role":"Manager",)"
                                R"("user_id":"u-17","facility":"7","exp":1767225600,"iss":"jobvane"})");
    const auto claims = TokenReader::ReadClaims(token);
    ASSERT_TRUE(claims.has_value());
    const QList<TokenReader::Claim> expected{
        {"sub", "ana@example.org"}, {"org_id", "42"},  {"name", "Ana Müller?>"}, {"role", "Manager"},
        {"user_id", "u-17"},        {"facility", "7"}, {"exp", "1767225600"},    {"iss", "jobvane"},
    };
    EXPECT_EQ(*claims, expected);
    EXPECT_EQ(TokenReader::FindClaim(*claims, "user_id"), QString("u-17"));
    EXPECT_EQ(TokenReader::FindClaim(*claims, "User_Id"), std::nullopt);
}

// An array repeats its type once per element, in order, so a lookup of role gives Manager and not
// Technician. A nested object stays one claim holding compact JSON, and null becomes empty text.
TEST(TokenReader, ListsGiveOneClaimPerElementAndTheFirstOfATypeIsFound) {
    const auto claims = TokenReader::ReadClaims(
        Token(R"({"role":["Manager","Technician"],"admin":true,"scope":{"a":1},"nothing":null,"ratio":1.5})"));
    ASSERT_TRUE(claims.has_value());
    const QList<TokenReader::Claim> expected{
        {"role", "Manager"},     {"role", "Technician"}, {"admin", "true"},
        {"scope", R"({"a":1})"}, {"nothing", ""},        {"ratio", "1.5"},
    };
    EXPECT_EQ(*claims, expected);
    EXPECT_EQ(TokenReader::FindClaim(*claims, "role"), QString("Manager"));
}

// The empty signature still leaves the second dot in place, which keeps three parts; header and
// payload without that dot are refused in the next test.
TEST(TokenReader, AcceptsAnUnsignedToken) {
    const auto claims = TokenReader::ReadClaims(Token(R"({"sub":"x"})", R"({"alg":"none"})", ""));
    ASSERT_TRUE(claims.has_value());
    EXPECT_EQ(claims->size(), 1);
}

TEST(TokenReader, TextsThatAreNoTokenGiveNothing) {
    const QString header = Part(R"({"alg":"HS256"})");
    const QString payload = Part(R"({"sub":"x"})");
    // Header and payload are good on their own, so a case fails for its named defect. The last one
    // is valid JSON of 300,008 bytes, about 400,000 characters once encoded, so its size alone
    // must get it refused.
    const struct {
        const char* Why;
        QString Text;
    } cases[] = {
        {"null", QString()},
        {"empty", QString("")},
        {"no dots", QString("notatoken")},
        {"two parts", header + "." + payload},
        {"four parts", header + "." + payload + ".sig.extra"},
        {"empty payload", header + "..sig"},
        {"bad base64 in the payload", header + ".e30*.sig"},
        {"standard base64 alphabet", header + "." + payload + "+/.sig"},
        {"bad base64 length", header + ".e.sig"},
        {"payload not JSON", header + "." + Part("not json") + ".sig"},
        {"payload not an object", header + "." + Part("[1,2]") + ".sig"},
        {"header not JSON", Part("{") + "." + payload + ".sig"},
        {"bad signature characters", header + "." + payload + ".si g"},
        {"spaces around", " " + header + "." + payload + ".sig "},
        {"too long", header + "." + Part("{\"a\":\"" + QByteArray(300'000, 'x') + "\"}") + ".sig"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TokenReader::ReadClaims(c.Text), std::nullopt) << c.Why;
}
