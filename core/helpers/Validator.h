#pragma once
#include <QString>

namespace Jobvane::Core {

// Input checks the forms run before they send a request. Each check gives its own message when it
// fails and the empty text when the text passes. Callers pass trimmed texts except where noted.
class Validator {
public:
    Validator() = default;

    // Trims first; required, at most 50 characters, then the e-mail pattern. A null text is empty.
    static bool ValidateEmail(const QString& text, QString& message);
    // Required (null, empty or only spaces), then 8 to 20 characters.
    static bool ValidatePassword(const QString& text, QString& message);
    // As ValidatePassword, with a required message of its own.
    static bool ValidateConfirmPassword(const QString& text, QString& message);

    // The work-order title: required (the empty text; null passes), at most 100 characters.
    static QString ValidateMaxLength100(const QString& text);
    // Required checks, one per field; only the empty text fails, a null text passes.
    static QString ValidateRequired1(const QString& text); // description
    static QString ValidateRequired2(const QString& text); // facility
    static QString ValidateRequired3(const QString& text); // unit
    static QString ValidateRequired4(const QString& text); // priority
    static QString ValidateRequired5(const QString& text); // note
    static QString ValidateRequired6(const QString& text); // the user's name
    // Trims first; 7 to 13 characters, each one a digit, space, +, -, ( or ). A null text fails.
    static QString ValidatePhone(const QString& text);
    // Fails a null or empty text.
    static QString ValidateNotEmpty(const QString& text);
};

} // namespace Jobvane::Core
