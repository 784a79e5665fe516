// The smallest X session manager a log-out needs, for the end-to-end scripts: it listens, prints
// its SESSION_MANAGER address, takes the clients that register, and when the file named on its
// command line appears it logs out: SaveYourself with shutdown (interaction allowed) to every
// client, Die to each client that has saved (with --no-die none: a session that ends its X server
// without one). With --checkpoint it asks for a save with no shutdown instead, and nothing more.
// It prints what it sees, one word a line, and ends when the last client has gone.
// The clients find its cookie in the file $ICEAUTHORITY names, which it writes.
// usage: session_manager LOG-OUT-FILE [--no-die|--checkpoint]
#include <X11/ICE/ICElib.h>
#include <X11/ICE/ICEutil.h>
#include <X11/SM/SMlib.h>

#include <csignal>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<SmsConn> clients;
std::vector<IceConn> connections;
std::vector<IceConn> closing;  // ended by their client inside the last message
int registered = 0;
bool loggingOut = false;
bool sendDie = true;
bool shutdown = true;
volatile std::sig_atomic_t stopped = 0;

extern "C" void Stop(int) { stopped = 1; }

void Say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

Status RegisterClient(SmsConn conn, SmPointer, char* previousId)
{
    if (previousId) std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    SmsRegisterClientReply(conn, id ? id : const_cast<char*>("velmar-test-client"));
    if (id) std::free(id);
    ++registered;
    Say("registered");
    return 1;
}

void InteractRequest(SmsConn conn, SmPointer, int)
{
    Say("interact");
    SmsInteract(conn);
}

void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn conn, SmPointer) { SmsSaveYourselfPhase2(conn); }

void SaveYourselfDone(SmsConn conn, SmPointer, Bool success)
{
    Say(success ? "saved" : "save-failed");
    if (loggingOut && sendDie) {
        Say("die");
        SmsDie(conn);
    }
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    closing.push_back(SmsGetIceConnection(conn));
    SmsCleanUp(conn);
    for (std::size_t i = 0; i < clients.size(); ++i)
        if (clients[i] == conn) {
            clients.erase(clients.begin() + static_cast<long>(i));
            break;
        }
    Say("closed");
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** props)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(props[i]);
    std::free(props);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status NewClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char**)
{
    clients.push_back(conn);
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    cb->register_client.callback = RegisterClient;
    cb->interact_request.callback = InteractRequest;
    cb->interact_done.callback = InteractDone;
    cb->save_yourself_request.callback = SaveYourselfRequest;
    cb->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    cb->save_yourself_done.callback = SaveYourselfDone;
    cb->close_connection.callback = CloseConnection;
    cb->set_properties.callback = SetProperties;
    cb->delete_properties.callback = DeleteProperties;
    cb->get_properties.callback = GetProperties;
    return 1;
}

// A client that goes away without a word (its X server ended) is dropped, not the end of us.
void IgnoreIOError(IceConn) {}

// A cookie for every address and both protocols, given to ICE and written where clients read it.
bool SetUpAuthentication(int count, IceListenObj* listeners)
{
    static char cookie[16];
    FILE* random = std::fopen("/dev/urandom", "rb");
    if (!random || std::fread(cookie, 1, sizeof cookie, random) != sizeof cookie) return false;
    std::fclose(random);
    const char* fileName = IceAuthFileName();
    FILE* file = fileName ? std::fopen(fileName, "wb") : nullptr;
    if (!file) return false;
    std::vector<IceAuthDataEntry> entries;
    for (int i = 0; i < count; ++i)
        for (const char* protocol : {"ICE", "XSMP"}) {
            char* id = IceGetListenConnectionString(listeners[i]);
            entries.push_back(
                {const_cast<char*>(protocol), id, const_cast<char*>("MIT-MAGIC-COOKIE-1"), sizeof cookie, cookie});
            IceAuthFileEntry entry{};
            entry.protocol_name = const_cast<char*>(protocol);
            entry.protocol_data_length = 0;
            entry.protocol_data = const_cast<char*>("");
            entry.network_id = id;
            entry.auth_name = const_cast<char*>("MIT-MAGIC-COOKIE-1");
            entry.auth_data_length = sizeof cookie;
            entry.auth_data = cookie;
            if (!IceWriteAuthFileEntry(file, &entry)) return false;
        }
    std::fclose(file);
    IceSetPaAuthData(static_cast<int>(entries.size()), entries.data());
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc == 3 && std::strcmp(argv[2], "--no-die") == 0) {
        sendDie = false;
    } else if (argc == 3 && std::strcmp(argv[2], "--checkpoint") == 0) {
        sendDie = shutdown = false;
    } else if (argc != 2) {
        std::fprintf(stderr, "usage: %s LOG-OUT-FILE [--no-die|--checkpoint]\n", argv[0]);
        return 2;
    }
    char error[256] = "";
    IceSetIOErrorHandler(IgnoreIOError);
    if (!SmsInitialize("velmar-test", "1", NewClient, nullptr, nullptr, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    if (!SetUpAuthentication(count, listeners)) {
        std::fprintf(stderr, "no ICE authority file (set ICEAUTHORITY)\n");
        return 1;
    }
    char* ids = IceComposeNetworkIdList(count, listeners);
    std::printf("SESSION_MANAGER=%s\n", ids);
    std::fflush(stdout);
    std::free(ids);

    // Ended by the script: the listening sockets are closed, which removes their files.
    std::signal(SIGTERM, Stop);
    const auto finish = [&](int status) {
        IceFreeListenObjs(count, listeners);
        return status;
    };
    while (!stopped) {
        struct stat st;
        if (!loggingOut && registered > 0 && stat(argv[1], &st) == 0) {
            loggingOut = true;
            Say(shutdown ? "log-out" : "checkpoint");
            for (SmsConn c : clients)
                SmsSaveYourself(c, SmSaveBoth, shutdown ? True : False, SmInteractStyleAny, False);
        }
        if (loggingOut && clients.empty()) return finish(0);

        std::vector<pollfd> fds;
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn c : connections)
            fds.push_back({IceConnectionNumber(c), POLLIN, 0});
        if (poll(fds.data(), fds.size(), 50) < 0) {
            if (errno == EINTR) continue;
            return finish(1);
        }
        for (int i = 0; i < count; ++i)
            if (fds[static_cast<std::size_t>(i)].revents & POLLIN) {
                IceAcceptStatus status;
                IceConn c = IceAcceptConnection(listeners[i], &status);
                if (c && status == IceAcceptSuccess) connections.push_back(c);
            }
        for (std::size_t k = 0; k < connections.size();) {
            const pollfd& f = fds[static_cast<std::size_t>(count) + k];
            if (f.revents & (POLLIN | POLLHUP | POLLERR)) {
                IceConn c = connections[k];
                const bool broken = IceProcessMessages(c, nullptr, nullptr) == IceProcessMessagesIOError ||
                                    IceConnectionStatus(c) == IceConnectIOError ||
                                    IceConnectionStatus(c) == IceConnectRejected;
                bool closed = false;
                for (IceConn x : closing)
                    closed = closed || x == c;
                if (broken || closed) {
                    for (std::size_t i = 0; i < clients.size(); ++i)
                        if (SmsGetIceConnection(clients[i]) == c) {
                            SmsCleanUp(clients[i]);
                            clients.erase(clients.begin() + static_cast<long>(i));
                            Say("gone");
                            break;
                        }
                    IceSetShutdownNegotiation(c, False);
                    IceCloseConnection(c);
                    connections.erase(connections.begin() + static_cast<long>(k));
                    continue;
                }
            }
            ++k;
        }
    }
    return finish(0);
}
