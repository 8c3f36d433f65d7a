// The directory entry page against the stand-in: the fill, the collapsing rows, the facility line,
// the attachments' addresses, the picture, the failures and the Notes button.
#include "core/helpers/TextFormat.h"
#include "core/models/DirectoryEntryDetail.h"
#include "core/models/Facility.h"
#include "ios/ViewControllers/DirectoryDetailPageViewController.h"
#include "ios/ViewControllers/JobvaneNotesViewController.h"
#include "ios/Views/ElidedLabel.h"
#include "platform/Storyboard.h"
#include "platform/UrlOpener.h"
#include "tests/ios/DirectoryTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeZone>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::DirectoryDetailPageViewController;
using Page = DirectoryDetailPageViewController;

// An entry with every row's value set but no attachments, which tests add as they need them. The
// id also makes the address the entry is served at.
Core::DirectoryEntryDetail SampleDetail(int id = 507) {
    Core::DirectoryEntryDetail detail;
    detail.Id = id;
    detail.Name = QStringLiteral("Northwest Plumbing Co.");
    detail.TypeName = QStringLiteral("Plumbing");
    detail.PhoneNumber = QStringLiteral("(206) 555-0142");
    detail.Email = QStringLiteral("dispatch@nwplumbing.example");
    detail.Location = QStringLiteral("2100 Western Ave, Seattle, WA");
    detail.AccountNumber = QStringLiteral("NW-43549");
    // Half an hour before midnight UTC, so that a change of zone also changes the day: at +2 it is
    // 01:30 on March 2.
    detail.Date = QDateTime(QDate(2026, 3, 1), QTime(23, 30), QTimeZone::utc());
    // Facility 8 is missing from SampleFacilities, so the page has one id it cannot name.
    detail.FacilityIds = {7, 8, 9};
    detail.InsurancePolicyName = QStringLiteral("Travelers Contractor Policy");
    detail.InsurancePolicyNumber = QStringLiteral("POL-7357291");
    detail.ExpirationDate = QDateTime(QDate(2027, 1, 31), QTime(23, 0), QTimeZone::utc());
    return detail;
}

// Facility 12 belongs to no sample entry and must not show up on its page.
QList<Core::Facility> SampleFacilities() {
    return {Core::Facility{7, QStringLiteral("Harbor View")}, Core::Facility{9, QStringLiteral("Lakeside")},
            Core::Facility{12, QStringLiteral("Elm Court")}};
}

// Opens the page over whatever screen the launch left on top, with the entry and the facility list
// served by the local server. A test usually serves an entry, calls Open, and then waits again
// with WaitForFill after each step that loads the page anew.
class DirectoryDetailPageTest : public DirectoryTest {
protected:
    void SetUp() override {
        DirectoryTest::SetUp();
        Launch();
        // The same "17" ends the address in ServeFacilities; with another id here the page would
        // ask for a list nobody serves.
        Settings().SetOrganizationId(QStringLiteral("17"));
        Settings().SetTimeZone(QString::fromUtf8(Zone));
        Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
        // Taken before a page is pushed, so that BackBelow can later tell that the page has left.
        Below = Top<Platform::ViewController>();
        ServeFacilities(SampleFacilities());
    }

    // Serving the same id again replaces the earlier answer, which lets a test turn a failure into
    // a success between two loads. The status changes while the body stays a full entry.
    void ServeEntry(const Core::DirectoryEntryDetail& detail, int status = 200) {
        Server.On("GET", EntryPath(detail.Id), Standin::Response::Json(DirectoryJsonOf(detail), status));
    }
    void ServeFacilities(const QList<Core::Facility>& facilities) {
        Server.On("GET", std::string(Core::Settings::FacilitiesPath) + "17",
                  Standin::Response::Json(DirectoryJsonOf(facilities)));
    }
    static std::string EntryPath(int id) {
        return std::string(Core::Settings::DirectoryEntryPath) + std::to_string(id);
    }

