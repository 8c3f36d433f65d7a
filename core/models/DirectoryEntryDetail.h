/*
 * Brings together an entry's contact, account and insurance data with its facilities and files.
 * JsonFields pairs each member with its JSON name, and the attachments are records with a table of
 * their own. The numbers start at 0 and the texts and lists start empty, so a fresh object has
 * defined values before anything is read into it.
 */
#pragma once
// One directory entry as its page shows it.
#include "core/models/DirectoryAttachment.h"
#include "core/models/Json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Jobvane::Core {

struct DirectoryEntryDetail {
    qint32 Id = 0;
    qint32 SpareNumber1 = 0;
    QString Name;
    qint32 SpareNumber2 = 0;
    QString TypeName;
    QString PhoneNumber;
    QString Email;
    QString Location;
    QString AccountNumber;
    QDateTime Date;
    QString SpareText1;
    QString ImageUrl;
    QList<qint32> FacilityIds;
    QString SpareText2;
    QString InsurancePolicyName;
    QString InsurancePolicyNumber;
    // Optional, so a missing expiry is an empty value, whereas Date above is a plain QDateTime
    // that is invalid until set.
    std::optional<QDateTime> ExpirationDate;
    QList<DirectoryAttachment> Attachments;

    static auto JsonFields() {
        using R = DirectoryEntryDetail;
        return std::make_tuple(
            Json::Field("Id", &R::Id), Json::Field("SpareNumber1", &R::SpareNumber1), Json::Field("Name", &R::Name),
            Json::Field("SpareNumber2", &R::SpareNumber2), Json::Field("TypeName", &R::TypeName),
            Json::Field("PhoneNumber", &R::PhoneNumber), Json::Field("Email", &R::Email),
            Json::Field("Location", &R::Location), Json::Field("AccountNumber", &R::AccountNumber),
            Json::Field("Date", &R::Date), Json::Field("SpareText1", &R::SpareText1),
            Json::Field("ImageUrl", &R::ImageUrl), Json::Field("FacilityIds", &R::FacilityIds),
            Json::Field("SpareText2", &R::SpareText2), Json::Field("InsurancePolicyName", &R::InsurancePolicyName),
            Json::Field("InsurancePolicyNumber", &R::InsurancePolicyNumber),
            Json::Field("ExpirationDate", &R::ExpirationDate), Json::Field("Attachments", &R::Attachments));
    }

    // Lists compare element by element in order, so the same facility identifiers in another order
    // make two details unequal.
    bool operator==(const DirectoryEntryDetail&) const = default;
};

} // namespace Jobvane::Core
