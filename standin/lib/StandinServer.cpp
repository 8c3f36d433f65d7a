/*
 * Answers HTTP requests from routes that the caller sets, and records what was asked. The lambda
 * built in the constructor turns each request into a RecordedRequest; Serve then stores it and
 * picks a one-time failure, a route or a 404. WaitWhileHeld and the answer's own delay may keep
 * the reply back after that. Requests run on the HTTP library's threads while the caller changes
 * routes and reads records, so Mutex_ guards those lists, the counters and the stop flag. Both
 * waits sleep on Stopping_. The address methods give a usable port only once Start has returned.
 */
#include "standin/lib/StandinServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Jobvane::Standin {
namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

} // namespace

bool RecordedRequest::HasHeader(const std::string& name) const { return Headers.count(Lower(name)) > 0; }

// An empty result can also mean a header sent with no value; HasHeader tells the two apart. Of a
// header sent more than once, one value is returned.
std::string RecordedRequest::Header(const std::string& name) const {
    const auto it = Headers.find(Lower(name));
    return it == Headers.end() ? std::string() : it->second;
}

std::string RecordedRequest::DecodedPath() const { return PercentDecode(Path); }

Response Response::Json(std::string body, int status) {
    Response r;
    r.Status = status;
    r.Body = std::move(body);
    return r;
}

Response Response::Text(std::string body, int status) {
    Response r;
    r.Status = status;
    r.Body = std::move(body);
    r.ContentType = "text/plain; charset=utf-8";
    return r;
}

// The false leaves plus signs alone, as is right for a path: "a+b%20c" becomes "a+b c".
std::string PercentDecode(const std::string& text) { return httplib::detail::decode_url(text, false); }

