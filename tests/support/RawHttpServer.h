#pragma once
// A deliberately ill-behaved HTTP server for the transport's failure paths: it answers every
// connection with bytes a test scripts (a status line and then a cut-off body, a broken
// compression), or holds the request unanswered, and closes the connection.
#include <atomic>
#include <cstddef>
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
    // Every request is read and never answered: the connection stays open until the client closes
    // it (counted in ClosedByClient) or the server stops.
    void HoldAnswers();

    // A JSON answer from a server that compresses whenever the request allows it: the body goes
    // gzip-encoded when the request's Accept-Encoding takes gzip (or names no encoding at all), as
    // it is otherwise. With a declared length, that of the whole encoded body; the last `leftOut`
    // bytes of the body are never sent (a transfer cut off), and the server closes the connection.
    struct CompressibleAnswer {
        std::string Body;
        std::size_t LeftOut = 0;
        bool DeclaresLength = true;
    };
    void AnswerCompressing(CompressibleAnswer answer);
    // Answers AnswerCompressing sent compressed so far.
    int CompressedAnswers() const { return CompressedAnswers_.load(); }

    // The text as a gzip stream of one stored (uncompressed) block, checksum and size included.
    static std::string Gzip(const std::string& text);

    // Bytes written to clients so far, and connections the client closed while being written to or
    // while its request was held.
    long long BytesSent() const { return BytesSent_.load(); }
    int ClosedByClient() const { return ClosedByClient_.load(); }

    int Port() const { return Port_; }
    std::string BaseAddress() const; // http://127.0.0.1:PORT/api/

    int Connections() const { return Connections_.load(); }
    // The request line and headers of the last request read.
    std::string LastRequestHead() const;

private:
    enum class Mode { Script, Endless, Hold, Compressing };
    void Serve();
    void Handle(int connection);
    // What a compressing server sends for the request head.
    std::string CompressingAnswer(const std::string& head, const CompressibleAnswer& answer);

    int Listener_ = -1;
    int Port_ = 0;
    std::thread Thread_;
    std::atomic<bool> Stopping_{false};
    mutable std::mutex Mutex_;
    Mode Mode_ = Mode::Script;
    std::string Script_;
    std::string Repeated_;
    CompressibleAnswer Compressible_;
    std::string LastHead_;
    std::atomic<long long> BytesSent_{0};
    std::atomic<int> ClosedByClient_{0};
    std::atomic<int> Connections_{0};
    std::atomic<int> CompressedAnswers_{0};
};

} // namespace Jobvane::Testing
