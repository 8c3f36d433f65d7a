/*
 * Checks form input against limits, patterns and message texts taken from Settings. The e-mail and
 * password checks return a flag and write the message parameter on either outcome through Fail and
 * Pass, so an earlier message never lingers; the other checks return the message itself, empty on
 * success. CheckPassword and Required hold the rules that several public checks share, and those
 * checks differ only in the message they hand over.
 */
#include "core/helpers/Validator.h"

#include "core/CoreSettings.h"

#include <QRegularExpression>

namespace Jobvane::Core {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

bool Fail(QString& message, const char* text) {
    message = Text(text);
    return false;
}

bool Pass(QString& message) {
    message = QString("");
    return true;
}

bool CheckPassword(const QString& text, QString& message, const char* requiredMessage) {
    // A password of spaces only counts as missing rather than as a wrong length.
    if (text.trimmed().isEmpty()) return Fail(message, requiredMessage);
    // The length is that of the untrimmed text, so outer spaces count: six letters between two
    // spaces make 8 characters.
    if (text.size() < Settings::PasswordMinLength || text.size() > Settings::PasswordMaxLength)
        return Fail(message, Settings::PasswordLengthMessage);
    return Pass(message);
}

// Only the empty text fails; a null text has not been filled in by a form and passes.
QString Required(const QString& text, const char* message) {
    return !text.isNull() && text.isEmpty() ? Text(message) : QString("");
}

} // namespace

bool Validator::ValidateEmail(const QString& text, QString& message) {
    // The trimmed copy stays local: the caller's text keeps its outer spaces even when it passes.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return Fail(message, Settings::EmailRequiredMessage);
    if (trimmed.size() > Settings::EmailMaxLength) return Fail(message, Settings::EmailTooLongMessage);
    const QRegularExpression pattern(Text(Settings::EmailPattern));
    // match looks anywhere in the text, so only anchors in the pattern tie it to the whole
    // address.
    if (pattern.match(trimmed).hasMatch()) return Pass(message);
    return Fail(message, Settings::EmailInvalidMessage);
}

bool Validator::ValidatePassword(const QString& text, QString& message) {
    return CheckPassword(text, message, Settings::PasswordRequiredMessage);
}

bool Validator::ValidateConfirmPassword(const QString& text, QString& message) {
    return CheckPassword(text, message, Settings::ConfirmPasswordRequiredMessage);
}

QString Validator::ValidateMaxLength100(const QString& text) {
    // The null test is needed because isEmpty is true for a null text as well.
    if (!text.isNull() && text.isEmpty()) return Text(Settings::MaxLength100RequiredMessage);
    if (text.size() > Settings::MaxLength100) return Text(Settings::MaxLength100TooLongMessage);
    return QString("");
}

QString Validator::ValidateRequired1(const QString& text) { return Required(text, Settings::Required1Message); }
QString Validator::ValidateRequired2(const QString& text) { return Required(text, Settings::Required2Message); }
QString Validator::ValidateRequired3(const QString& text) { return Required(text, Settings::Required3Message); }
QString Validator::ValidateRequired4(const QString& text) { return Required(text, Settings::Required4Message); }
QString Validator::ValidateRequired5(const QString& text) { return Required(text, Settings::Required5Message); }
QString Validator::ValidateRequired6(const QString& text) { return Required(text, Settings::Required6Message); }

QString Validator::ValidatePhone(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.size() < Settings::PhoneMinLength || trimmed.size() > Settings::PhoneMaxLength)
        return Text(Settings::PhoneInvalidMessage);
    // Static, so the expression is built on the first call and then reused.
    static const QRegularExpression allowed(Text(Settings::PhoneCharacterPattern));
    qsizetype matches = 0;
    // Each allowed character gives one match, so the count reaches the length only when no other
    // character occurs: "555-12a4" has 8 characters but 7 matches and fails.
    for (auto it = allowed.globalMatch(trimmed); it.hasNext(); it.next())
        ++matches;
    return matches >= trimmed.size() ? QString("") : Text(Settings::PhoneInvalidMessage);
}

QString Validator::ValidateNotEmpty(const QString& text) {
    return text.isEmpty() ? Text(Settings::NotEmptyMessage) : QString("");
}

} // namespace Jobvane::Core