    // The page as its openers open it: by identifier, EntryId set, pushed.
    Page* Open(int entryId, bool waitForFill = true) {
        auto* page = Platform::Storyboard::FromName(iOS::Settings::HomeStoryboard)
                         .InstantiateViewController<Page>(iOS::Settings::DirectoryDetailPageViewControllerId);
        if (!page) return nullptr;
        // The id has to be in place before the push, since the push is what brings the page up and
        // starts its load.
        page->setProperty("EntryId", entryId);
        RootNavigation()->PushViewController(page, false);
        // Tests that expect the page to alert and leave pass false, because no fill will come.
        if (waitForFill) WaitForFill(page, 1);
        return page;
    }
    // entryRequests is the total of requests for the entry since the server began counting, not
    // the number of new ones: 1 after opening, 2 after the first reload. It counts failed answers
    // too, so it also serves to wait for a load that ends in an error view.
    void WaitForFill(Page* page, size_t entryRequests) {
        EXPECT_TRUE(WaitUntil([&] { return Requests("GET", EntryPath(page->EntryId())).size() >= entryRequests; }));
        WaitUntilIdle(page);
        // The condition never holds, so this runs its whole 30 ms and gives work queued after the
        // load time to finish.
        WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    }
    bool BackBelow() const { return Top<Platform::ViewController>() == Below; }
    // The layout holds one item besides the tiles: with two attachments count() is 3 and the
    // result is 2.
    static int Tiles(Page* page) { return page->AttachmentsStackView()->layout()->count() - 1; }

    // A fixed offset without daylight saving, so the expected day is the same all year round.
    static constexpr const char* Zone = "UTC+02:00";
    Platform::ViewController* Below = nullptr;
};

TEST_F(DirectoryDetailPageTest, FillsThePageFromTheEntryAndTheFacilities) {
    Core::DirectoryEntryDetail detail = SampleDetail();
    // The server's origin is known only at run time, so the addresses are put together here.
    detail.Attachments = {{1, {}, "Certificate.pdf", QString::fromStdString(Server.Origin() + "/files/c.pdf")},
                          {2, {}, "Scan.jpg", QString::fromStdString(Server.Origin() + "/files/s.jpg")}};
    ServeEntry(detail);
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Content()->isVisible());
    EXPECT_EQ(page->NameTextField()->text(), "Northwest Plumbing Co.");
    EXPECT_EQ(page->TypeTextField()->text(), "Plumbing");
    EXPECT_EQ(page->AccountNumberTextField()->text(), "NW-43549");
    EXPECT_EQ(page->PhoneNumberTextField()->text(), "(206) 555-0142");
    EXPECT_EQ(page->LocationTextField()->text(), "2100 Western Ave, Seattle, WA");
    // The date in the user's zone (the next day at +2), the expiration date as received.
    EXPECT_EQ(page->DateLabel()->text(),
              Core::TextFormat::FormatDate(Core::TextFormat::ToUserTimeZone(detail.Date, QString::fromUtf8(Zone))));
    // Guards the check above: if the zone made no difference to the text, that check would pass
    // even with the conversion left out.
    EXPECT_NE(page->DateLabel()->text(), Core::TextFormat::FormatDate(detail.Date));
    // Converted to +2, 23:00 on January 31 would read as February 1, so this text shows that no
    // conversion took place.
    EXPECT_EQ(page->ExpirationDateTextField()->text(), "Jan 31, 2027");
    // Id 8 has no known facility and is skipped without leaving a gap or a stray comma.
    EXPECT_EQ(page->FacilityAssociatedTextView()->text(), "Harbor View, Lakeside");
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* row : {page->EmailRow(), page->InsurancePolicyNameRow(), page->InsurancePolicyNumberRow(),
                         page->ExpirationDateRow(), static_cast<QWidget*>(page->AttachmentScrollView())})
        EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
    EXPECT_EQ(Tiles(page), 2);
}

