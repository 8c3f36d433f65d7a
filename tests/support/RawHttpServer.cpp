/*
 * Runs a loopback HTTP server on one background thread, which takes connections one at a time,
 * reads the request head and plays back the answer the test chose last. The test's thread sets the
 * mode and bytes under Mutex_, and the server's thread copies them under the same lock once a head
 * is in, so a new choice does not change an answer under way. The counters are atomics, read
 * without the lock. Stopping_ ends the loops, whose polls wait at most 50 ms before it is looked
 * at again.
 */
#include "tests/support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace Jobvane::Testing {
namespace {

// std::tolower is undefined for a negative char, so each byte is passed as unsigned char.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The value of a header of the request head, when it has one.
std::optional<std::string> HeaderOf(const std::string& head, const std::string& name) {
    std::istringstream lines(head);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto colon = line.find(':');
        if (colon != std::string::npos && Lower(Trimmed(line.substr(0, colon))) == Lower(name))
            return Trimmed(line.substr(colon + 1));
    }
    return std::nullopt;
}

// Whether an Accept-Encoding value takes gzip: named, or matched by *, with a weight above 0. A
// request that names no encoding takes any.
bool TakesGzip(const std::optional<std::string>& accepted) {
    // No header at all takes gzip; a header that is present but empty names nothing and ends as
    // false below.
    if (!accepted) return true;
    std::optional<bool> gzip, any;
    std::istringstream codings(*accepted);
    std::string coding;
    while (std::getline(codings, coding, ',')) {
        const auto semicolon = coding.find(';');
        const std::string name = Lower(Trimmed(coding.substr(0, semicolon)));
        bool weighted = true;
        if (semicolon != std::string::npos) {
            const std::string parameter = Lower(Trimmed(coding.substr(semicolon + 1)));
            if (parameter.rfind("q=", 0) == 0) weighted = std::stod(parameter.substr(2)) > 0;
        }
        if (name == "gzip" || name == "x-gzip") gzip = weighted;
        if (name == "*") any = weighted;
    }
    // An entry for gzip outranks * in whatever order they come: "gzip;q=0, *" gives false, "br,
    // *;q=0.5" gives true and "br" alone gives false.
    return gzip.value_or(any.value_or(false));
}

// Lowest byte first: 0x1234 with a count of 2 appends 34, then 12.
void AppendLittleEndian(std::string& bytes, unsigned long value, int count) {
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
}

unsigned long Crc32(const std::string& text) {
    unsigned long crc = 0xffffffffUL;
    for (const unsigned char byte : text) {
        crc ^= byte;
        // The subtraction turns the low bit into a mask of all ones or all zeros, so the
        // polynomial is mixed in only when a 1 is shifted out.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320UL & (0UL - (crc & 1)));
    }
    return crc ^ 0xffffffffUL;
}

} // namespace

