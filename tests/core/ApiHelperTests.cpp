// The API client against the stand-in back-end over real HTTP.
#include "core/CoreSettings.h"
#include "core/api/ApiClientFactory.h"
#include "core/api/ApiHelper.h"
#include "core/api/TokenStore.h"
#include "tests/support/RawHttpServer.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QTimer>

#include <cstdio>

using namespace Jobvane::Core;
using namespace Jobvane::Testing;
using Jobvane::Standin::Response;

namespace {

struct Sample {
    QString Name;
    int Count = 0;
    static auto JsonFields() {
        return std::make_tuple(Json::Field("Name", &Sample::Name), Json::Field("Count", &Sample::Count));
    }
};

class ApiHelperTest : public StandinTest {};

// Against a server that breaks the protocol on purpose.
class ApiTransferTest : public ::testing::Test {
protected:
    void SetUp() override {
        TokenStore::SetSessionToken(QString());
        ApiClientFactory::SetBaseAddress(QString::fromStdString(Server.BaseAddress()));
    }
    void TearDown() override { ApiClientFactory::SetBaseAddress(QString::fromUtf8(Settings::BaseAddress)); }
    RawHttpServer Server;
};

} // namespace

TEST_F(ApiHelperTest, AuthorizationHeaderFollowsTheSessionToken) {
    Server.On("GET", "me", Response::Json("\"x\""));
    struct Case {
        QString Token;
        bool Sent;
        std::string Header;
    };
    const Case cases[] = {
        {QString(), false, ""},
        {QStringLiteral(""), false, ""},
        // Blanks are sent as they are (the server trims trailing white space of a header value).
        {QStringLiteral("   "), true, "Bearer"},
        {QStringLiteral("  x"), true, "Bearer   x"},
        {QStringLiteral("abc.def"), true, "Bearer abc.def"},
    };
    for (const auto& c : cases) {
        TokenStore::SetSessionToken(c.Token);
        Server.ClearRequests();
        AwaitTask(ApiHelper::GetAsync<QString>("me", std::nullopt, nullptr));
        const auto request = Server.LastRequest();
        EXPECT_EQ(request.HasHeader("Authorization"), c.Sent) << c.Token.toStdString();
        if (c.Sent) {
            EXPECT_EQ(request.Header("Authorization"), c.Header);
        }
    }
    TokenStore::SetSessionToken(QStringLiteral("   "));
    EXPECT_FALSE(TokenStore::HasToken());
}

TEST_F(ApiHelperTest, EachOperationUsesItsMethodAndBody) {
    Server.OnPrefix("POST", "", [](const auto&) { return Response::Json("1"); });
    Server.OnPrefix("PUT", "", [](const auto&) { return Response::Json("2"); });
    Server.OnPrefix("PATCH", "", [](const auto&) { return Response::Json("3"); });
    Server.OnPrefix("DELETE", "", [](const auto&) { return Response::Json("4"); });
    const Sample sample{QStringLiteral("pump"), 3};

    EXPECT_EQ(AwaitTask(ApiHelper::PostAsync<int>("a", sample, nullptr)).DataOrDefault(), 1);
    auto post = Server.LastRequest();
    EXPECT_EQ(post.Method, "POST");
    EXPECT_EQ(post.Body, R"({"Name":"pump","Count":3})");
    EXPECT_EQ(post.Header("Content-Type"), "application/json; charset=utf-8");
    // Answers come unencoded: a compressed body cut off could not be told from a whole one.
    EXPECT_EQ(post.Header("Accept-Encoding"), "identity");

    EXPECT_EQ(AwaitTask(ApiHelper::PutAsync<int>("b", sample, nullptr)).DataOrDefault(), 2);
    EXPECT_EQ(Server.LastRequest().Method, "PUT");
    EXPECT_EQ(AwaitTask(ApiHelper::SendJsonAsync<int>("c", sample, nullptr)).DataOrDefault(), 3);
    EXPECT_EQ(Server.LastRequest().Method, "PATCH");
    EXPECT_EQ(Server.LastRequest().Body, R"({"Name":"pump","Count":3})");
    EXPECT_EQ(AwaitTask(ApiHelper::DeleteAsync<int>("d/7", nullptr)).DataOrDefault(), 4);
    EXPECT_EQ(Server.LastRequest().Method, "DELETE");
    EXPECT_EQ(Server.LastRequest().Path, "d/7");

    // A null body is an empty body still labelled as JSON, never the literal null.
    AwaitTask(ApiHelper::PostAsync<int>("e", nullptr, nullptr));
    EXPECT_EQ(Server.LastRequest().Body, "");
    EXPECT_EQ(Server.LastRequest().Header("Content-Type"), "application/json; charset=utf-8");
    AwaitTask(ApiHelper::PutAsync<int>("e", std::optional<Sample>(), nullptr));
    EXPECT_EQ(Server.LastRequest().Body, "");
}