TEST_F(DirectoryDetailPageTest, RowsWithoutValuesCollapse) {
    Core::DirectoryEntryDetail detail = SampleDetail();
    detail.Email = QString();
    detail.InsurancePolicyName = QString();
    detail.InsurancePolicyNumber = QStringLiteral("");
    // The expiration date is an optional, so a missing one is no value at all rather than an
    // invalid date.
    detail.ExpirationDate.reset();
    ServeEntry(detail);
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    // The attachment strip belongs here as well, since SampleDetail brings no attachments.
    for (QWidget* row : {page->EmailRow(), page->InsurancePolicyNameRow(), page->InsurancePolicyNumberRow(),
                         page->ExpirationDateRow(), static_cast<QWidget*>(page->AttachmentScrollView())})
        EXPECT_FALSE(row->isVisible()) << row->objectName().toStdString();
    EXPECT_TRUE(page->ExpirationDateTextField()->text().isEmpty());
    // A row that has its value stays, so the page did not just hide everything.
    EXPECT_TRUE(page->PhoneNumberTextField()->isVisible());
}

TEST(DirectoryEntryFacilityText, JoinsKnownFacilitiesInTheEntrysOrder) {
    const QString none = QString::fromUtf8(iOS::Settings::EntryNoFacilityText);
    const QList<Core::Facility> facilities = SampleFacilities();
    // The ids set the order, not the facility list: {9, 7} puts Lakeside first. An unknown id is
    // dropped, as 4 is from {7, 4, 9}, a repeated id repeats its name, and the fallback text
    // appears when no id at all finds a facility.
    const std::vector<std::tuple<QList<qint32>, QList<Core::Facility>, QString>> cases = {
        {{7, 9}, facilities, "Harbor View, Lakeside"},
        {{9, 7}, facilities, "Lakeside, Harbor View"},
        {{7, 4, 9}, facilities, "Harbor View, Lakeside"},
        {{7, 7}, facilities, "Harbor View, Harbor View"},
        {{4}, facilities, none},
        {{}, facilities, none},
        {{7, 9}, {}, none},
    };
    for (const auto& [ids, known, expected] : cases)
        EXPECT_EQ(Page::FacilityText(ids, known), expected);
}

// Mended fault: attachment addresses went to the system whatever they were. Only an attachment at a
// web address opens: directly for the direct extension, through the viewer otherwise.
TEST(DirectoryEntryAttachmentAddress, OpensOnlyWebAddresses) {
    // Behind the prefix the whole address is percent-encoded, ':' as %3A and '/' as %2F, so that
    // it travels as one value and its own slashes are not read as part of the viewer's address.
    const QString viewer = QString::fromUtf8(iOS::Settings::EntryAttachmentViewerPrefix);
    // The direct extension is matched by exact case: policy.pdf opens as it is, lease.PDF goes
    // through the viewer. The ending alone is not enough, as the file, ftp and javascript rows
    // show; the scheme has to be http or https.
    const std::vector<std::pair<QString, QString>> cases = {
        {"https://files.example/a/policy.pdf", "https://files.example/a/policy.pdf"},
        {"http://127.0.0.1:8080/files/w9.pdf", "http://127.0.0.1:8080/files/w9.pdf"},
        {"https://files.example/a/scan.jpg", viewer + "https%3A%2F%2Ffiles.example%2Fa%2Fscan.jpg"},
        {"https://files.example/a/lease.PDF", viewer + "https%3A%2F%2Ffiles.example%2Fa%2Flease.PDF"},
        {"file:///etc/passwd.pdf", ""},
        {"ftp://files.example/a.pdf", ""},
        {"javascript:alert(1).pdf", ""},
        {"/files/relative.pdf", ""},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(Page::AttachmentAddress(path), expected) << path.toStdString();
    // Only the last part of the path counts, so the dot in the folder a.b makes no extension.
    EXPECT_EQ(Page::AttachmentExtension("https://h.example/a.b/file"), "");
    EXPECT_EQ(Page::AttachmentExtension("https://h.example/a/file.docx"), ".docx");
}

TEST_F(DirectoryDetailPageTest, TappingTilesOpensOnlyWebAddresses) {
    Core::DirectoryEntryDetail detail = SampleDetail();
    const QString pdf = QString::fromStdString(Server.Origin() + "/files/c.pdf");
    // The second attachment still gets a tile; what must not happen is that a tap on it opens
    // something.
    detail.Attachments = {{1, {}, "Certificate.pdf", pdf}, {2, {}, "Local.pdf", "file:///etc/hosts.pdf"}};
    ServeEntry(detail);
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    auto opener = std::make_shared<Platform::RecordingUrlOpener>();
    // While this lives, the page's openings are recorded in opener instead of reaching the system.
    Platform::ScopedUrlOpener scoped(opener);
    for (int i = 0; i < 2; ++i) {
        // Tiles are named by their position from 0, in the order of the attachments.
        auto* tile = page->AttachmentsStackView()->findChild<QWidget*>(QStringLiteral("AttachmentTile%1").arg(i));
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(40, 40));
    }
    // Two taps, one opening: the file address was dropped, and the web one went out as it is
    // because it ends in .pdf.
    ASSERT_EQ(opener->Opened.size(), 1);
    EXPECT_EQ(opener->Opened[0].toString(), pdf);
}

