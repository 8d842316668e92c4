#pragma once
#include <lua.hpp>

namespace platform::script {

// "pb": protocol buffers for the scripts. libprotobuf parses and checks the descriptors; encode and
// decode run straight between Lua tables and the wire format on field tables built at load.
int OpenPbModule(lua_State* L);
// "protoc": compiles .proto text and loads it into the "pb" pool.
int OpenProtocModule(lua_State* L);

}  // namespace platform::script