TEST_F(ApiHelperTest, QueryMarkerSeparatorAndBareKeys) {
    Server.OnPrefix("GET", "", [](const auto&) { return Response::Json("true"); });
    using Parts = QList<ApiHelper::QueryPart>;
    struct Case {
        const char* Path;
        ApiHelper::QueryParts Query;
        bool BareKeys;
        std::string Target;
    };
    const Case cases[] = {
        {"list", std::nullopt, false, "/api/list"},
        {"list", Parts{}, false, "/api/list?"},
        {"list?x=1", Parts{}, false, "/api/list?x=1&"},
        {"list", Parts{{"a", "1"}, {"b", "2"}}, false, "/api/list?a=1&b=2"},
        {"list?x=1", Parts{{"a", "1"}}, false, "/api/list?x=1&a=1"},
        {"list", Parts{{"a", ""}, {"b", QString()}, {"c", "3"}}, false, "/api/list?a=&b=&c=3"},
        {"list", Parts{{"a", ""}, {"b", QString()}, {"c", "3"}}, true, "/api/list?a&b&c=3"},
        // Typed text is encoded: it can never add a pair or end the query.
        {"list", Parts{{"search", "pump & valve=1#2"}, {"k y", "ü"}}, false,
         "/api/list?search=pump%20%26%20valve%3D1%232&k%20y=%C3%BC"},
    };
    for (const auto& c : cases) {
        auto call = c.BareKeys ? ApiHelper::GetWithBareKeysAsync<bool>(c.Path, c.Query, nullptr)
                               : ApiHelper::GetAsync<bool>(c.Path, c.Query, nullptr);
        const auto result = AwaitTask(std::move(call));
        EXPECT_TRUE(result.IsSuccess());
        EXPECT_EQ(Server.LastRequest().Target, c.Target);
    }
}

TEST_F(ApiHelperTest, AnswersBecomeResultRecords) {
    Server.On("GET", "created", Response::Json(R"({"Name":"n","Count":2,"Extra":1})", 201));
    Server.On("GET", "forbidden", Response::Text("secret details", 403));
    Server.On("GET", "missing", Response::Text("", 404));
    Server.On("GET", "bad", Response::Text("it broke", 400));
    Server.On("GET", "text-not-json", Response::Text("plain words", 200));
    Server.On("GET", "number-for-text", Response::Json("42"));

    const auto created = AwaitTask(ApiHelper::GetAsync<Sample>("created", std::nullopt, nullptr));
    EXPECT_TRUE(created.IsSuccess());
    EXPECT_EQ(created.StatusCode(), 200);
    EXPECT_TRUE(created.Message().isNull());
    ASSERT_TRUE(created.Data());
    EXPECT_EQ(created.Data()->Name, "n");
    EXPECT_EQ(created.Data()->Count, 2);

    const auto forbidden = AwaitTask(ApiHelper::GetAsync<Sample>("forbidden", std::nullopt, nullptr));
    EXPECT_EQ(forbidden.StatusCode(), 403);
    EXPECT_EQ(forbidden.Message(), QString::fromUtf8(Settings::ForbiddenMessage));
    EXPECT_FALSE(forbidden.Data());

    const auto missing = AwaitTask(ApiHelper::GetAsync<bool>("missing", std::nullopt, nullptr));
    EXPECT_EQ(missing.StatusCode(), 404);
    // The body as text: the empty text, not a null one.
    EXPECT_TRUE(missing.Message().isEmpty());
    EXPECT_FALSE(missing.Message().isNull());
    EXPECT_FALSE(missing.IsSuccess());
    EXPECT_FALSE(missing.DataOrDefault());

    const auto bad = AwaitTask(ApiHelper::GetAsync<int>("bad", std::nullopt, nullptr));
    EXPECT_EQ(bad.StatusCode(), 400);
    EXPECT_EQ(bad.Message(), "it broke");
    EXPECT_EQ(bad.DataOrDefault(), 0);

    // Success whose body is not JSON of the wanted type: still a success, with a message and no data.
    for (const char* path : {"text-not-json", "number-for-text"}) {
        const auto text = AwaitTask(ApiHelper::GetAsync<QString>(path, std::nullopt, nullptr));
        EXPECT_TRUE(text.IsSuccess()) << path;
        EXPECT_FALSE(text.Data()) << path;
        EXPECT_TRUE(text.Message().startsWith(QString::fromUtf8(Settings::JsonReadFailurePrefix))) << path;
    }
}