// Each file name shows on its two lines, ending in an ellipsis when it needs more, with several
// files as with one: the strip that scrolls sideways hides no line of any name.
TEST_F(DirectoryDetailPageTest, EveryFileNameShowsOnItsTwoLines) {
    // All are too long for two lines of a tile, so the last line has to end in an ellipsis.
    const QStringList names = {QStringLiteral("Certificate of liability insurance 2026.pdf"),
                               QStringLiteral("Service agreement and price schedule.docx"),
                               QStringLiteral("Boiler room after the repair, north wall.jpg"),
                               QStringLiteral("Invoice for the March call-out visit.pdf")};
    // One file and then all four; qsizetype(1) gives both values the type that the braced list
    // needs.
    for (const qsizetype files : {qsizetype(1), names.size()}) {
        SCOPED_TRACE(files);
        Core::DirectoryEntryDetail detail = SampleDetail();
        for (qsizetype i = 0; i < files; ++i)
            detail.Attachments.append(
                {int(i + 1),
                 {},
                 names[i],
                 QString::fromStdString(Server.Origin() + "/files/f" + std::to_string(i) + ".pdf")});
        ServeEntry(detail);
        Page* page = Open(507);
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(Tiles(page), files);
        // The viewport leaves out the scroll bar, so a name lying behind the bar would measure as
        // outside it.
        QWidget* strip = page->AttachmentScrollView()->viewport();
        for (qsizetype i = 0; i < files; ++i) {
            SCOPED_TRACE(names[i].toStdString());
            auto* tile = page->AttachmentsStackView()->findChild<QWidget*>(QStringLiteral("AttachmentTile%1").arg(i));
            ASSERT_NE(tile, nullptr);
            auto* name = tile->findChild<iOS::Views::ElidedLabel*>(QStringLiteral("AttachmentName"));
            ASSERT_NE(name, nullptr);
            EXPECT_TRUE(name->isVisibleTo(page->View()));
            const QStringList lines = name->ShownText().split(QLatin1Char('\n'));
            EXPECT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines.constLast().endsWith(QChar(0x2026))) << lines.constLast().toStdString();
            // Both lines lie in the strip's visible height: none behind its bottom edge or a scroll bar.
            const QRect shown(name->mapTo(strip, QPoint()), name->size());
            EXPECT_GE(shown.top(), 0);
            EXPECT_LE(shown.bottom(), strip->height() - 1) << "the name's last line is cut off";
            // Exactly two line spacings: a smaller height would clip the second line, a larger one
            // would show a strip of nothing.
            EXPECT_EQ(name->contentsRect().height(), name->fontMetrics().lineSpacing() * 2);
        }
    }
}

TEST_F(DirectoryDetailPageTest, ComingBackRefillsTheSameFacilitiesAndTiles) {
    Core::DirectoryEntryDetail detail = SampleDetail();
    detail.Attachments = {{1, {}, "Certificate.pdf", QString::fromStdString(Server.Origin() + "/files/c.pdf")}};
    ServeEntry(detail);
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    Tap(page->NotesButton());
    ASSERT_NE(WaitForTop<iOS::ViewControllers::JobvaneNotesViewController>(), nullptr);
    RootNavigation()->PopViewController(false);
    // Returning from the notes loads the page again, which makes the second request for the entry.
    WaitForFill(page, 2);
    EXPECT_EQ(page->FacilityAssociatedTextView()->text(), "Harbor View, Lakeside");
    WaitUntil([] { return false; }, std::chrono::milliseconds(30));
    // The refill must replace the old tile; adding to it would give 2.
    EXPECT_EQ(Tiles(page), 1);
}

