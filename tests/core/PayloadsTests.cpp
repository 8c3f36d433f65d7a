// The request payloads: their JSON bodies, value semantics and a text form that keeps secrets out.
#include "core/payloads/AddSubTaskPayload.h"
#include "core/payloads/ChangePasswordPayload.h"
#include "core/payloads/ChangePriorityPayload.h"
#include "core/payloads/ChangeStatusPayload.h"
#include "core/payloads/EditSubTaskPayload.h"
#include "core/payloads/ForgotPasswordPayload.h"
#include "core/payloads/ResetPasswordPayload.h"
#include "core/payloads/SetPasswordPayload.h"

#include <gtest/gtest.h>

#include <ostream>

#include <concepts>

using namespace Jobvane::Core;

namespace {

// Holds no character that JSON escapes, so the expected bodies can spell it literally and the text
// tests can search for it.
const QString Secret = QStringLiteral("S3cret!pass");

// The body is serialized while the case list is built, so the test itself only compares bytes.
// PrintTo makes GoogleTest show the case name instead of dumping the struct.
struct BodyCase {
    const char* Name;
    QByteArray Written;
    const char* Expected;
    friend void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.Name; }
};

class PayloadBody : public ::testing::TestWithParam<BodyCase> {};

// Compares the complete text, so member order, spacing and an explicit null count as much as the
// values.
TEST_P(PayloadBody, IsOneObjectWithTheMembersInOrder) { EXPECT_EQ(GetParam().Written, GetParam().Expected); }