TEST(ApiResultTest, OnlyStatus200IsASuccess) {
    ApiResult<int> result;
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_EQ(result.StatusCode(), 0);
    EXPECT_TRUE(result.Message().isNull());
    for (int status : {201, 204, 299, 500, 0}) {
        result.SetStatusCode(status);
        EXPECT_FALSE(result.IsSuccess()) << status;
    }
    result.SetStatusCode(200);
    const IApiResult<int>& read = result;
    EXPECT_TRUE(read.IsSuccess());
    EXPECT_FALSE(read.Data());
}

TEST_F(ApiHelperTest, AlreadyCancelledSourceNeverReachesTheServer) {
    Server.OnPrefix("GET", "", [](const auto&) { return Response::Json("1"); });
    Server.OnPrefix("POST", "", [](const auto&) { return Response::Json("1"); });
    auto source = MakeCancellationSource();
    source->Cancel();
    const auto post = AwaitTask(ApiHelper::PostAsync<int>("p", nullptr, source));
    EXPECT_EQ(post.StatusCode(), 500);
    EXPECT_FALSE(post.Message().isEmpty());
    const auto get = AwaitTask(ApiHelper::GetAsync<int>("g", std::nullopt, source));
    EXPECT_EQ(get.StatusCode(), 500);
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(ApiHelperTest, CancelDuringASlowAnswer) {
    Response slow = Response::Json("1");
    slow.Delay = std::chrono::seconds(20);
    Server.On("GET", "slow", slow);
    auto source = MakeCancellationSource();
    // Cancelled once the server holds the request, however long a busy machine takes to send it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (Server.RequestCount() > 0) source->Cancel();
    });
    poll.start(10);
    const auto result = AwaitTask(ApiHelper::GetAsync<int>("slow", std::nullopt, source));
    poll.stop();
    EXPECT_EQ(result.StatusCode(), 500);
    EXPECT_FALSE(result.Data());
    EXPECT_EQ(Server.RequestCount(), 1u);
}

TEST_F(ApiHelperTest, TotalTimeOutEndsTheRequest) {
    ApiClientFactory::SetTimeoutForTesting(std::chrono::milliseconds(300));
    Response slow = Response::Json("1");
    slow.Delay = std::chrono::seconds(20);
    Server.On("POST", "slow", slow);
    const auto result = AwaitTask(ApiHelper::PostAsync<int>("slow", nullptr, nullptr));
    EXPECT_EQ(result.StatusCode(), 500);
    EXPECT_EQ(result.Message(), "The request timed out.");
}

TEST_F(ApiHelperTest, AnswerOverTheSizeLimitIsRefused) {
    const std::string big = "\"" + std::string(static_cast<size_t>(Settings::MaxResponseBytes), 'x') + "\"";
    Server.On("GET", "big", Response::Json(big));
    Server.On("GET", "fits", Response::Json("\"" + std::string(1000, 'y') + "\""));
    const auto result = AwaitTask(ApiHelper::GetAsync<QString>("big", std::nullopt, nullptr));
    EXPECT_EQ(result.StatusCode(), 500);
    EXPECT_FALSE(result.Data());
    EXPECT_EQ(AwaitTask(ApiHelper::GetAsync<QString>("fits", std::nullopt, nullptr)).DataOrDefault().size(), 1000);
}

