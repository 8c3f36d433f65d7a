#pragma once
// The stand-in back-end: a real HTTP server on 127.0.0.1 with a free port. Tests give it routes
// (status, headers, body, delay, or a handler of their own) and read back every request it got.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace Jobvane::Standin {

struct MultipartPart {
    std::string Name;
    std::string FileName;
    std::string ContentType;
    std::string Content;
};

struct RecordedRequest {
    std::string Method;
    std::string Path;   // relative to the API prefix, still percent-encoded, without the query
    std::string Query;  // raw, without the marker
    std::string Target; // the whole request target as sent
    std::multimap<std::string, std::string> Headers; // names in lower case
    std::string Body;                                // empty for multipart bodies, which arrive as Parts
    std::vector<MultipartPart> Parts;                // multipart bodies, parts in the order sent

    bool HasHeader(const std::string& name) const;
    std::string Header(const std::string& name) const; // empty when absent
    std::string DecodedPath() const;
};

struct Response {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json; charset=utf-8";
    std::multimap<std::string, std::string> Headers;
    std::chrono::milliseconds Delay{0};

    static Response Json(std::string body, int status = 200);
    static Response Text(std::string body, int status);
};

using Handler = std::function<Response(const RecordedRequest&)>;

class StandinServer {
public:
    // The API lives under this prefix, as it does behind the real base address.
    static constexpr const char* ApiPrefix = "/api/";

    StandinServer();
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Listens on the given port (0: a free one) of 127.0.0.1 and serves on a thread of its own.
    void Start(int port = 0);
    void Stop();

    int Port() const { return Port_; }
    std::string Origin() const;      // http://127.0.0.1:PORT
    std::string BaseAddress() const; // Origin() + ApiPrefix

    // Routes match the method and the relative path (percent-encoded, no query) exactly;
    // a prefix route matches every path that starts with its text. Later routes win.
    void On(const std::string& method, const std::string& path, Response response);
    void On(const std::string& method, const std::string& path, Handler handler);
    void OnPrefix(const std::string& method, const std::string& prefix, Handler handler);
    // Paths outside the API prefix (the image host of the tests, for instance), matched on the full path.
    void OnRaw(const std::string& method, const std::string& fullPath, Handler handler);
    // The next request of the method whose relative path starts with the prefix gets this answer
    // without reaching its route (a back-end that failed and changed nothing); later ones reach it.
    void FailNext(const std::string& method, const std::string& prefix, Response answer);
    void ClearRoutes();
    // Answers to requests of the method whose relative path starts with the prefix wait, once their
    // handler has run (as a back-end that did the work but answers late), until ReleaseAnswers lets
    // every held answer go; later requests are answered at once again.
    void HoldAnswers(const std::string& method, const std::string& prefix);
    void ReleaseAnswers();
    size_t HeldAnswers() const;

    std::vector<RecordedRequest> Requests() const;
    RecordedRequest LastRequest() const;
    size_t RequestCount() const;
    void ClearRequests();

private:
    struct Route {
        std::string Method;
        std::string Path;
        bool Prefix = false;
        bool Raw = false;
        Handler Respond;
    };
    void Serve(const RecordedRequest& request, std::string& status, Response& response);
    bool WaitInterruptibly(std::chrono::milliseconds delay);
    // False when the server stopped while the answer was held.
    bool WaitWhileHeld(const RecordedRequest& request);

    std::unique_ptr<httplib::Server> Server_;
    std::thread Thread_;
    int Port_ = 0;
    mutable std::mutex Mutex_;
    std::condition_variable Stopping_;
    bool StopRequested_ = false;
    std::vector<Route> Routes_;
    std::vector<RecordedRequest> Requests_;
    struct Failure {
        std::string Method;
        std::string Prefix;
        Response Answer;
    };
    std::vector<Failure> Failures_;
    std::vector<std::pair<std::string, std::string>> Holds_;
    size_t Held_ = 0;
    unsigned Releases_ = 0;
};

std::string PercentDecode(const std::string& text);

} // namespace Jobvane::Standin