// A null description is written as null, not left out, and the priority -2 keeps its sign. The
// lambda turns the case name into the test name, so names must be unique and use only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Payloads, PayloadBody,
    ::testing::Values(
        BodyCase{"ForgotPassword", Json::ToJsonText(ForgotPasswordPayload(QStringLiteral("a@example.org"))),
                 R"({"Email":"a@example.org"})"},
        BodyCase{"ResetPassword",
                 Json::ToJsonText(ResetPasswordPayload(QStringLiteral("v1"), QStringLiteral("v2"), Secret, Secret)),
                 R"({"LinkValue1":"v1","LinkValue2":"v2","Password":"S3cret!pass","ConfirmPassword":"S3cret!pass"})"},
        BodyCase{"ChangePassword", Json::ToJsonText(ChangePasswordPayload(QStringLiteral("old"), Secret, Secret)),
                 R"({"CurrentPassword":"old","NewPassword":"S3cret!pass","ConfirmPassword":"S3cret!pass"})"},
        BodyCase{"SetPassword", Json::ToJsonText(SetPasswordPayload(Secret, Secret)),
                 R"({"NewPassword":"S3cret!pass","ConfirmPassword":"S3cret!pass"})"},
        BodyCase{"AddSubTask", Json::ToJsonText(AddSubTaskPayload(12, 3, QStringLiteral("Check the valve"))),
                 R"({"JobvaneId":12,"UnitId":3,"Description":"Check the valve"})"},
        BodyCase{"EditSubTask", Json::ToJsonText(EditSubTaskPayload(3, QString())),
                 R"({"UnitId":3,"Description":null})"},
        BodyCase{"ChangeStatus", Json::ToJsonText(ChangeStatusPayload(12, 1)), R"({"JobvaneId":12,"Status":1})"},
        BodyCase{"ChangePriority", Json::ToJsonText(ChangePriorityPayload(12, -2)),
                 R"({"JobvaneId":12,"Priority":-2})"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(PayloadValues, EqualPropertiesAreEqualWithEqualHashes) {
    // Two edits of different sub-tasks with the same unit and text are the same body.
    const EditSubTaskPayload a(3, QStringLiteral("Paint"));
    const EditSubTaskPayload b(3, QStringLiteral("Paint"));
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    EXPECT_EQ(Json::ToJsonText(a), Json::ToJsonText(b));

    EXPECT_FALSE(a == EditSubTaskPayload(4, QStringLiteral("Paint")));
    EXPECT_FALSE(a == EditSubTaskPayload(3, QStringLiteral("paint")));
    // Different values may share a hash in general; this pins one pair that has to differ.
    EXPECT_NE(a.GetHashCode(), EditSubTaskPayload(4, QStringLiteral("Paint")).GetHashCode());

    // A null text equals only a null text.
    EXPECT_FALSE(EditSubTaskPayload(3, QString()) == EditSubTaskPayload(3, QStringLiteral("")));
    EXPECT_TRUE(EditSubTaskPayload(3, QString()) == EditSubTaskPayload(3, QString()));
    // A null text must be hashable and give the same result for separate objects.
    EXPECT_EQ(ForgotPasswordPayload(QString()).GetHashCode(), ForgotPasswordPayload(QString()).GetHashCode());
}

TEST(PayloadValues, HashMixesPropertiesInOrder) {
    // hash = ((seed * k + a) * k + b) with k = -1521134295, wrapping: swapping the values changes it.
    EXPECT_NE(ChangeStatusPayload(1, 2).GetHashCode(), ChangeStatusPayload(2, 1).GetHashCode());
    // The sum is done in unsigned 32-bit numbers because signed overflow is undefined in C++. Here
    // k becomes 2773833001 and products wrap modulo 2^32.
    const auto k = static_cast<quint32>(-1521134295);
    const auto base = static_cast<quint32>(ChangeStatusPayload(0, 0).GetHashCode());
    // With both numbers 0 the hash is seed * k * k; adding 1 to the last number adds exactly 1.
    EXPECT_EQ(static_cast<quint32>(ChangeStatusPayload(0, 1).GetHashCode()), base + 1u);
    // The first number is multiplied by k once more than the last: (seed * k + 1) * k + 0 = seed *
    // k * k + k.
    EXPECT_EQ(static_cast<quint32>(ChangeStatusPayload(1, 0).GetHashCode()), base + k);
}

// The two payloads share a shape but are different types: they never compare equal.
static_assert(!std::equality_comparable_with<ChangeStatusPayload, ChangePriorityPayload>);
// Assignment would also compile through an implicit conversion, so this rules out both.
static_assert(!std::is_assignable_v<ChangeStatusPayload&, ChangePriorityPayload>);

TEST(PayloadText, NamesThePropertiesAndNullAsEmpty) {
    // The %2 in the description must survive literally. Chained QString::arg calls would take a
    // marker inside an already inserted value for a placeholder.
    EXPECT_EQ(AddSubTaskPayload(5, 2, QStringLiteral("Fix %2")).ToString(),
              "AddSubTaskPayload { JobvaneId = 5, UnitId = 2, Description = Fix %2 }");
    // A null text adds nothing between "= " and " }", which leaves two spaces in a row.
    EXPECT_EQ(EditSubTaskPayload(2, QString()).ToString(), "EditSubTaskPayload { UnitId = 2, Description =  }");
    EXPECT_EQ(ForgotPasswordPayload(QStringLiteral("a@example.org")).ToString(),
              "ForgotPasswordPayload { Email = a@example.org }");
}

TEST(PayloadText, NeverShowsAPasswordOrAResetLinkValue) {
    const QString link = QStringLiteral("reset-token-8c1f");
    const QStringList texts{ResetPasswordPayload(QStringLiteral("user-1"), link, Secret, Secret).ToString(),
                            ChangePasswordPayload(QStringLiteral("0ldSecret"), Secret, Secret).ToString(),
                            SetPasswordPayload(Secret, Secret).ToString()};
    // The same searches run on the three texts, whichever values went into them. The "(hidden)"
    // check keeps an empty text from passing.
    for (const auto& text : texts) {
        EXPECT_FALSE(text.contains(Secret)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("0ldSecret"))) << text.toStdString();
        EXPECT_FALSE(text.contains(link)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("(hidden)"))) << text.toStdString();
    }
    EXPECT_EQ(SetPasswordPayload(Secret, Secret).ToString(),
              "SetPasswordPayload { NewPassword = (hidden), ConfirmPassword = (hidden) }");
}

} // namespace
