#pragma once
// The edit form as a signed-in user (user-42) meets it: pushed over a stand-in detail screen with a
// stored work order handed over, the small organisation's lookups of the create form's tests served,
// and the update, the note and the photo removal answered.
#include "core/CoreSettings.h"
#include "core/models/JobvaneDetail.h"
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/Views/PhotoStripView.h"
#include "tests/ios/JobvaneFormTestSupport.h"

#include <QBuffer>
#include <QPushButton>
#include <QTimeZone>

#include <memory>

namespace Jobvane::Testing {

class JobvaneEditTest : public JobvaneFormTest {
protected:
    using Edit = iOS::ViewControllers::JobvaneEditViewController;

    static constexpr const char* UpdatePath = Core::Settings::UpdateJobvanePath;
    static constexpr const char* NotePath = Core::Settings::AddNotePath;
    static std::string RemovePath(const std::string& name) { return Core::Settings::PostTextPath + name; }

    void SetUp() override {
        JobvaneFormTest::SetUp();
        Server.On("POST", UpdatePath, Standin::Response::Json("\"812\""));
        Server.On("POST", NotePath, Standin::Response::Json("\"ok\""));
        Server.OnPrefix("POST", Core::Settings::PostTextPath,
                        [](const Standin::RecordedRequest&) { return Standin::Response::Json("\"Photo removed.\""); });
    }

    // A work order created by the signed-in user at the first facility, filled in every field.
    static Core::JobvaneDetail Stored() {
        Core::JobvaneDetail detail;
        detail.Id = 812;
        detail.FacilityId = 5;
        detail.FacilityName = "Harbour House";
        detail.UnitId = 13;
        detail.UnitName = "Roof";
        detail.Title = "Leaking roof";
        detail.Description = "Water in the attic";
        detail.AssigneeId = "user-7";
        detail.AssigneeName = "Ada Lowe";
        detail.FollowUpAssigneeId = "user-9";
        detail.FollowUpInstruction = "Check the gutter";
        detail.Priority = 2;
        detail.Status = 1;
        detail.CategoryId = 3;
        detail.CategoryName = "Cleaning";
        detail.CreatedById = "user-42";
        detail.WatcherIds = {"user-9"};
        detail.ReadReceiptSendEmail = true;
        detail.WatchersSendInApp = true;
        detail.DueDate = QDateTime(QDate::currentDate().addDays(3), QTime(0, 0), Qt::UTC);
        return detail;
    }

    // The stand-in detail with the form pushed on it, the filling waited for (unless told not to).
    Edit* OpenEdit(const Core::JobvaneDetail& detail, bool waitForFilling = true) {
        Jobvane = std::make_shared<Core::JobvaneDetail>(detail);
        auto* navigation = OpenWindow<DetailStandInScreen>();
        auto* edit =
            Platform::Storyboard::FromName(QString::fromUtf8(iOS::Settings::JobvaneStoryboard))
                .InstantiateViewController<Edit>(QString::fromUtf8(iOS::Settings::JobvaneEditViewControllerId));
        EXPECT_NE(edit, nullptr);
        if (!edit) return nullptr;
        // As the detail screen hands it over.
        edit->setProperty("Jobvane", QVariant::fromValue(Jobvane));
        const size_t users = Requests("GET", UsersPath(detail.FacilityId));
        navigation->PushViewController(edit, false);
        if (waitForFilling) WaitForFilling(edit, detail.FacilityId, users);
        return edit;
    }
    // Waits for the users of the facility to be asked for once more than `before`, then for the form.
    void WaitForFilling(Edit* edit, int facility, size_t before = 0) {
        WaitUntil([&] { return Requests("GET", UsersPath(facility)) > before; }, std::chrono::seconds(5));
        WaitUntilIdle(edit);
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }

    bool FormShown(Edit* edit) const { return Navigation() && Navigation()->TopViewController() == edit; }
    bool Popped() const {
        return Navigation() && qobject_cast<DetailStandInScreen*>(Navigation()->TopViewController()) != nullptr;
    }

    QJsonObject LastUpdateBody() const {
        const auto updates = RequestsTo("POST", UpdatePath);
        if (updates.empty()) return {};
        return QJsonDocument::fromJson(QByteArray::fromStdString(updates.back().Body)).object();
    }
    // Taps Save and waits for the update (or for nothing to be sent within a short while).
    void Save(Edit* edit, size_t updatesBefore = 0) {
        QPointer<Edit> form(edit);
        Tap(edit->saveButton());
        WaitUntil([&] { return Requests("POST", UpdatePath) > updatesBefore; }, std::chrono::seconds(3));
        // A saved form pops itself; one that stays waits for its overlay to go.
        WaitUntil([&] { return !form || Popped() || (!form->IsLoading() && !form->Overlay()); });
    }
    // Answers the topmost alert with its second button (Cancel of a confirmation).
    static QString DeclineAlert() {
        Platform::AlertController* alert = nullptr;
        if (!WaitUntil([&] { return (alert = Platform::AlertController::Topmost()) != nullptr; })) return QString();
        const QString message = alert->Message();
        alert->TapAction(1);
        WaitUntil([&] { return Platform::AlertController::Topmost() != alert; });
        return message;
    }
    static QPushButton* DeleteControl(QWidget* thumbnail) {
        return thumbnail->findChild<QPushButton*>(QStringLiteral("DeleteButton"));
    }
    static bool Shown(QWidget* view) { return view && view->isVisible(); }
    static QPushButton* RetryButton(QWidget* stateView) { return stateView->findChild<QPushButton*>(); }

    // A small image the stand-in's image host answers at the path, after the delay.
    void ServeImage(const std::string& path, std::chrono::milliseconds delay = {}) {
        Server.OnRaw("GET", path, [delay](const Standin::RecordedRequest&) {
            QImage bitmap(24, 16, QImage::Format_RGB32);
            bitmap.fill(Qt::blue);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            bitmap.save(&buffer, "PNG");
            Standin::Response response;
            response.Body = bytes.toStdString();
            response.ContentType = "image/png";
            response.Delay = delay;
            return response;
        });
    }
    QString ImageAddress(const std::string& path) const { return QString::fromStdString(Server.Origin() + path); }

    std::shared_ptr<Core::JobvaneDetail> Jobvane;
};

} // namespace Jobvane::Testing