TEST_F(DirectoryDetailPageTest, PictureComesInOnePlainRequest) {
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The bytes are captured by value, so the handler keeps its own copy for whenever the request
    // comes.
    Server.OnRaw("GET", "/pictures/p.png", [png](const Standin::RecordedRequest&) {
        Standin::Response response;
        response.Body = png.toStdString();
        response.ContentType = "image/png";
        return response;
    });
    Core::DirectoryEntryDetail detail = SampleDetail();
    detail.ImageUrl = QString::fromStdString(Server.Origin() + "/pictures/p.png");
    ServeEntry(detail);
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    // Open waits for the entry's own load; the picture is fetched separately and may come later,
    // so it needs a wait of its own.
    ASSERT_TRUE(WaitUntil([&] { return !page->MyProfileImage()->pixmap().isNull(); }));
    std::vector<Standin::RecordedRequest> fetched;
    for (const auto& request : Server.Requests())
        if (request.Target == "/pictures/p.png") fetched.push_back(request);
    ASSERT_EQ(fetched.size(), 1u);
    // SetUp stored a session token, so its absence here means that the picture request left it
    // out, not that there was none to send.
    EXPECT_FALSE(fetched[0].HasHeader("authorization")) << "no session token to a picture's host";
}

TEST_F(DirectoryDetailPageTest, MissingEntryAlertsThenLeaves) {
    Server.On("GET", EntryPath(999), Standin::Response::Json(R"("not found")", 404));
    // Waiting for a fill would be wrong here: the page puts up an alert and stays until it is
    // answered.
    Page* page = Open(999, false);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::EntryNotFoundMessage));
    // Leaving follows the answer to the alert and is not immediate, hence the wait.
    EXPECT_TRUE(WaitUntil([&] { return BackBelow(); }));
}

TEST_F(DirectoryDetailPageTest, OtherFailuresShowTheErrorViewWhoseRetryLoadsAgain) {
    // A failed facility list fails the page as well as a failed entry.
    Server.On("GET", std::string(Core::Settings::FacilitiesPath) + "17", Standin::Response::Json("[]", 500));
    ServeEntry(SampleDetail());
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(page->ErrorView()); }));
    EXPECT_FALSE(page->Content()->isVisible());
    // The list is mended and the entry broken in one step, so the next failure can come only from
    // the entry.
    ServeFacilities(SampleFacilities());
    ServeEntry(SampleDetail(), 500);
    TapRetry(page->ErrorView());
    // The opening made request 1, this retry makes request 2 and the last one request 3.
    WaitForFill(page, 2);
    ASSERT_TRUE(WaitUntil([&] { return Showing(page->ErrorView()); }));
    EXPECT_FALSE(page->Content()->isVisible());
    ServeEntry(SampleDetail());
    TapRetry(page->ErrorView());
    WaitForFill(page, 3);
    EXPECT_TRUE(page->Content()->isVisible());
    EXPECT_FALSE(Showing(page->ErrorView()));
}

// Mended fault: an answer without the entry's id opened a phantom page of nothing.
TEST_F(DirectoryDetailPageTest, AnEntryWithoutItsIdIsAFailedLoad) {
    // The answer is valid JSON and not an error status, so the missing id alone has to fail the
    // load.
    Server.On("GET", EntryPath(507), Standin::Response::Json("{}"));
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return Showing(page->ErrorView()); }));
    EXPECT_FALSE(page->Content()->isVisible());
    // Nothing of such an answer is kept, so later steps find no half-filled entry to work with.
    EXPECT_FALSE(page->Detail().has_value());
}

