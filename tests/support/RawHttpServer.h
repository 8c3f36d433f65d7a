#pragma once
// A deliberately ill-behaved HTTP server for the transport's failure paths: it answers every
// connection with bytes a test scripts (a status line and then a cut-off body, a broken
// compression) and closes it.
#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace Jobvane::Testing {

class RawHttpServer {
public:
    RawHttpServer();
    ~RawHttpServer();
    RawHttpServer(const RawHttpServer&) = delete;
    RawHttpServer& operator=(const RawHttpServer&) = delete;

    // Every connection gets these bytes, then the server closes it.
    void AnswerWith(std::string bytes);

    int Port() const { return Port_; }
    std::string BaseAddress() const; // http://127.0.0.1:PORT/api/

    int Connections() const { return Connections_.load(); }

private:
    void Serve();
    void Handle(int connection);

    int Listener_ = -1;
    int Port_ = 0;
    std::thread Thread_;
    std::atomic<bool> Stopping_{false};
    std::mutex Mutex_;
    std::string Script_;
    std::atomic<int> Connections_{0};
};

} // namespace Jobvane::Testing