TEST_F(ApiHelperTest, UnreachableServerIsStatusZeroForGetAndSendOnly) {
    const int port = Server.Port();
    Server.Stop();
    ApiClientFactory::SetBaseAddress(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    const auto get = AwaitTask(ApiHelper::GetAsync<int>("x", std::nullopt, nullptr));
    EXPECT_EQ(get.StatusCode(), 0);
    EXPECT_EQ(get.Message(), QString::fromUtf8(Settings::UnreachableMessage));
    EXPECT_EQ(AwaitTask(ApiHelper::SendJsonAsync<int>("x", nullptr, nullptr)).StatusCode(), 0);
    EXPECT_EQ(AwaitTask(ApiHelper::PostAsync<int>("x", nullptr, nullptr)).StatusCode(), 500);
    EXPECT_EQ(AwaitTask(ApiHelper::DeleteAsync<int>("x", nullptr)).StatusCode(), 500);
}

TEST_F(ApiHelperTest, UploadsSendTheirPartsInOrder) {
    Server.OnPrefix("POST", "", [](const auto&) { return Response::Json(R"({"Name":"stored","Count":1})"); });
    static const char bytes[] = "\xFF\xD8\xFF\x00binary\r\n--not-a-boundary";
    const QByteArray image(bytes, sizeof bytes - 1);

    const auto single = AwaitTask(ApiHelper::UploadFileAsync<Sample>("photos", image, nullptr));
    EXPECT_EQ(single.DataOrDefault().Name, "stored") << single.Message().toStdString() << single.StatusCode();
    auto request = Server.LastRequest();
    EXPECT_EQ(request.Method, "POST");
    ASSERT_EQ(request.Parts.size(), 1u);
    EXPECT_EQ(request.Parts[0].Name, Settings::UploadPartName);
    EXPECT_EQ(request.Parts[0].FileName, Settings::UploadFileName);
    EXPECT_EQ(request.Parts[0].ContentType, Settings::UploadMediaType);
    EXPECT_EQ(request.Parts[0].Content, image.toStdString());

    AwaitTask(ApiHelper::UploadFileWithFieldAsync<Sample>("profile-photo", "user 7", image, nullptr));
    request = Server.LastRequest();
    ASSERT_EQ(request.Parts.size(), 2u);
    EXPECT_EQ(request.Parts[0].Name, Settings::UploadFieldPartName);
    EXPECT_EQ(request.Parts[0].Content, "user 7");
    EXPECT_EQ(request.Parts[1].Name, Settings::UploadPartName);
    EXPECT_EQ(request.Parts[1].Content, image.toStdString());

    // No file at all: a failed record, nothing sent.
    Server.ClearRequests();
    const auto none = AwaitTask(ApiHelper::UploadFileAsync<Sample>("photos", std::nullopt, nullptr));
    EXPECT_EQ(none.StatusCode(), 500);
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(ApiHelperTest, TokenIsReadAnewForEveryRequest) {
    Server.OnPrefix("GET", "", [](const auto&) { return Response::Json("1"); });
    TokenStore::SetSessionToken("first");
    AwaitTask(ApiHelper::GetAsync<int>("a", std::nullopt, nullptr));
    TokenStore::SetSessionToken("second");
    AwaitTask(ApiHelper::GetAsync<int>("a", std::nullopt, nullptr));
    const auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer first");
    EXPECT_EQ(requests[1].Header("Authorization"), "Bearer second");
}

TEST_F(ApiHelperTest, A401ToTheSessionsTokenEndsTheSessionOnce) {
    int ended = 0;
    TokenStore::SetSessionEndedHandler([&ended] { ++ended; });
    Server.OnPrefix("GET", "slow", [](const auto&) {
        Response answer = Response::Text("expired", 401);
        answer.Delay = std::chrono::milliseconds(150);
        return answer;
    });
    Server.OnPrefix("GET", "refused", [](const auto&) { return Response::Text("<h1>401</h1>", 401); });
    Server.OnPrefix("POST", "refused", [](const auto&) { return Response::Text("expired", 401); });
    Server.OnPrefix("GET", "forbidden", [](const auto&) { return Response::Text("no", 403); });
    Server.OnPrefix("GET", "broken", [](const auto&) { return Response::Text("boom", 500); });
    const auto get = [](const char* path) { return ApiHelper::GetAsync<int>(path, std::nullopt, nullptr); };

    struct Case {
        const char* Name;
        QString Token;
        std::function<void()> Send;
        int Ended;
        QString TokenAfter;
    };
    const Case cases[] = {
        {"no token (a wrong password at sign-in)", QStringLiteral(""), [&] { AwaitTask(get("refused")); }, 0, ""},
        {"403 keeps the session", QStringLiteral("t1"), [&] { AwaitTask(get("forbidden")); }, 0, "t1"},
        {"500 keeps the session", QStringLiteral("t1"), [&] { AwaitTask(get("broken")); }, 0, "t1"},
        {"a read answered 401", QStringLiteral("t1"), [&] { AwaitTask(get("refused")); }, 1, ""},
        {"a write answered 401", QStringLiteral("t1"),
         [&] { AwaitTask(ApiHelper::PostAsync<int>("refused", nullptr, nullptr)); }, 1, ""},
        {"three requests in flight, one end", QStringLiteral("t1"),
         [&] {
             auto a = get("slow/a");
             auto b = get("slow/b");
             AwaitTask(get("slow/c"));
             AwaitTask(std::move(a));
             AwaitTask(std::move(b));
         },
         1, ""},
        {"an older session's late answer", QStringLiteral("t1"),
         [&] {
             auto late = get("slow");
             TokenStore::SetSessionToken(QStringLiteral("t2"));
             AwaitTask(std::move(late));
         },
         0, "t2"},
    };
    for (const auto& c : cases) {
        ended = 0;
        TokenStore::SetSessionToken(c.Token);
        c.Send();
        EXPECT_EQ(ended, c.Ended) << c.Name;
        EXPECT_EQ(TokenStore::SessionToken(), c.TokenAfter) << c.Name;
        // After the end nothing goes out until the app shell has taken the session's screens down;
        // from then on requests go out without the old token, and end nothing more.
        if (c.Ended) {
            const auto sent = Server.RequestCount();
            AwaitTask(get("refused"));
            EXPECT_EQ(Server.RequestCount(), sent) << c.Name << ": a request went out while the session ended";
            TokenStore::SessionEndDone();
            AwaitTask(get("refused"));
            EXPECT_FALSE(Server.LastRequest().HasHeader("Authorization")) << c.Name;
            EXPECT_EQ(ended, 1) << c.Name;
        }
    }
    TokenStore::SetSessionEndedHandler({});
    TokenStore::SetSessionToken(QString());
}

TEST_F(ApiHelperTest, RedirectToAnotherOriginIsNotFollowed) {
    Jobvane::Standin::StandinServer other;
    other.Start();
    other.OnPrefix("GET", "", [](const auto&) { return Response::Json("9"); });
    Response redirect = Response::Text("", 302);
    redirect.Headers.emplace("Location", other.BaseAddress() + "elsewhere");
    Server.On("GET", "moved", redirect);
    TokenStore::SetSessionToken("secret-token");
    const auto result = AwaitTask(ApiHelper::GetAsync<int>("moved", std::nullopt, nullptr));
    EXPECT_FALSE(result.IsSuccess());
    EXPECT_EQ(result.StatusCode(), 500);
    EXPECT_EQ(result.Message(), QString::fromUtf8(Settings::RedirectRefusedMessage));
    EXPECT_EQ(other.RequestCount(), 0u);
}

TEST_F(ApiHelperTest, OnlyGetFollowsASameOriginRedirect) {
    Server.OnPrefix("GET", "target", [](const auto&) { return Response::Json("5"); });
    Server.OnPrefix("POST", "target", [](const auto&) { return Response::Json("5"); });
    // One path per status: a route is one method and path, so statuses sharing a path would leave
    // only the last of them served.
    const int statuses[] = {301, 302, 303, 307, 308};
    const auto moved = [](int status) { return "moved-" + std::to_string(status); };
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        for (int status : statuses) {
            Response redirect = Response::Text("", status);
            redirect.Headers.emplace("Location", Server.BaseAddress() + "target");
            Server.On(method, moved(status), redirect);
        }
    }
    Response loop = Response::Text("", 302);
    loop.Headers.emplace("Location", Server.BaseAddress() + "loop");
    Server.On("GET", "loop", loop);

    // A write is never repeated elsewhere nor turned into a read: the redirect ends it as a failure.
    using Call = std::function<ApiResult<int>(QString)>;
    const std::pair<const char*, Call> writes[] = {
        {"POST", [](QString path) { return AwaitTask(ApiHelper::PostAsync<int>(path, 1, nullptr)); }},
        {"PUT", [](QString path) { return AwaitTask(ApiHelper::PutAsync<int>(path, 1, nullptr)); }},
        {"PATCH", [](QString path) { return AwaitTask(ApiHelper::SendJsonAsync<int>(path, 1, nullptr)); }},
        {"DELETE", [](QString path) { return AwaitTask(ApiHelper::DeleteAsync<int>(path, nullptr)); }},
        {"upload",
         [](QString path) { return AwaitTask(ApiHelper::UploadFileAsync<int>(path, QByteArray("x"), nullptr)); }},
    };
    for (int status : statuses) {
        SCOPED_TRACE(status);
        const QString path = QString::fromStdString(moved(status));
        Server.ClearRequests();
        const auto get = AwaitTask(ApiHelper::GetAsync<int>(path, std::nullopt, nullptr));
        EXPECT_TRUE(get.IsSuccess());
        EXPECT_EQ(get.DataOrDefault(), 5);
        ASSERT_EQ(Server.RequestCount(), 2u);
        EXPECT_EQ(Server.Requests()[0].Path, moved(status));
        EXPECT_EQ(Server.Requests()[1].Path, "target");

        for (const auto& [name, call] : writes) {
            Server.ClearRequests();
            const auto result = call(path);
            EXPECT_FALSE(result.IsSuccess()) << name;
            EXPECT_EQ(result.Message(), QString::fromUtf8(Settings::RedirectRefusedMessage)) << name;
            ASSERT_EQ(Server.RequestCount(), 1u) << name;
            EXPECT_EQ(Server.LastRequest().Path, moved(status)) << name;
        }
    }

    const auto looping = AwaitTask(ApiHelper::GetAsync<int>("loop", std::nullopt, nullptr));
    EXPECT_FALSE(looping.IsSuccess());
    EXPECT_EQ(looping.Message(), QString::fromUtf8(Settings::RedirectRefusedMessage));
}

// The status line arrived, then the transfer failed: never a success, whatever the status said and
// even when what did arrive parses. A chunked answer cut before its last chunk is left out: Qt's
// transport sends the request again when the connection closes while it reads, so whether the
// client sees a failure or a whole second answer is up to timing.
TEST_F(ApiTransferTest, AFailureAfterTheStatusIsAFailure) {
    struct Case {
        const char* Name;
        std::string Bytes;
    };
    // What arrives of the compressed answers is a whole record followed by some of its padding.
    const std::string json = R"({"Name":"n","Count":2})" + std::string(200, ' ');
    const std::string gzip = RawHttpServer::Gzip(json);
    const std::string gzipCut = gzip.substr(0, gzip.size() - 100);
    const Case cases[] = {
        {"gzip with a declared length, cut off",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: " +
             std::to_string(gzip.size()) + "\r\n\r\n" + gzipCut},
        {"gzip until the connection closed, cut off",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nConnection: close\r\n\r\n" +
             gzipCut},
        {"declared length cut off",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n{\"Name\":\"n\"}"},
        {"broken compression",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: gzip\r\nContent-Length: 12\r\n\r\n"
         "not gzipped!"},
        {"error answer cut off",
         "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 40\r\n\r\nno such"},
    };
    RawHttpServer& server = Server;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        server.AnswerWith(c.Bytes);
        const auto get = AwaitTask(ApiHelper::GetAsync<Sample>("x", std::nullopt, nullptr));
        EXPECT_FALSE(get.IsSuccess());
        EXPECT_EQ(get.StatusCode(), 500);
        EXPECT_FALSE(get.Data());
        EXPECT_FALSE(get.Message().isEmpty());
        const auto post = AwaitTask(ApiHelper::PostAsync<Sample>("x", nullptr, nullptr));
        EXPECT_FALSE(post.IsSuccess());
        EXPECT_EQ(post.StatusCode(), 500);
    }
}

// Against a server that compresses whenever the request lets it, as most do: the client asks for
// answers unencoded, so a whole answer is taken and one cut off is a failure. (A transport that
// asked for compression would decompress the answer itself and could no longer tell a cut one from
// a whole one; a client that refused the encoding it had asked for would take neither.) A plain
// answer cut off with no length declared cannot be told from a whole one by anybody, so it is no row.
TEST_F(ApiTransferTest, AServerThatCompressesWhenAllowedIsReadWholeOrRefusedCut) {
    const std::string json = R"({"Name":"n","Count":2})" + std::string(200, ' ');
    struct Case {
        const char* Name;
        RawHttpServer::CompressibleAnswer Answer;
        bool Whole;
    };
    const Case cases[] = {
        {"whole, its length declared", {json, 0, true}, true},
        {"whole, until the connection closed", {json, 0, false}, true},
        {"cut off, its length declared", {json, 100, true}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.AnswerCompressing(c.Answer);
        for (const bool post : {false, true}) {
            SCOPED_TRACE(post ? "POST" : "GET");
            const auto result = post ? AwaitTask(ApiHelper::PostAsync<Sample>("x", nullptr, nullptr))
                                     : AwaitTask(ApiHelper::GetAsync<Sample>("x", std::nullopt, nullptr));
            EXPECT_EQ(result.IsSuccess(), c.Whole) << result.Message().toStdString();
            if (c.Whole) {
                ASSERT_TRUE(result.Data());
                EXPECT_EQ(result.Data()->Name, "n");
                EXPECT_EQ(result.Data()->Count, 2);
            } else {
                EXPECT_EQ(result.StatusCode(), 500);
                EXPECT_FALSE(result.Data());
            }
            EXPECT_NE(Server.LastRequestHead().find("\r\nAccept-Encoding: identity"), std::string::npos)
                << Server.LastRequestHead();
        }
    }
    EXPECT_EQ(Server.CompressedAnswers(), 0);
}

TEST_F(ApiHelperTest, CheckConnectionProbesTheBaseAddressInUse) {
    struct Case {
        const char* Name;
        int Status;
        std::chrono::milliseconds Delay;
        bool Expected;
    };
    const Case cases[] = {
        {"200", 200, std::chrono::milliseconds(0), true},
        {"404", 404, std::chrono::milliseconds(0), false},
        {"500", 500, std::chrono::milliseconds(0), false},
        {"slow", 200, std::chrono::seconds(30), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Response answer = Response::Text("", c.Status);
        answer.Delay = c.Delay;
        Server.On("GET", "", answer);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(AwaitTask(TokenStore::CheckConnectionAsync()), c.Expected);
        EXPECT_LT(clock.elapsed(), Settings::ConnectionProbeTimeout.count() + 2000);
        ASSERT_EQ(Server.RequestCount(), 1u);
        EXPECT_EQ(Server.LastRequest().Target, Jobvane::Standin::StandinServer::ApiPrefix);
        // The probe carries no token.
        EXPECT_FALSE(Server.LastRequest().HasHeader("Authorization"));
    }
    // A closed port.
    const int port = Server.Port();
    Server.Stop();
    ApiClientFactory::SetBaseAddress(QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    EXPECT_FALSE(AwaitTask(TokenStore::CheckConnectionAsync()));
}

TEST_F(ApiHelperTest, CheckConnectionDoesNotBlockTheCaller) {
    // The probe opens the build's fixed address; whatever it answers, the caller's event loop
    // keeps running while it waits.
    bool ticked = false;
    QTimer::singleShot(0, [&] { ticked = true; });
    auto task = TokenStore::CheckConnectionAsync();
    EXPECT_FALSE(ticked);
    AwaitTask(std::move(task));
    EXPECT_TRUE(ticked);
}

namespace {

// The client's answer, or how it failed (an exception is no value a waiting test can take).
QCoro::Task<std::pair<std::optional<HttpAnswer>, std::optional<HttpException::Kind>>>
Outcome(QCoro::Task<HttpAnswer> answer) {
    try {
        co_return std::pair{std::optional(co_await std::move(answer)), std::optional<HttpException::Kind>()};
    } catch (const HttpException& failure) {
        co_return std::pair{std::optional<HttpAnswer>(), std::optional(failure.ErrorKind)};
    }
}

} // namespace

// A body one byte over the limit is refused, whichever way its end is told; one at the limit is
// taken whole. Read as its bytes come, and read only once the transfer has finished: the transport
// hands the client every byte before it says the transfer finished, so the second order is made
// certain here by taking away the client's reads as bytes come. Such a body must fit the
// transport's read buffer (it holds no more unread), so that order runs against a client with a
// limit of its own, below that buffer.
TEST_F(ApiTransferTest, AnAnswerOverTheLimitIsRefusedHoweverItEndsAndWhenItIsRead) {
    const auto body = [](qint64 size) { return "\"" + std::string(static_cast<size_t>(size) - 2, 'x') + "\""; };
    const auto chunked = [](const std::string& text) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", text.size());
        return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n" +
               std::string(size) + text + "\r\n0\r\n\r\n";
    };
    const std::string untilClosed = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n";
    struct Order {
        const char* Name;
        qint64 Limit;
        bool ReadAtTheEnd;
    };
    for (const Order& order : {Order{"read as it comes", Settings::MaxResponseBytes, false},
                               Order{"read once the transfer finished", Settings::ReadBufferBytes / 2, true}}) {
        SCOPED_TRACE(order.Name);
        const std::string over = body(order.Limit + 1);
        const std::string atLimit = body(order.Limit);
        struct Case {
            const char* Name;
            std::string Bytes;
            bool Refused;
        };
        // A declared length over the limit is refused before the body is read (AnswerOverTheSizeLimitIsRefused).
        const Case cases[] = {
            {"until closed", untilClosed + over, true},
            {"chunked", chunked(over), true},
            {"until closed, at the limit", untilClosed + atLimit, false},
            {"chunked, at the limit", chunked(atLimit), false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Name);
            Server.AnswerWith(c.Bytes);
            HttpClient client(order.Limit, std::chrono::seconds(20), std::nullopt);
            const QUrl address(QString::fromStdString(Server.BaseAddress() + "big"));
            auto answer = client.SendAsync("GET", address, {}, {}, nullptr);
            if (order.ReadAtTheEnd) {
                // The request is on its way and nothing has been read yet.
                QNetworkReply* reply = nullptr;
                for (QNetworkReply* sent : QCoreApplication::instance()->findChildren<QNetworkReply*>())
                    if (sent->url() == address && !sent->isFinished()) reply = sent;
                ASSERT_NE(reply, nullptr);
                ASSERT_TRUE(QObject::disconnect(reply, &QNetworkReply::readyRead, reply, nullptr));
            }
            const auto [taken, failure] = AwaitTask(Outcome(std::move(answer)));
            EXPECT_EQ(taken.has_value(), !c.Refused) << "taken whole, over the limit";
            if (taken) {
                EXPECT_EQ(taken->Body.size(), order.Limit);
            }
            if (failure) {
                EXPECT_EQ(*failure, HttpException::Kind::TooLarge);
            }
        }
    }
}

// The probe wants only to know whether the service answers: an answer that never ends is not read
// on, and its connection is closed once the status has come.
TEST_F(ApiTransferTest, TheConnectionProbeReadsNoMoreThanTheStatus) {
    const char* heads[] = {
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nTransfer-Encoding: chunked\r\n\r\n",
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n",
    };
    int closed = 0;
    for (const char* head : heads) {
        SCOPED_TRACE(head);
        Server.AnswerEndlessly(head, "10000\r\n" + std::string(64 * 1024, 'x') + "\r\n");
        const long long sentBefore = Server.BytesSent();
        QElapsedTimer clock;
        clock.start();
        EXPECT_TRUE(AwaitTask(TokenStore::CheckConnectionAsync()));
        EXPECT_LT(clock.elapsed(), Settings::ConnectionProbeTimeout.count());
        EXPECT_LT(Server.BytesSent() - sentBefore, Settings::MaxResponseBytes);
        EXPECT_TRUE(WaitUntil([&] { return Server.ClosedByClient() > closed; }, std::chrono::seconds(10)));
        closed = Server.ClosedByClient();
    }
}

namespace {

// The resident memory of this process, in bytes.
long long ResidentBytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

std::string EndlessChunk() {
    const std::string data(64 * 1024, 'x');
    return "10000\r\n" + data + "\r\n";
}

} // namespace

// AddressSanitizer holds freed memory back (its quarantine), which resident memory then counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr long long SanitizerQuarantineBytes = 256LL * 1024 * 1024;
#else
constexpr long long SanitizerQuarantineBytes = 0;
#endif

// Loopback socket buffers on both sides may hold this much that the client has not yet read.
constexpr long long SocketBufferAllowance = 16LL * 1024 * 1024;

// An answer that never ends, with no length declared (chunked, or ended only by closing), to a
// request with or without a body: it is refused once the limit is passed, a cancel ends it as
// cancelled, and either way its connection is closed, so neither the stream nor memory keeps growing
// after the request is over.
TEST_F(ApiTransferTest, AnEndlessAnswerIsCutAtTheLimitOrACancelAndItsConnectionClosed) {
    struct Case {
        const char* Name;
        const char* Head;
        bool Cancel;
        bool Post = false;
    };
    const Case cases[] = {
        {"chunked", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", false},
        {"until closed", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n", false},
        {"chunked, cancelled",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", true},
        // A request with a body goes through the transport's upload path, which starts the transfer
        // on its own schedule; the answer is bounded all the same.
        {"chunked, to a POST",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n", false, true},
        {"until closed, to a POST", "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n",
         false, true},
    };
    int closed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const long long sentBefore = Server.BytesSent();
        const long long memoryBefore = ResidentBytes();
        Server.AnswerEndlessly(c.Head, EndlessChunk());
        auto source = MakeCancellationSource();
        QTimer poll;
        if (c.Cancel) {
            // Cancelled with a few megabytes in, long before the limit.
            QObject::connect(&poll, &QTimer::timeout, [&] {
                if (Server.BytesSent() - sentBefore > 4'000'000) source->Cancel();
            });
            poll.start(5);
        }
        const auto result = c.Post ? AwaitTask(ApiHelper::PostAsync<QString>("endless", QStringLiteral("note"), source))
                                   : AwaitTask(ApiHelper::GetAsync<QString>("endless", std::nullopt, source));
        // What the server had written when the answer came back: the limit and what the socket
        // buffers hold, not whatever the transport managed to read on its own meanwhile.
        const long long sentAtAnswer = Server.BytesSent() - sentBefore;
        poll.stop();
        EXPECT_FALSE(result.IsSuccess());
        EXPECT_EQ(result.Message(),
                  QString::fromUtf8(c.Cancel ? Settings::CancelledMessage : Settings::TooLargeMessage));

        // Whether refused or cancelled, the connection is closed: the stream stops.
        EXPECT_TRUE(WaitUntil([&] { return Server.ClosedByClient() > closed; }, std::chrono::seconds(20)))
            << "the client keeps the connection open";
        closed = Server.ClosedByClient();
        // A cancel is bounded by time, not bytes: until the main thread gets to it, Qt's network
        // thread keeps reading; only the size limit has a byte and memory bound to hold to.
        if (c.Cancel) continue;
        EXPECT_GT(Server.BytesSent() - sentBefore, Settings::MaxResponseBytes);
        EXPECT_LT(sentAtAnswer, Settings::MaxResponseBytes + SocketBufferAllowance);
        EXPECT_LT(ResidentBytes() - memoryBefore, 3 * Settings::MaxResponseBytes + SanitizerQuarantineBytes);
    }
}