RawHttpServer::RawHttpServer() {
    Listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener_ < 0) throw std::runtime_error("no socket");
    const int yes = 1;
    ::setsockopt(Listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(Listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(Listener_, 8) != 0)
        throw std::runtime_error("cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length);
    Port_ = ntohs(address.sin_port);
    // Started last, when the socket listens and Port_ is set, so a client can connect as soon as
    // the constructor returns.
    Thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    Stopping_ = true;
    ::shutdown(Listener_, SHUT_RDWR);
    // The listener is closed only after the join, since Serve may still be polling it and a closed
    // descriptor's number can be reused.
    if (Thread_.joinable()) Thread_.join();
    ::close(Listener_);
}

void RawHttpServer::AnswerWith(std::string bytes) {
    std::lock_guard lock(Mutex_);
    Mode_ = Mode::Script;
    Script_ = std::move(bytes);
    Repeated_.clear();
}

void RawHttpServer::AnswerEndlessly(std::string head, std::string repeated) {
    std::lock_guard lock(Mutex_);
    Mode_ = Mode::Endless;
    Script_ = std::move(head);
    Repeated_ = std::move(repeated);
}

void RawHttpServer::HoldAnswers() {
    std::lock_guard lock(Mutex_);
    Mode_ = Mode::Hold;
}

void RawHttpServer::AnswerCompressing(CompressibleAnswer answer) {
    std::lock_guard lock(Mutex_);
    Mode_ = Mode::Compressing;
    Compressible_ = std::move(answer);
}

std::string RawHttpServer::LastRequestHead() const {
    std::lock_guard lock(Mutex_);
    return LastHead_;
}

std::string RawHttpServer::Gzip(const std::string& text) {
    // The count is passed because the literal holds zero bytes, the first of which would otherwise
    // end the string.
    std::string bytes("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\xff", 10);
    const auto length = static_cast<unsigned long>(text.size());
    bytes += '\x01'; // the last block, stored
    // A stored block gives its length in 16 bits and then the complement: 5 bytes of text give 05
    // 00 fa ff. The text must therefore be at most 65535 bytes.
    AppendLittleEndian(bytes, length & 0xffffUL, 2);
    AppendLittleEndian(bytes, ~length & 0xffffUL, 2);
    bytes += text;
    AppendLittleEndian(bytes, Crc32(text), 4);
    AppendLittleEndian(bytes, length, 4);
    return bytes;
}

// Handle calls this with Mutex_ held, so it must not take the lock itself.
std::string RawHttpServer::CompressingAnswer(const std::string& head, const CompressibleAnswer& answer) {
    const bool compressed = TakesGzip(HeaderOf(head, "Accept-Encoding"));
    if (compressed) ++CompressedAnswers_;
    const std::string body = compressed ? Gzip(answer.Body) : answer.Body;
    std::string bytes = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n";
    if (compressed) bytes += "Content-Encoding: gzip\r\n";
    if (answer.DeclaresLength) bytes += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    // LeftOut counts encoded bytes: a body of "{}" makes 25 bytes of gzip, so leaving out 5
    // declares 25 and sends 20. A LeftOut beyond the body's size sends the headers alone.
    return bytes + "\r\n" + body.substr(0, body.size() - std::min(answer.LeftOut, body.size()));
}

std::string RawHttpServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(Port_) + "/api/"; }

// While one connection is held or fed endlessly, later clients wait in the listen queue and are
// not yet counted in Connections_.
void RawHttpServer::Serve() {
    while (!Stopping_) {
        pollfd waiting{Listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int connection = ::accept4(Listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++Connections_;
        Handle(connection);
        ::close(connection);
    }
}

void RawHttpServer::Handle(int connection) {
    // The request head is read (and kept for LastRequestHead); any small body is left unread.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !Stopping_) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        // A client that leaves before its head is complete gets no answer, is not counted in
        // ClosedByClient_ and leaves LastHead_ as it was.
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    Mode mode;
    std::string script;
    std::string repeated;
    {
        // The lock covers only the copying, so a test can change the mode or read the last head
        // while a long answer is being sent.
        std::lock_guard lock(Mutex_);
        LastHead_ = head.substr(0, head.find("\r\n\r\n"));
        mode = Mode_;
        script = mode == Mode::Compressing ? CompressingAnswer(LastHead_, Compressible_) : Script_;
        repeated = mode == Mode::Endless ? Repeated_ : std::string();
    }
    if (mode == Mode::Hold) {
        // Whatever else the client sends is read and dropped; its close ends the wait.
        while (!Stopping_) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0) continue;
            if (::recv(connection, buffer, sizeof buffer, 0) <= 0) {
                ++ClosedByClient_;
                return;
            }
        }
        return;
    }
    // False once the client has closed the connection.
    auto write = [&](const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size() && !Stopping_) {
            pollfd writable{connection, POLLOUT, 0};
            if (::poll(&writable, 1, 50) <= 0) continue;
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and could end the whole test program.
            const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                ++ClosedByClient_;
                return false;
            }
            sent += static_cast<size_t>(n);
            BytesSent_ += n;
        }
        // Stopping midway also ends here, so true does not prove that all bytes went out.
        return true;
    };
    if (!write(script)) return;
    // Outside Endless mode nothing is repeated, so the answer is over and Serve closes the
    // connection.
    while (!repeated.empty() && !Stopping_)
        if (!write(repeated)) return;
}

} // namespace Jobvane::Testing
