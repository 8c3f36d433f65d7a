#include "core/api/ApiHelper.h"
#include "tests/support/TestSupport.h"

using namespace Jobvane::Core;
using namespace Jobvane::Testing;

TEST_F(StandinTest, PostSendsJsonBody) {
    Server.On("POST", "things", Jobvane::Standin::Response::Json("\"ok\"", 201));
    auto result = AwaitTask(ApiHelper::PostAsync<QString>("things", Json::TextDictionary{{"a", "1"}}, nullptr));
    EXPECT_EQ(result.StatusCode(), 200);
    EXPECT_EQ(result.DataOrDefault(), "ok");
    EXPECT_EQ(Server.LastRequest().Body, R"({"a":"1"})");
}
