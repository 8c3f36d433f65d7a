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
    // Every connection gets the head, then the repeated bytes without end, until the client closes
    // the connection (or the server stops).
    void AnswerEndlessly(std::string head, std::string repeated);

    // Bytes written to clients so far, and connections the client closed while being written to.
    long long BytesSent() const { return BytesSent_.load(); }
    int ClosedByClient() const { return ClosedByClient_.load(); }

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
    std::string Repeated_;
    std::atomic<long long> BytesSent_{0};
    std::atomic<int> ClosedByClient_{0};
    std::atomic<int> Connections_{0};
};

} // namespace Jobvane::Testing
