#include "tests/support/RawHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Jobvane::Testing {

RawHttpServer::RawHttpServer() {
    Listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (Listener_ < 0) throw std::runtime_error("no socket");
    const int yes = 1;
    ::setsockopt(Listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (::bind(Listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(Listener_, 8) != 0)
        throw std::runtime_error("cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(Listener_, reinterpret_cast<sockaddr*>(&address), &length);
    Port_ = ntohs(address.sin_port);
    Thread_ = std::thread([this] { Serve(); });
}

RawHttpServer::~RawHttpServer() {
    Stopping_ = true;
    ::shutdown(Listener_, SHUT_RDWR);
    if (Thread_.joinable()) Thread_.join();
    ::close(Listener_);
}

void RawHttpServer::AnswerWith(std::string bytes) {
    std::lock_guard lock(Mutex_);
    Script_ = std::move(bytes);
    Repeated_.clear();
}

void RawHttpServer::AnswerEndlessly(std::string head, std::string repeated) {
    std::lock_guard lock(Mutex_);
    Script_ = std::move(head);
    Repeated_ = std::move(repeated);
}

std::string RawHttpServer::BaseAddress() const { return "http://127.0.0.1:" + std::to_string(Port_) + "/api/"; }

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
    // The request head (and any small body) is read and ignored.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && !Stopping_) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        head.append(buffer, static_cast<size_t>(n));
    }
    std::string script;
    std::string repeated;
    {
        std::lock_guard lock(Mutex_);
        script = Script_;
        repeated = Repeated_;
    }
    // False once the client has closed the connection.
    auto write = [&](const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size() && !Stopping_) {
            pollfd writable{connection, POLLOUT, 0};
            if (::poll(&writable, 1, 50) <= 0) continue;
            const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                ++ClosedByClient_;
                return false;
            }
            sent += static_cast<size_t>(n);
            BytesSent_ += n;
        }
        return true;
    };
    if (!write(script)) return;
    while (!repeated.empty() && !Stopping_)
        if (!write(repeated)) return;
}

} // namespace Jobvane::Testing