StandinServer::StandinServer() : Server_(std::make_unique<httplib::Server>()) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader* reader) {
        RecordedRequest recorded;
        recorded.Method = req.method;
        recorded.Target = req.target;
        const auto mark = req.target.find('?');
        // Cut from the raw target because the library's own req.path is already decoded.
        // "/api/list?x=1" gives the path "/api/list" and the query "x=1"; without a marker, npos
        // makes substr take everything.
        std::string path = req.target.substr(0, mark);
        recorded.Query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
        recorded.Path = path;
        for (const auto& [name, value] : req.headers)
            recorded.Headers.emplace(Lower(name), value);
        const std::string contentType = recorded.Header("content-type");
        // A prefix test, because the boundary parameter follows the media type in the same header.
        if (reader && contentType.rfind("multipart/form-data", 0) == 0) {
            // The server splits multipart bodies itself; the parts arrive in the order sent.
            auto& parts = recorded.Parts;
            (*reader)(
                [&parts](const httplib::MultipartFormData& header) {
                    parts.push_back({header.name, header.filename, header.content_type, {}});
                    return true;
                },
                [&parts](const char* data, size_t length) {
                    // A part's content may come in several pieces, each belonging to the part
                    // whose header came last. Appending by length keeps zero bytes.
                    if (!parts.empty()) parts.back().Content.append(data, length);
                    return true;
                });
        } else if (reader) {
            std::string body;
            (*reader)([&body](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            recorded.Body = std::move(body);
        } else {
            recorded.Body = req.body;
        }

        Response response;
        std::string status;
        Serve(recorded, status, response);
        // By now the request is recorded and its handler has run, so a caller can see it in
        // Requests() while the client still waits. Both waits end early on a stop, as Stop could
        // not join the server thread while a worker slept here.
        if (!WaitWhileHeld(recorded)) {
            res.status = 503;
            return;
        }
        if (response.Delay.count() > 0 && !WaitInterruptibly(response.Delay)) {
            res.status = 503;
            return;
        }
        res.status = response.Status;
        for (const auto& [name, value] : response.Headers)
            res.set_header(name, value);
        res.set_content(response.Body, response.ContentType);
    };
    // The library's pattern takes any path, which leaves the matching to Serve and lets routes
    // change while the server runs.
    const std::string any = ".*";
    Server_->Get(any, [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
    Server_->Delete(any, [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
    Server_->Options(any, [handle](const httplib::Request& q, httplib::Response& r) { handle(q, r, nullptr); });
    // In this form the library leaves the body unread until the handler pulls it through the
    // reader, so req.body is not filled.
    Server_->Post(any, [handle](const httplib::Request& q, httplib::Response& r, const httplib::ContentReader& c) {
        handle(q, r, &c);
    });
    Server_->Put(any, [handle](const httplib::Request& q, httplib::Response& r, const httplib::ContentReader& c) {
        handle(q, r, &c);
    });
    Server_->Patch(any, [handle](const httplib::Request& q, httplib::Response& r, const httplib::ContentReader& c) {
        handle(q, r, &c);
    });
    Server_->set_payload_max_length(64u * 1024u * 1024u);
    // One request per connection: a stopping server never waits on an idle kept-alive client.
    Server_->set_keep_alive_max_count(1);
}

StandinServer::~StandinServer() { Stop(); }

void StandinServer::Start(int port) {
    // Already running: the present port stays, whatever port is asked for.
    if (Thread_.joinable()) return;
    {
        std::lock_guard lock(Mutex_);
        StopRequested_ = false;
    }
    if (port == 0) {
        Port_ = Server_->bind_to_any_port("127.0.0.1");
    } else {
        Port_ = Server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    // Thrown before the thread exists, so a failed Start leaves nothing for Stop to join.
    if (Port_ <= 0) throw std::runtime_error("the stand-in back-end could not listen on 127.0.0.1");
    Thread_ = std::thread([this] { Server_->listen_after_bind(); });
    // The library's stop() acts only on a running server; a Stop before that point could wait in
    // join for good.
    while (!Server_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StandinServer::Stop() {
    {
        std::lock_guard lock(Mutex_);
        StopRequested_ = true;
    }
    // The waiting answers must be woken before the join, which lasts until their workers finish.
    Stopping_.notify_all();
    if (Thread_.joinable()) {
        Server_->stop();
        Thread_.join();
    }
}

bool StandinServer::WaitInterruptibly(std::chrono::milliseconds delay) {
    std::unique_lock lock(Mutex_);
    // wait_for returns the flag, so a delay that ran its full time gives true. ReleaseAnswers
    // notifies the same condition variable, but the predicate sends a delayed answer back to sleep
    // for the rest of its time.
    return !Stopping_.wait_for(lock, delay, [this] { return StopRequested_; });
}

void StandinServer::HoldAnswers(const std::string& method, const std::string& prefix) {
    std::lock_guard lock(Mutex_);
    Holds_.emplace_back(method, prefix);
}

void StandinServer::ReleaseAnswers() {
    {
        std::lock_guard lock(Mutex_);
        Holds_.clear();
        ++Releases_;
    }
    Stopping_.notify_all();
}

size_t StandinServer::HeldAnswers() const {
    std::lock_guard lock(Mutex_);
    return Held_;
}

bool StandinServer::WaitWhileHeld(const RecordedRequest& request) {
    const std::string prefix = ApiPrefix;
    // The path is still the full one here, as Serve shortens only its own copy. Paths outside the
    // API prefix are never held.
    if (request.Path.rfind(prefix, 0) != 0) return true;
    const std::string path = request.Path.substr(prefix.size());
    std::unique_lock lock(Mutex_);
    const bool held = std::any_of(Holds_.begin(), Holds_.end(), [&](const auto& hold) {
        return hold.first == request.Method && path.rfind(hold.second, 0) == 0;
    });
    if (!held) return true;
    const unsigned releases = Releases_;
    ++Held_;
    // Comparing the count, not looking for an empty Holds_, lets a waiter go even if a new hold is
    // added before it wakes: it noted 0, the release made it 1, and 1 differs from 0.
    Stopping_.wait(lock, [&] { return StopRequested_ || Releases_ != releases; });
    --Held_;
    return !StopRequested_;
}

std::string StandinServer::Origin() const { return "http://127.0.0.1:" + std::to_string(Port_); }
std::string StandinServer::BaseAddress() const { return Origin() + ApiPrefix; }

void StandinServer::On(const std::string& method, const std::string& path, Response response) {
    On(method, path, [response](const RecordedRequest&) { return response; });
}

void StandinServer::On(const std::string& method, const std::string& path, Handler handler) {
    std::lock_guard lock(Mutex_);
    // The two flags are Prefix and Raw, in that order. An earlier route for the same path stays in
    // the list but is passed over, since Serve searches from the back.
    Routes_.push_back({method, path, false, false, std::move(handler)});
}

void StandinServer::OnPrefix(const std::string& method, const std::string& prefix, Handler handler) {
    std::lock_guard lock(Mutex_);
    Routes_.push_back({method, prefix, true, false, std::move(handler)});
}

void StandinServer::OnRaw(const std::string& method, const std::string& fullPath, Handler handler) {
    std::lock_guard lock(Mutex_);
    Routes_.push_back({method, fullPath, false, true, std::move(handler)});
}

void StandinServer::FailNext(const std::string& method, const std::string& prefix, Response answer) {
    std::lock_guard lock(Mutex_);
    // Failures queue up: two calls with the same method and prefix fail the next two matching
    // requests, in the order given.
    Failures_.push_back({method, prefix, std::move(answer)});
}

void StandinServer::ClearRoutes() {
    std::lock_guard lock(Mutex_);
    Routes_.clear();
}

void StandinServer::Serve(const RecordedRequest& incoming, std::string&, Response& response) {
    RecordedRequest request = incoming;
    const std::string prefix = ApiPrefix;
    const bool underApi = request.Path.rfind(prefix, 0) == 0;
    // "/api/d/7" becomes "d/7" and "/api/" becomes empty, while "/" stays whole. The untouched
    // incoming path serves the raw routes.
    if (underApi) request.Path = request.Path.substr(prefix.size());
    Handler handler;
    {
        std::lock_guard lock(Mutex_);
        // Recorded before an answer is chosen, so failed and unmatched requests count too.
        Requests_.push_back(request);
        const auto failure = std::find_if(Failures_.begin(), Failures_.end(), [&](const Failure& next) {
            return underApi && next.Method == request.Method && request.Path.rfind(next.Prefix, 0) == 0;
        });
        if (failure != Failures_.end()) {
            response = failure->Answer;
            // Erased under the same lock that found it, so two requests at once cannot both take
            // one failure.
            Failures_.erase(failure);
            return;
        }
        for (auto it = Routes_.rbegin(); it != Routes_.rend(); ++it) {
            if (it->Method != request.Method) continue;
            const std::string& candidate = it->Raw ? incoming.Path : request.Path;
            // Without this, a prefix route with empty text would also match paths outside the API,
            // such as "/".
            if (!it->Raw && !underApi) continue;
            const bool matches = it->Prefix ? candidate.rfind(it->Path, 0) == 0 : candidate == it->Path;
            if (matches) {
                // A copy, because Routes_ may change once the lock is released.
                handler = it->Respond;
                break;
            }
        }
    }
    // Handlers run outside the lock, so a handler may itself read the record or add routes.
    response = handler ? handler(request) : Response::Text("", 404);
}

std::vector<RecordedRequest> StandinServer::Requests() const {
    std::lock_guard lock(Mutex_);
    return Requests_;
}

RecordedRequest StandinServer::LastRequest() const {
    std::lock_guard lock(Mutex_);
    // With nothing recorded this is a blank record, which RequestCount can tell from a real one.
    return Requests_.empty() ? RecordedRequest{} : Requests_.back();
}

size_t StandinServer::RequestCount() const {
    std::lock_guard lock(Mutex_);
    return Requests_.size();
}

void StandinServer::ClearRequests() {
    std::lock_guard lock(Mutex_);
    Requests_.clear();
}

} // namespace Jobvane::Standin
