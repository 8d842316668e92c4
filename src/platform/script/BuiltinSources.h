#pragma once
#include <string>

namespace platform::script {

// The Lua part of the socket module, as shipped with the system's LuaSocket (embedded at build).
const std::string& SocketLuaSource();

}  // namespace platform::script
