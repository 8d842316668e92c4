#pragma once
#include <lua.hpp>

namespace platform::script {

// "pb": protocol buffers for the scripts over libprotobuf (descriptor pool + dynamic messages).
int OpenPbModule(lua_State* L);
// "protoc": compiles .proto text and loads it into the "pb" pool.
int OpenProtocModule(lua_State* L);

}  // namespace platform::script
