/*
 * Builds the description by joining three parts: the interval, the days and the end date. Both
 * record types are first copied into one private Recurrence, so a single set of functions writes
 * the text and the two cannot drift apart. The recurrence type then picks the weekly or monthly
 * wording, and anything else ends as an empty text. Fixed wording comes from Settings; only
 * numbers, the month count and the date are filled in.
 */
#include "core/helpers/RecurrenceTextBuilder.h"

#include "core/CoreSettings.h"

#include <QLocale>

#include <array>

namespace Jobvane::Core {
namespace {

QString Text(const char* text) { return QString::fromUtf8(text); }

// What the description needs, read alike from both recurrence records.
struct Recurrence {
    // Describe knows 2 as weekly and 3 as monthly; the default 0 yields no text.
    qint32 RecurrenceType = 0;
    std::optional<qint32> RepeatEveryWeeks;
    std::array<bool, 7> Weekdays{}; // Sunday first
    std::optional<QString> RepeatEveryMonths;
    // An absent list and an empty one differ: the first suppresses the whole description, the
    // second only leaves out the days.
    std::optional<QList<qint32>> DaysOfMonth;
    std::optional<QDateTime> TerminatedOn;
};

// The month count as text, whichever way the record holds it.
std::optional<QString> MonthsText(const std::optional<qint32>& months) {
    if (!months) return std::nullopt;
    return QString::number(*months);
}
// A null string is this record's way of saying that no month count is set; an empty but non-null
// string counts as a value and is kept.
std::optional<QString> MonthsText(const QString& months) {
    if (months.isNull()) return std::nullopt;
    return months;
}

// Overload resolution picks the form that fits the record's field, so Read compiles for a list
// that is optional and for one that is always there.
std::optional<QList<qint32>> Days(const std::optional<QList<qint32>>& days) { return days; }
std::optional<QList<qint32>> Days(const QList<qint32>& days) { return days; }

template <class R> Recurrence Read(const R& r) {
    // The values are matched to the fields by position, so this order must follow the struct, and
    // the weekdays must follow the Sunday-first order of the form tables.
    return Recurrence{r.RecurrenceType,
                      r.RepeatEveryWeeks,
                      {r.Sunday, r.Monday, r.Tuesday, r.Wednesday, r.Thursday, r.Friday, r.Saturday},
                      MonthsText(r.RepeatEveryMonths),
                      Days(r.DaysOfMonth),
                      r.TerminatedOn};
}

// "Monday, Wednesday, Friday" ends "Wednesday and Friday": the last day separator becomes the
// final conjunction.
void JoinLastWithConjunction(QString& days) {
    const QString separator = Text(Settings::DaySeparator);
    const qsizetype at = days.lastIndexOf(separator);
    // With a single day there is no separator and the text stays as it is.
    if (at >= 0) days.replace(at, separator.size(), Text(Settings::FinalConjunctionText));
}

QString WeeklyInterval(const Recurrence& r) {
    // A missing interval reads as every week, the same as 1. Any other number is spelled out, so 2
    // gives "2" between the lead and tail texts.
    if (!r.RepeatEveryWeeks || *r.RepeatEveryWeeks == 1) return Text(Settings::EveryWeekText);
    return Text(Settings::IntervalLeadText) + QString::number(*r.RepeatEveryWeeks) + Text(Settings::WeeksTailText);
}

QString WeeklyDays(const Recurrence& r) {
    static const std::array<const char*, 7> firstForms{Settings::SundayFirstForm,   Settings::MondayFirstForm,
                                                       Settings::TuesdayFirstForm,  Settings::WednesdayFirstForm,
                                                       Settings::ThursdayFirstForm, Settings::FridayFirstForm,
                                                       Settings::SaturdayFirstForm};
    // Sunday opens the week, so it never follows another day.
    static const std::array<const char*, 7> laterForms{Settings::SundayFirstForm,   Settings::MondayLaterForm,
                                                       Settings::TuesdayLaterForm,  Settings::WednesdayLaterForm,
                                                       Settings::ThursdayLaterForm, Settings::FridayLaterForm,
                                                       Settings::SaturdayLaterForm};
    QString days("");
    for (std::size_t i = 0; i < r.Weekdays.size(); ++i) {
        // The first selected day takes its first form and those after it their later form. Nothing
        // is inserted between days here, so the separator that the conjunction step looks for has
        // to come with the later forms.
        if (r.Weekdays[i]) days += Text(days.isEmpty() ? firstForms[i] : laterForms[i]);
    }
    JoinLastWithConjunction(days);
    return days;
}

QString MonthlyInterval(const Recurrence& r) {
    // The month count is compared as text, not as a number, so only the exact text for one month
    // gets the short wording.
    if (!r.RepeatEveryMonths || *r.RepeatEveryMonths == Text(Settings::OneMonthText))
        return Text(Settings::EveryMonthText);
    return Text(Settings::IntervalLeadText) + *r.RepeatEveryMonths + Text(Settings::MonthsTailText);
}

QString MonthlyDays(const QList<qint32>& daysOfMonth) {
    const QString separator = Text(Settings::DayOfMonthSeparator);
    QString days("");
    for (const qint32 day : daysOfMonth)
        days += QString::number(day) + separator;
    // The trailing separator has to go before the conjunction is placed, since that step replaces
    // the last separator it finds. Days 1, 15 and 30 are first joined with a separator after each,
    // then lose the one after 30, and the one before 30 becomes the conjunction.
    if (days.endsWith(separator)) days.chop(separator.size());
    JoinLastWithConjunction(days);
    return days;
}

QString EndPart(const Recurrence& r) {
    // An end date that is present but invalid is treated like no end date.
    if (!r.TerminatedOn || !r.TerminatedOn->isValid()) return QString("");
    QString date = QLocale().toString(*r.TerminatedOn, Text(Settings::EndDateFormat));
    const QString search = Text(Settings::EndDateSearchText);
    // Replacing an empty search text would insert the replacement at every position of the date,
    // so an empty setting means no replacement.
    if (!search.isEmpty()) date.replace(search, Text(Settings::EndDateReplacementText));
    return Text(Settings::UntilText) + date;
}

QString Describe(const Recurrence& r) {
    switch (r.RecurrenceType) {
    case 2:
        return WeeklyInterval(r) + WeeklyDays(r) + EndPart(r);
    case 3:
        // A monthly recurrence without its day list is incomplete; describe nothing rather than guess.
        if (!r.DaysOfMonth) return QString("");
        return MonthlyInterval(r) + MonthlyDays(*r.DaysOfMonth) + EndPart(r);
    default:
        return QString("");
    }
}

} // namespace

QString RecurrenceTextBuilder::Build(const RecurrenceSettings& recurrence) { return Describe(Read(recurrence)); }

QString RecurrenceTextBuilder::Build(const CreateRecurrenceSettings& recurrence) { return Describe(Read(recurrence)); }

QString RecurrenceTextBuilder::Build(const std::optional<RecurrenceSettings>& recurrence) {
    // Only a present record is dereferenced; an absent one gives an empty, non-null text.
    return recurrence ? Build(*recurrence) : QString("");
}

QString RecurrenceTextBuilder::Build(const std::optional<CreateRecurrenceSettings>& recurrence) {
    return recurrence ? Build(*recurrence) : QString("");
}

} // namespace Jobvane::Core
