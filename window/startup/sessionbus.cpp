// SPDX-License-Identifier: MIT
#include "window/startup/sessionbus.h"

#include "window/startup/runtimedirectory.h"

#include <QByteArrayList>
#include <QFile>
#include <QHash>
#include <QtEndian>
#include <QtGlobal>

#include <array>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

bool needsNoEscape(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           QByteArrayView("-_/.*").contains(c);
}

// One entry of an address list: "transport:key=value,key=value", values %-escaped.
struct BusAddress {
    QByteArray transport;
    QHash<QByteArray, QByteArray> keys;
};

std::optional<BusAddress> parsed(const QByteArray& entry)
{
    const qsizetype colon = entry.indexOf(':');
    if (colon <= 0) {
        return std::nullopt;
    }
    BusAddress address{entry.left(colon), {}};
    for (const QByteArray& pair : entry.mid(colon + 1).split(',')) {
        if (pair.isEmpty()) {
            continue;
        }
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0) {
            return std::nullopt;
        }
        address.keys.insert(pair.left(equals),
                            QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    return address;
}

// A socket descriptor, closed when it goes.
class Socket {
public:
    explicit Socket(int domain)
        : fd(socket(domain, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
    {
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    Socket(Socket&&) = delete;
    Socket& operator=(Socket&&) = delete;
    ~Socket()
    {
        if (fd != -1) {
            close(fd);
        }
    }
    [[nodiscard]] int get() const { return fd; }

private:
    int fd;
};

// Waits for the socket to be ready for events, at most until the deadline.
bool ready(const Socket& socket, short events, Clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd entry{socket.get(), events, 0};
        const int result = poll(&entry, 1, static_cast<int>(left.count()));
        if (result > 0) {
            return true;
        }
        if (result == 0 || errno != EINTR) {
            return false;
        }
    }
}

bool connected(const Socket& socket, const sockaddr* address, socklen_t length,
               Clock::time_point deadline)
{
    if (socket.get() == -1) {
        return false;
    }
    if (connect(socket.get(), address, length) == 0) {
        return true;
    }
    if (errno != EINPROGRESS && errno != EINTR) {
        return false;
    }
    int error = 0;
    socklen_t size = sizeof error;
    return ready(socket, POLLOUT, deadline) &&
           getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool sentAll(const Socket& socket, QByteArrayView bytes, Clock::time_point deadline)
{
    while (!bytes.isEmpty()) {
        const ssize_t sent = send(socket.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes = bytes.sliced(sent);
        } else if (sent == -1 && (errno == EAGAIN || errno == EINTR)) {
            if (!ready(socket, POLLOUT, deadline)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Reads until the bytes received end with a line's end (line) or number at least count.
std::optional<QByteArray> received(const Socket& socket, bool line, qsizetype count,
                                   Clock::time_point deadline)
{
    constexpr qsizetype longestAnswer = 4096;
    QByteArray bytes;
    while (line ? !bytes.endsWith("\r\n") : bytes.size() < count) {
        if (bytes.size() > longestAnswer || !ready(socket, POLLIN, deadline)) {
            return std::nullopt;
        }
        std::array<char, longestAnswer> buffer{};
        const ssize_t got = recv(socket.get(), buffer.data(), buffer.size(), 0);
        if (got > 0) {
            bytes.append(buffer.data(), got);
        } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
            return std::nullopt;
        }
    }
    return bytes;
}

void appendUint32(QByteArray& bytes, quint32 value)
{
    std::array<char, sizeof value> raw{};
    qToLittleEndian(value, raw.data());
    bytes.append(raw.data(), raw.size());
}

void alignTo(QByteArray& bytes, qsizetype alignment)
{
    while (bytes.size() % alignment != 0) {
        bytes.append('\0');
    }
}

// The bus's Hello call, little-endian: the first call of every client, which the bus
// answers with the client's name.
QByteArray helloMessage()
{
    enum Field : char { Path = 1, Interface = 2, Member = 3, Destination = 6 };
    constexpr char methodCall = 1;
    constexpr char protocolVersion = 1;
    constexpr qsizetype structAlignment = 8;
    constexpr qsizetype fieldsLengthAt = 12;
    QByteArray message{"l"};
    message.append(methodCall).append('\0').append(protocolVersion);
    appendUint32(message, 0); // no body
    appendUint32(message, 1); // serial
    appendUint32(message, 0); // length of the header fields, filled in below
    const qsizetype fieldsStart = message.size();
    const auto field = [&message](Field code, char type, QByteArrayView value) {
        alignTo(message, structAlignment);
        message.append(static_cast<char>(code)).append('\1').append(type).append('\0');
        appendUint32(message, static_cast<quint32>(value.size()));
        message.append(value).append('\0');
    };
    field(Path, 'o', "/org/freedesktop/DBus");
    field(Destination, 's', "org.freedesktop.DBus");
    field(Interface, 's', "org.freedesktop.DBus");
    field(Member, 's', "Hello");
    qToLittleEndian(static_cast<quint32>(message.size() - fieldsStart),
                    message.data() + fieldsLengthAt);
    alignTo(message, structAlignment);
    return message;
}

// The bus answers: it takes part in the authentication, and when this user is let in with
// the credentials the socket carries, it also answers the Hello call. A bus that rejects
// that way of authenticating has still answered; the bus library tries its other ways.
bool answersHandshake(const Socket& socket, QByteArrayView preamble, Clock::time_point deadline)
{
    const QByteArray user = QByteArray::number(geteuid()).toHex();
    if (!sentAll(socket, preamble, deadline) ||
        !sentAll(socket, QByteArray(1, '\0') + "AUTH EXTERNAL " + user + "\r\n", deadline)) {
        return false;
    }
    const std::optional<QByteArray> line = received(socket, true, 0, deadline);
    if (!line) {
        return false;
    }
    if (!line->startsWith("OK ")) {
        return true;
    }
    if (!sentAll(socket, "BEGIN\r\n" + helloMessage(), deadline)) {
        return false;
    }
    // The second byte of a message is its type.
    constexpr char methodReturn = 2;
    constexpr char error = 3;
    const std::optional<QByteArray> reply = received(socket, false, 2, deadline);
    return reply && (reply->at(1) == methodReturn || reply->at(1) == error);
}

bool unixBusAnswers(const BusAddress& address, Clock::time_point deadline)
{
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const bool abstract = address.keys.contains("abstract");
    const QByteArray name = abstract ? address.keys.value("abstract") : address.keys.value("path");
    // An abstract name starts after a zero byte; a path ends with one: either way the
    // address is one byte longer than the name.
    const auto offset = static_cast<qsizetype>(abstract);
    const qsizetype room = static_cast<qsizetype>(sizeof socketAddress.sun_path) - 1;
    if (abstract == address.keys.contains("path") || name.isEmpty() || name.size() > room) {
        return false;
    }
    std::memcpy(&socketAddress.sun_path[offset], name.constData(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    const Socket socket(AF_UNIX);
    return connected(socket, reinterpret_cast<const sockaddr*>(&socketAddress), length, deadline) &&
           answersHandshake(socket, {}, deadline);
}

// tcp: and nonce-tcp:, the latter sending the contents of its nonce file first.
bool tcpBusAnswers(const BusAddress& address, Clock::time_point deadline)
{
    QByteArray nonce;
    if (address.transport == "nonce-tcp") {
        constexpr qsizetype nonceLength = 16;
        QFile file(QString::fromLocal8Bit(address.keys.value("noncefile")));
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        nonce = file.read(nonceLength);
        if (nonce.size() != nonceLength) {
            return false;
        }
    }
    const QByteArray host = address.keys.value("host", "localhost");
    const QByteArray port = address.keys.value("port");
    const QByteArray family = address.keys.value("family");
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    if (family == "ipv4") {
        hints.ai_family = AF_INET;
    } else if (family == "ipv6") {
        hints.ai_family = AF_INET6;
    }
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (port.isEmpty() || getaddrinfo(host.constData(), port.constData(), &hints, &found) != 0) {
        return false;
    }
    bool answered = false;
    for (const addrinfo* entry = found; entry != nullptr && !answered; entry = entry->ai_next) {
        const Socket socket(entry->ai_family);
        answered = connected(socket, entry->ai_addr, entry->ai_addrlen, deadline) &&
                   answersHandshake(socket, nonce, deadline);
    }
    freeaddrinfo(found);
    return answered;
}

} // namespace

std::optional<QByteArray> answeringBusAddress(const QByteArray& addresses,
                                              std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    for (const QByteArray& entry : addresses.split(';')) {
        const std::optional<BusAddress> address = parsed(entry);
        if (!address) {
            continue;
        }
        // Only transports that reach a bus that is already there: autolaunch: and
        // unixexec: start programs, and the rest name no bus a client can reach.
        bool answers = false;
        if (address->transport == "unix") {
            answers = unixBusAnswers(*address, deadline);
        } else if (address->transport == "tcp" || address->transport == "nonce-tcp") {
            answers = tcpBusAnswers(*address, deadline);
        }
        if (answers) {
            return entry;
        }
    }
    return std::nullopt;
}

QByteArray unixSocketAddress(const QByteArray& path)
{
    QByteArray address = "unix:path=";
    for (const char c : path) {
        if (needsNoEscape(c)) {
            address += c;
        } else {
            address +=
                '%' + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        }
    }
    return address;
}

void useOnlyAnExistingSessionBus(const std::optional<QByteArray>& runtimeDirectory)
{
    QByteArray candidates = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (candidates.isEmpty() && runtimeDirectory) {
        if (const QByteArray socket = *runtimeDirectory + "/bus"; isOwnSocket(socket)) {
            candidates = unixSocketAddress(socket);
        }
    }
    // "disabled:" is the bus library's word for "no session bus": it neither connects nor
    // autolaunches.
    qputenv("DBUS_SESSION_BUS_ADDRESS",
            answeringBusAddress(candidates, sessionBusTimeout).value_or("disabled:"));
}
