#include "net/http/HttpHelper_lua.h"

#include "net/http/HttpHelper.h"
#include "platform/script/OrderedStringTable.h"
#include "platform/script/ScriptEnv.h"

namespace {
using platform::script::StackOf;

// PostAsync(url, content, onReceive): a table is posted as the JSON object of its pairs, a
// text as it is. The callback receives the body, or nil for a non-success status.
int PostAsyncFromLua(lua_State* L) {
    const auto url = StackOf<std::string>::Get(L, 1);
    auto onReceive = StackOf<std::function<void(std::optional<std::string>)>>::Get(L, 3);
    HttpHelper::OnReceive callback;
    if (onReceive) callback = [onReceive](const std::optional<std::string>& body) { onReceive(body); };
    if (lua_type(L, 2) == LUA_TSTRING) {
        HttpHelper::PostAsync(url, StackOf<std::string>::Get(L, 2), std::move(callback));
    } else {
        StringDictionary content = platform::script::OrderedStringTable::Get(L, 2);
        HttpHelper::PostAsync(url, content, std::move(callback));
    }
    return 0;
}

// Post(url, contentDic) -> the awaited result, which the scripts poll or wait on with OnDone.
int PostFromLua(lua_State* L) {
    const auto url = StackOf<std::string>::Get(L, 1);
    StringDictionary content = platform::script::OrderedStringTable::Get(L, 2);
    platform::script::Push(L, HttpHelper::Post(url, content));
    return 1;
}

void BindPostResult(platform::script::ScriptEnv& env) {
    using R = HttpHelper::PostResult;
    env.BindClass<R>("PostResult")
        .Property("isDone", [](R* r) { return r->isDone(); })
        .Property("failed", [](R* r) { return r->failed(); })
        .Property("body", [](R* r) { return r->body(); })
        .Property("error", [](R* r) { return r->error(); })
        .Method("OnDone", [](R* r, std::function<void(std::optional<std::string>, bool)> done) {
            if (done) r->OnDone([done](const R& result) { done(result.body(), result.failed()); });
        });
}

}  // namespace

void BindHttpHelper(platform::script::ScriptEnv& env) {
    BindPostResult(env);
    env.BindClass<HttpHelper>("HttpHelper")
        .StaticFunction("Get",
                        [](std::string url, std::function<void(std::string)> onReceive) {
                            HttpHelper::Get(url, std::move(onReceive));
                        })
        // The routine itself, for scripts that start it (GameGlobal:StartCoroutine).
        .StaticFunction("DoGet", [](std::string url, std::function<void(std::string)> onReceive) {
            return std::make_shared<platform::engine::Routine>(HttpHelper::DoGet(url, std::move(onReceive)));
        });
    lua_State* L = env.state();
    platform::script::detail::PushClassTable(L, "HttpHelper");
    platform::script::detail::PushClosure(L, &PostAsyncFromLua);
    lua_setfield(L, -2, "PostAsync");
    platform::script::detail::PushClosure(L, &PostFromLua);
    lua_setfield(L, -2, "Post");
    lua_pop(L, 1);
}
