// The detail screen's edit button opens the edit form with the work order it shows; after a save
// the form is gone and the detail shows what the back-end now holds.
#include "ios/ViewControllers/JobvaneEditViewController.h"
#include "ios/Views/JobvaneDetailHeaderView.h"
#include "tests/ios/JobvaneDetailTestSupport.h"

using namespace Jobvane;
using namespace Jobvane::Testing;

namespace {

// Follows one change through two screens: from the detail to the edit form, through the save, and
// back to a detail that loads again. The server is told to hold the new title before Save is
// pressed, so the reload finds it.
class JobvaneDetailEditTest : public JobvaneDetailTest {};

} // namespace

TEST_F(JobvaneDetailEditTest, TheEditButtonOpensTheFormAndTheDetailShowsTheSavedChange) {
    const Core::JobvaneDetail detail = SampleDetail();
    Serve(detail);
    Server.On("GET", "facilities/organization/17", Standin::Response::Json(R"([{"Id":5,"Name":"North Campus"}])"));
    Server.On("GET", "categories/organization/17/false/false", Standin::Response::Json("[]"));
    Server.On("GET", "users/facility/5/true/true",
              Standin::Response::Json(R"([{"UserId":"user-9","FirstName":"Ben","LastName":"Ode"}])"));
    Server.On("POST", Core::Settings::UpdateJobvanePath, Standin::Response::Json("\"101\""));
    auto* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The number ends the paths of the form's lookups, so it must be set before the edit button
    // opens the form.
    Settings().SetOrganizationId("17");

    Tap(screen->EditButton());
    auto* edit = WaitForTop<iOS::ViewControllers::JobvaneEditViewController>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Jobvane(), screen->Detail()) << "the same object, not a copy";
    ASSERT_TRUE(WaitUntil([&] { return Count("GET", "users/facility/5/true/true") == 1; }, std::chrono::seconds(5)));
    WaitUntilIdle(edit);
    EXPECT_EQ(edit->unitTextField()->text(), "Boiler room");

    Type(edit->titleTextField(), QStringLiteral("Radiator replaced"));
    Core::JobvaneDetail saved = detail;
    saved.Title = "Radiator replaced";
    // Must come before the tap: the reload follows the save and would otherwise bring back the old
    // title.
    Serve(saved); // what the back-end holds after the update
    // The log is not cleared here, so the reload is recognised by the count growing past this
    // value.
    const size_t loads = Count("GET", DetailPath());
    Tap(edit->saveButton());
    ASSERT_TRUE(WaitUntil([&] { return Count("POST", Core::Settings::UpdateJobvanePath) == 1; }));
    // The reload may have started already, so the update is searched for and not taken as the last
    // request.
    for (const auto& request : Server.Requests()) {
        if (request.Path == Core::Settings::UpdateJobvanePath) {
            EXPECT_EQ(BodyOf(request)["Title"].toString(), "Radiator replaced");
        }
    }
    EXPECT_TRUE(WaitUntil([&] { return Count("GET", DetailPath()) > loads; })) << "the detail loads again";
    EXPECT_TRUE(WaitUntil([&] { return screen->HeaderView()->Title() == "Radiator replaced"; }));
}
