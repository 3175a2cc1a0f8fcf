/*
 * Cuts a TCP connection between two loopback ports for tests by loading an nftables table that
 * drops that port pair's packets, both directions, on the input and output hooks. The destructor
 * deletes the table again. While a table exists its name sits in a fixed array, so an atexit hook
 * and a fatal-signal handler can delete leftovers by running nft in a child process.
 * unavailableReason returns why no table can be loaded, or an empty string. localPort gives a
 * socket's bound port, or -1.
 */
#include "support/packet_drop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace worvanta::testdb {
namespace {

// Tables still in place, kept in plain arrays so that a signal handler can
// remove them without allocating.
constexpr int kMaxTables = 8;
constexpr std::size_t kNameSize = 64;
// A slot is free when its first character is '\0'. At most eight tables exist at once, and names
// are cut to 63 characters.
std::array<std::array<char, kNameSize>, kMaxTables> liveTables{};
std::mutex tablesMutex;

void deleteTable(const char* name) {
    // The child silences its output and runs nft, exiting 127 if exec fails. The parent waits and
    // ignores the result.
    const pid_t child = ::fork();
    if (child == 0) {
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execlp("nft", "nft", "delete", "table", "inet", name, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (child > 0) ::waitpid(child, nullptr, 0);
}

void deleteLiveTables() {
    for (auto& name : liveTables) {
        if (name[0] != '\0') {
            deleteTable(name.data());
            name[0] = '\0';
        }
    }
}

// After cleanup the default action is restored and the signal raised again, so the process still
// ends by that signal.
void onFatalSignal(int signal) {
    deleteLiveTables();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void installTrap() {
    static std::once_flag once;
    // Runs once however many drops are created.
    std::call_once(once, [] {
        std::atexit(deleteLiveTables);
        for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGABRT, SIGSEGV, SIGBUS}) ::signal(signal, onFatalSignal);
    });
}

void remember(const std::string& table) {
    const std::lock_guard<std::mutex> lock(tablesMutex);
    for (auto& name : liveTables) {
        if (name[0] == '\0') {
            std::snprintf(name.data(), kNameSize, "%s", table.c_str());
            return;
        }
    }
    // Thrown when all eight slots are taken.
    throw std::runtime_error("too many packet drops at once");
}

void forget(const std::string& table) {
    const std::lock_guard<std::mutex> lock(tablesMutex);
    for (auto& name : liveTables) {
        if (table == name.data()) name[0] = '\0';
    }
}

bool runNft(const std::string& script) {
    FILE* nft = ::popen("nft -f - 2>/dev/null", "w");
    if (nft == nullptr) return false;
    std::fwrite(script.data(), 1, script.size(), nft);
    return ::pclose(nft) == 0;
}

}  // namespace

std::string PacketDrop::unavailableReason() {
    if (::geteuid() != 0) return "cutting a connection with nftables needs root";
    if (std::system("command -v nft >/dev/null 2>&1") != 0) return "nft (Debian package nftables) is not installed";
    if (std::system("nft list tables >/dev/null 2>&1") != 0)
        return "nft cannot read the rules (no network admin rights)";
    return {};
}

PacketDrop::PacketDrop(int serverPort, int clientPort) {
    static int counter = 0;
    // The process id and counter give each table in this process its own name.
    table_ = "worvanta_test_" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    installTrap();
    // Recorded before nft runs, so a signal arriving during the load still removes the table.
    remember(table_);
    const std::string server = std::to_string(serverPort);
    const std::string client = std::to_string(clientPort);
    const std::string both = "ip saddr 127.0.0.1 ip daddr 127.0.0.1 tcp sport " + client + " tcp dport " + server +
                             " drop\n    ip saddr 127.0.0.1 ip daddr 127.0.0.1 tcp sport " + server + " tcp dport " +
                             client + " drop\n";
    const std::string script = "table inet " + table_ +
                               " {\n  chain out {\n    type filter hook output priority 0;\n    " + both +
                               "  }\n  chain in {\n    type filter hook input priority 0;\n    " + both + "  }\n}\n";
    // A failed load frees the slot before throwing.
    if (!runNft(script)) {
        forget(table_);
        throw std::runtime_error("nft refused the table " + table_);
    }
}

PacketDrop::~PacketDrop() {
    deleteTable(table_.c_str());
    forget(table_);
}

int localPort(int socket) {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (socket < 0 || ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) return -1;
    // Ports are stored in network byte order.
    if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in*>(&address)->sin_port);
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6*>(&address)->sin6_port);
    return -1;
}

}  // namespace worvanta::testdb
