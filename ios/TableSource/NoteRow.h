#pragma once
// One row of the notes screen, whoever owns the note: a work order (JobvaneNoteRow) or a directory
// entry (DirectoryEntryNoteRow). The screen and its table read both kinds through this interface.
#include "core/models/DirectoryEntryNoteRow.h"
#include "core/models/JobvaneNoteRow.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

namespace Jobvane::iOS::TableSource {

class NoteRow {
public:
    virtual ~NoteRow() = default;

    virtual qint32 Id() const = 0;
    virtual const QString& Text() const = 0;
    virtual const QString& CreatedBy() const = 0;
    virtual const QDateTime& CreatedOn() const = 0;
    // Whether a cut text is shown whole; false as loaded, so every reload shows long notes cut.
    virtual bool IsExpanded() const = 0;
    virtual void SetIsExpanded(bool expanded) = 0;

    // The rows of a loaded list, in its order.
    template <class Record> static QList<std::shared_ptr<NoteRow>> Wrap(const QList<Record>& records);
};

using NoteRows = QList<std::shared_ptr<NoteRow>>;

namespace Detail {
template <class Record> class RecordNoteRow final : public NoteRow {
public:
    explicit RecordNoteRow(Record record) : Record_(std::move(record)) {}
    qint32 Id() const override { return Record_.Id; }
    const QString& Text() const override { return Record_.Text; }
    const QString& CreatedBy() const override { return Record_.CreatedBy; }
    const QDateTime& CreatedOn() const override { return Record_.CreatedOn; }
    bool IsExpanded() const override {
        if constexpr (requires { Record_.IsExpanded; })
            return Record_.IsExpanded;
        else
            return false; // directory notes are never cut
    }
    void SetIsExpanded(bool expanded) override {
        if constexpr (requires { Record_.IsExpanded; })
            Record_.IsExpanded = expanded;
        else
            Q_UNUSED(expanded);
    }

private:
    Record Record_;
};
} // namespace Detail

template <class Record> QList<std::shared_ptr<NoteRow>> NoteRow::Wrap(const QList<Record>& records) {
    NoteRows rows;
    rows.reserve(records.size());
    for (const Record& record : records)
        rows.append(std::make_shared<Detail::RecordNoteRow<Record>>(record));
    return rows;
}

} // namespace Jobvane::iOS::TableSource
