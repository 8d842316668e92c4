#include "platform/script/PbModule.h"

namespace platform::script {

int OpenPbModule(lua_State* L) {
    lua_newtable(L);
    return 1;
}

int OpenProtocModule(lua_State* L) {
    lua_newtable(L);
    return 1;
}

}  // namespace platform::script