// Mended fault: closing the page while its picture was on its way deleted the request with the
// page, without its end, and the picture's flow waited for ever (a leak the sanitizer run reports).
TEST_F(DirectoryDetailPageTest, ClosingThePageWhileItsPictureLoadsEndsThePictureFlow) {
    Server.OnRaw("GET", "/pictures/slow.png", [](const Standin::RecordedRequest&) {
        Standin::Response response;
        response.ContentType = "image/png";
        // Long enough for the page to be closed while the answer is still outstanding.
        response.Delay = std::chrono::seconds(3);
        return response;
    });
    Core::DirectoryEntryDetail detail = SampleDetail();
    detail.ImageUrl = QString::fromStdString(Server.Origin() + "/pictures/slow.png");
    ServeEntry(detail);
    // A QPointer turns null when its object is deleted, which lets the test watch the page go; a
    // raw pointer would dangle.
    QPointer<Page> page = Open(507);
    ASSERT_FALSE(page.isNull());
    // The request must have reached the server before the page closes, otherwise the test could
    // pass without a picture ever being on its way.
    ASSERT_TRUE(WaitUntil([&] {
        const auto requests = Server.Requests();
        return std::any_of(requests.begin(), requests.end(),
                           [](const auto& request) { return request.Target == "/pictures/slow.png"; });
    }));
    RootNavigation()->PopViewController(false);
    ASSERT_TRUE(WaitUntil([&] { return page.isNull(); }));
    // The flow resumes after the page went and ends without touching it.
    WaitUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(BackBelow());
}

TEST_F(DirectoryDetailPageTest, NotesBeforeTheLoadAlertsAfterItOpenTheEntrysNotes) {
    ServeEntry(SampleDetail(), 500);
    // Open returns normally although the load fails, as its wait counts requests and not
    // successes.
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    Tap(page->NotesButton());
    EXPECT_EQ(AnswerAlert(), QString::fromUtf8(iOS::Settings::EntryNotLoadedMessage));
    // The alert leaves the page on top: neither the notes open nor does the page close.
    EXPECT_EQ(Top<Page>(), page);
    ServeEntry(SampleDetail());
    TapRetry(page->ErrorView());
    // The failed load was the first request, so the retry's is the second.
    WaitForFill(page, 2);
    Tap(page->NotesButton());
    auto* notes = WaitForTop<iOS::ViewControllers::JobvaneNotesViewController>();
    ASSERT_NE(notes, nullptr);
    // The entry's id goes to the notes screen as the parent id; IsJobvaneNotes being false tells
    // it that the parent is a directory entry.
    EXPECT_EQ(notes->ParentId(), 507);
    EXPECT_FALSE(notes->IsJobvaneNotes());
}

// Mended fault: every Notes tap left the retry flag set, so a later no-internet retry opened the
// notes instead of loading the page. Only a tap stopped offline is carried out by the retry.
TEST_F(DirectoryDetailPageTest, OnlyANotesTapStoppedOfflineIsRepeatedByTheRetry) {
    ServeEntry(SampleDetail());
    Page* page = Open(507);
    ASSERT_NE(page, nullptr);
    Tap(page->NotesButton());
    ASSERT_NE(WaitForTop<iOS::ViewControllers::JobvaneNotesViewController>(), nullptr);
    // This tap got through, so it must leave nothing behind for a later retry to repeat.
    EXPECT_FALSE(page->NotesRetryPending());
    MakeHostUnreachable();
    // Coming back starts a load, which now stops offline before it reaches the server. The count
    // of entry requests therefore stays at 1, and the retry below brings it to 2.
    RootNavigation()->PopViewController(false);
    ASSERT_TRUE(WaitUntil([&] { return Showing(page->NoInternetView()); }));
    MakeHostReachable();
    TapRetry(page->NoInternetView());
    WaitForFill(page, 2);
    EXPECT_EQ(Top<Page>(), page) << "the retry loads the page, it opens no notes";

    // The second half does the reverse: the page is loaded and the tap itself is what stops
    // offline.
    MakeHostUnreachable();
    Tap(page->NotesButton());
    ASSERT_TRUE(WaitUntil([&] { return Showing(page->NoInternetView()); }));
    // The same no-internet view serves both cases, so this flag is what tells its retry to open
    // the notes instead of loading the page.
    EXPECT_TRUE(page->NotesRetryPending());
    MakeHostReachable();
    TapRetry(page->NoInternetView());
    auto* notes = WaitForTop<iOS::ViewControllers::JobvaneNotesViewController>();
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->ParentId(), 507);
    // Carrying out the tap clears the flag, so the next retry loads the page again.
    EXPECT_FALSE(page->NotesRetryPending());
}

} // namespace
} // namespace Jobvane::Testing
