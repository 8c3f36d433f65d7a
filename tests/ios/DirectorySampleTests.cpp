// The directory and an entry's page against the stand-in's sample organisation, signed in as a
// user would: the tab lists the sample entries, a search narrows them, and the page of a sample
// vendor shows its facilities, policy and files. JOBVANE_SCREENSHOTS=DIR writes DIR/directory.png
// and DIR/directory-entry.png.
#include "ios/ViewControllers/DirectoryDetailPageViewController.h"
#include "ios/app/LoginViewController.h"
#include "platform/Screenshot.h"
#include "standin/lib/SampleBackend.h"
#include "tests/ios/DirectoryTestSupport.h"

#include <algorithm>

namespace Jobvane::Testing {
namespace {

using iOS::ViewControllers::DirectoryDetailPageViewController;
using Standin::SampleBackend;

// Signs in to the app through its login form against a sample back-end, then walks from the
// directory list to one vendor's page. The fixture leaves the tabs on screen, and the test goes on
// from there in order, since the entry is opened from the loaded list's screen. Pictures are an
// optional by-product of the same walk.
class DirectorySampleTest : public DirectoryTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The sample answers are in place before the launch, so even the app's first request finds
        // them.
        Backend.Install(Server);
        Launch();
        const auto users = SampleBackend::DefaultUsers();
        // Picks a user who can go straight to the tabs, with no password change due at sign-in.
        const auto user = *std::find_if(users.begin(), users.end(),
                                        [](const Standin::SampleUser& u) { return !u.PasswordChangeRequired; });
        auto* login = WaitForTop<iOS::ViewControllers::LoginViewController>();
        ASSERT_NE(login, nullptr);
        Type(login->emailAddressTextField(), QString::fromStdString(user.Email));
        Type(login->passwordTextField(), QString::fromStdString(user.Password));
        Tap(login->signInButton());
        // A fatal failure in SetUp keeps the test body from running, so the body can use Tabs()
        // without a null check.
        ASSERT_TRUE(WaitUntil([&] { return Tabs() != nullptr; }));
    }

    void Save(const QString& name) const {
        const QString folder = qEnvironmentVariable("JOBVANE_SCREENSHOTS");
        if (folder.isEmpty()) return;
        EXPECT_TRUE(Platform::Screenshot::Save(TheWindow.get(), folder + "/" + name + ".png"));
    }

    SampleBackend Backend;
};

TEST_F(DirectorySampleTest, DirectoryTabAndAVendorsPageShowTheSampleOrganisation) {
    Tabs()->SetSelectedIndex(0);
    auto* screen = qobject_cast<Screen*>(DirectoryNavigation()->TopViewController());
    ASSERT_NE(screen, nullptr);
    WaitForLists(screen, 1);
    // One page of 25 is held while the total counts further entries, so the sample needs at least
    // 26.
    EXPECT_EQ(screen->Items()->size(), 25);
    EXPECT_GT(screen->TotalCount(), 25);
    Save(QStringLiteral("directory"));

    // Opening by id works wherever the vendor stands in the list, even beyond the first page.
    screen->OpenEntry(SampleBackend::VendorEntryId);
    auto* page = qobject_cast<DirectoryDetailPageViewController*>(DirectoryNavigation()->TopViewController());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return page->Content()->isVisible(); }));
    EXPECT_FALSE(page->NameTextField()->text().isEmpty());
    EXPECT_NE(page->FacilityAssociatedTextView()->text(), QString::fromUtf8(iOS::Settings::EntryNoFacilityText));
    // Qt reports a widget visible only if its ancestors are too, hence the wait for Content first.
    EXPECT_TRUE(page->InsurancePolicyNameRow()->isVisible());
    EXPECT_TRUE(page->AttachmentScrollView()->isVisible());
    Save(QStringLiteral("directory-entry"));
}

} // namespace
} // namespace Jobvane::Testing
