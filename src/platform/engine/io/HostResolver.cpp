/*
 * Resolves host names through getaddrinfo or an installed replacement, and recognizes address
 * literals without any lookup. The replacement is shared by all threads and guarded by one mutex.
 * Resolve applies the same checks for an empty name and an empty result whichever source answers.
 */
#include "platform/engine/io/HostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace platform::engine {
namespace {
std::mutex& OverrideMutex() {
    static std::mutex m;
    return m;
}
HostResolver::Lookup& Override() {
    static HostResolver::Lookup lookup;
    return lookup;
}

std::vector<std::string> SystemResolve(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* raw = nullptr;
    const int rc = getaddrinfo(name.c_str(), nullptr, &hints, &raw);
    if (rc != 0) throw std::runtime_error("No such host is known (" + name + "): " + gai_strerror(rc));
    // Taken over only after the error check, since a failed call leaves no list to free. From here
    // the list is released even if building the strings throws.
    std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> list(raw, &freeaddrinfo);
    std::vector<std::string> out;
    for (auto* ai = list.get(); ai; ai = ai->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* addr = ai->ai_family == AF_INET
                               ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr)
                               : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr);
        if ((ai->ai_family == AF_INET || ai->ai_family == AF_INET6) &&
            inet_ntop(ai->ai_family, addr, text, sizeof text))
            out.emplace_back(text);
    }
    return out;
}
}  // namespace

std::vector<std::string> HostResolver::Resolve(const std::string& name) {
    Lookup lookup;
    {
        // The function is copied under the lock and called outside it, so a slow lookup blocks no
        // other caller and may itself change the override.
        std::lock_guard lock(OverrideMutex());
        lookup = Override();
    }
    if (name.empty()) throw std::runtime_error("The host name is empty");
    auto addresses = lookup ? lookup(name) : SystemResolve(name);
    if (addresses.empty()) throw std::runtime_error("No address is known for " + name);
    return addresses;
}

bool HostResolver::IsIPv4Address(const std::string& text) {
    in_addr a4{};
    // inet_pton wants all four decimal parts, so shortened IPv4 forms are not accepted.
    return !text.empty() && inet_pton(AF_INET, text.c_str(), &a4) == 1;
}

bool HostResolver::IsIPAddress(const std::string& text) {
    in6_addr a6{};
    return IsIPv4Address(text) || (!text.empty() && inet_pton(AF_INET6, text.c_str(), &a6) == 1);
}

void HostResolver::SetLookupOverride(Lookup lookup) {
    std::lock_guard lock(OverrideMutex());
    Override() = std::move(lookup);
}

}  // namespace platform::engine
