#pragma once
// Helpers of the notes, edit-note, change-log and send e-mail screen tests: a signed-in app with a
// screen pushed from the work-order storyboard, its properties set as its opener sets them.
#include "core/api/TokenStore.h"
#include "ios/app/UiSettings.h"
#include "platform/Screenshot.h"
#include "platform/Storyboard.h"
#include "tests/ios/AppTestFixture.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QVariantMap>

#include <nlohmann/json.hpp>

namespace Jobvane::Testing {

class NotesScreensTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
        Core::TokenStore::SetSessionToken(MakeToken(SampleClaims()));
        Settings().SetTimeZone(QStringLiteral("UTC+00:00"));
        Below = Top<Platform::ViewController>();
    }

    // The screen registered under the identifier, with the properties set, pushed as its openers push it.
    template <class T> T* Open(const char* identifier, const QVariantMap& properties) {
        auto* screen = Platform::Storyboard::FromName(iOS::Settings::JobvaneStoryboard)
                           .InstantiateViewController<T>(QString::fromUtf8(identifier));
        if (!screen) return nullptr;
        for (auto it = properties.begin(); it != properties.end(); ++it)
            screen->setProperty(it.key().toUtf8().constData(), it.value());
        RootNavigation()->PushViewController(screen, false);
        return screen;
    }

    bool BackBelow() const { return Top<Platform::ViewController>() == Below; }

    static void TypeText(QPlainTextEdit* box, const QString& text) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Line breaks as the Return key (typed text knows no control characters).
        const QStringList lines = text.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClicks(box, lines[i]);
        }
    }

    static bool Showing(QWidget* view) { return view && view->isVisible(); }
    static void TapRetry(QWidget* stateView) { Tap(stateView->findChild<QAbstractButton*>("RetryButton")); }

    std::vector<Standin::RecordedRequest> Requests(const std::string& method, const std::string& path) const {
        std::vector<Standin::RecordedRequest> found;
        for (const auto& request : Server.Requests())
            if (request.Method == method && request.Path == path) found.push_back(request);
        return found;
    }
    static nlohmann::json Body(const Standin::RecordedRequest& request) { return nlohmann::json::parse(request.Body); }
    static std::string Path(const char* prefix, int id) { return prefix + std::to_string(id); }

    // With JOBVANE_SCREENSHOT_DIR set, the window as it stands goes to NAME.png there, to look at.
    void SaveLook(const QString& name) const {
        const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOT_DIR");
        if (folder.isEmpty()) return;
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), folder + "/" + name + ".png"));
    }

    Platform::ViewController* Below = nullptr;
};

} // namespace Jobvane::Testing
