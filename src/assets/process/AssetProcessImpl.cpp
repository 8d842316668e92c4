/*
 * Does the actual work of the start-up steps as coroutines: fetching the update strategy, setting
 * up the default bundle package, downloading missing bundles, then loading assets and requiring
 * the Lua scripts. The steps that can fail give their outcome to a callback instead of throwing,
 * so the caller decides about retries and the next step. Text and progress reach the pre-login
 * interface as host events. Package set-up has to come before the version, manifest and download
 * steps, and the preload has to fill the caches before scripts run. Batched loads are run on the
 * GameGlobal object, and the calling step waits for them there.
 */
#include "assets/process/AssetProcessImpl.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <variant>

#include <nlohmann/json.hpp>

#include "assets/AssetHelper.h"
#include "assets/AssetManager.h"
#include "assets/GameGlobal.h"
#include "assets/patch/VersionUtil.h"
#include "assets/process/AssetProcess.h"
#include "assets/process/AssetProcessServices.h"
#include "assets/process/BuildinFilesUtils.h"
#include "assets/process/BundleDecryptionServices.h"
#include "assets/process/QueryStreamingAssetsFileServices.h"
#include "core/DebugUtils.h"
#include "core/DefineSymbols.h"
#include "core/LogPointSink.h"
#include "core/events/CSEventManager.h"
#include "core/language/LoginLanguageManager.h"
#include "core/prefs/LocalSaveManager.h"
#include "lua/LuaEntrance.h"
#include "lua/MD5Helper.h"
#include "platform/bundles/BundleSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/io/WebRequest.h"

namespace KDV::Asset {

using platform::engine::NextFrame;
using platform::engine::Routine;
using platform::engine::WaitUntil;

namespace {

using FormatArg = std::variant<std::string, double>;

std::string Elapsed(double start) { return "用时：" + AssetHelper::Fixed2(AssetHelper::Now() - start) + "S"; }

// Binary units: 1572864 bytes give 1.5 here and 1536 in Kilobytes. Player texts and log lines use
// megabytes, the statistics events use kilobytes.
float Megabytes(int64_t bytes) { return static_cast<float>(bytes) / 1048576.0f; }
float Kilobytes(int64_t bytes) { return static_cast<float>(bytes) / 1024.0f; }

// "{n}" and "{n:0.00}" items of the system's texts.
std::string FormatText(const std::string& pattern, const std::vector<FormatArg>& args) {
    // Copies the pattern character by character and replaces an item only when its index is all
    // digits and names an existing argument. With two arguments, "{0} of {5}" gets its first item
    // filled, while "{5}" stays in the text as written.
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        // A brace with no closing partner gives npos and is copied like any other character.
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        if (close == std::string::npos) {
            out += pattern[i];
            continue;
        }
        const std::string item = pattern.substr(i + 1, close - i - 1);
        const size_t colon = item.find(':');
        // Without a colon the length is npos, so the whole item is taken as the index.
        const std::string indexText = item.substr(0, colon);
        if (indexText.empty() || indexText.find_first_not_of("0123456789") != std::string::npos ||
            std::stoul(indexText) >= args.size()) {
            // Only the opening brace is copied here. The scan goes on with the next character, so
            // the rest of the rejected item comes out unchanged and a valid item further on is
            // still found.
            out += pattern[i];
            continue;
        }
        const FormatArg& arg = args[std::stoul(indexText)];
        if (const auto* text = std::get_if<std::string>(&arg)) {
            // A text argument goes in as it is, even if the item carries a number format.
            out += *text;
        } else if (colon != std::string::npos) {
            // Whatever follows the colon selects the same two-decimal helper; the format itself is
            // not read.
            out += AssetHelper::Fixed2(std::get<double>(arg));
        } else {
            char number[64];
            // %g drops trailing zeros and keeps six significant digits, so 3.0 prints as "3" and
            // 2.50 as "2.5".
            std::snprintf(number, sizeof(number), "%g", std::get<double>(arg));
            out += number;
        }
        // Jumps to the closing brace; the loop's increment then steps past it, so inserted text is
        // never scanned for items again.
        i = close;
    }
    return out;
}

std::string TrimSpaces(const std::string& text) {
    const char* const spaces = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(spaces);
    // A text of nothing but white space becomes empty; without this test the substr below would
    // start at npos and throw.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

std::string Text(LoginTextKey key) { return LoginLanguageManager::Instance().GetText(key); }
std::string Text(LoginTextKey key, const std::vector<FormatArg>& args) { return FormatText(Text(key), args); }

void Content(const std::string& text) { CSEventManager::Dispatch(CSEventType::OnPreLoginContent, text); }
// The bar's value runs from 0 to 1. Steps set it outright instead of adding to it, so it may jump
// back when a new step or a retry begins.
void Progress(float value) { CSEventManager::Dispatch(CSEventType::OnPreLoginProgress, value); }
void Send(const char* eventName, LogPointSink::Content content = {}) { LogPointSink::Send(eventName, content); }

constexpr size_t kLoggedValueBytes = 128;

// At most `bytes` bytes of a UTF-8 text, cut before a sequence that would not fit whole.
std::string CutForLog(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx). If a
    // three-byte character fills bytes 126 to 128 and the limit is 128, the end moves from 128 to
    // 126 and the whole character is left out. The size appended below is that of the uncut text.
    size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "…(" + std::to_string(text.size()) + " bytes)";
}

// Only the fields the client reads are logged: server addresses hidden, long texts cut.
std::string AnswerForLog(const PolicyData& data) {
    // Works on a parsed copy, so the record handed to the caller keeps its real values. The fields
    // named below must be present as strings in ToJson's output, because get<std::string> throws
    // on any other type.
    auto fields = nlohmann::json::parse(data.ToJson());
    for (const char* key :
         {"resource_url", "resource_url2", "gateway_host", "gateway_port", "gateway_ipv4", "app_update_url"})
        if (!fields[key].get<std::string>().empty()) fields[key] = "***";
    for (auto& value : fields)
        if (value.is_string()) value = CutForLog(value.get<std::string>(), kLoggedValueBytes);
    // Indent -1 keeps the record on one log line, and ensure_ascii false leaves non-Latin text
    // readable. The replace handler substitutes bytes that are not valid UTF-8, where the default
    // handler would throw.
    return fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Relies on NoUpdate and NeedUpdateApp being the lowest and highest values of the enum with no
// gaps between them. A policy added outside that range is rejected here until the bounds are
// changed.
bool IsKnownUpdatePolicy(int policy) {
    return policy >= static_cast<int>(UpdateVersionType::NoUpdate) &&
           policy <= static_cast<int>(UpdateVersionType::NeedUpdateApp);
}

// The strategy address without its scheme and host.
std::string UrlForLog(const std::string& url) {
    const size_t scheme = url.find("://");
    // Starts looking after "://", otherwise the scheme's own slashes would be taken for the start
    // of the path. An address with no path is logged as "***" alone.
    const size_t path = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    return "***" + (path == std::string::npos ? std::string() : url.substr(path));
}

// Tells the bundle system where to fetch a file: both addresses are the file name joined to a base
// fixed at construction, so a changed base needs a new object.
class HostRemoteServices : public platform::bundles::IRemoteServices {
public:
    HostRemoteServices(std::string main, std::string fallback)
        : main_(std::move(main)), fallback_(std::move(fallback)) {}
    std::string GetRemoteMainURL(const std::string& fileName) override { return Join(main_, fileName); }
    std::string GetRemoteFallbackURL(const std::string& fileName) override { return Join(fallback_, fileName); }

private:
    static std::string Join(const std::string& base, const std::string& fileName) {
        // Puts exactly one slash between the two when the base has none at its end. An empty base
        // returns the bare file name instead of "/name".
        if (base.empty() || base.back() == '/') return base + fileName;
        return base + "/" + fileName;
    }
    std::string main_;
    std::string fallback_;
};

// Clears the package's downloaded files by one of two ways: a package that already exists does it
// itself, otherwise its folder is deleted directly. The second way serves the first attempt after
// launch, when InitAssetPackage has not created the package yet.
void ClearSandboxOf(const std::string& packageName) {
    if (auto package = platform::bundles::BundleSystem::GetPackage(packageName)) {
        package->ClearSandbox();
        return;
    }
    const auto& app = platform::engine::Engine::Current().application();
    std::error_code ec;
    // The error_code overload does not throw, and a folder that does not exist is no error. A real
    // failure is only logged, so package set-up carries on.
    std::filesystem::remove_all(std::filesystem::path(app.persistentDataPath) / "Bundles" / packageName, ec);
    if (ec) AssetHelper::LogError("【清理沙盒失败】" + ec.message());
}

// Shared loader for the categories that need no decoding: it stores the asset and its handle in
// the cache entry of that name. The cache is captured by reference and has to outlive the load.
template <class TData, class TAsset>
void LoadIntoCache(AA_Assets_Base<TData, TAsset>& cache, const std::string& name) {
    AssetLoader::LoadAsset<TAsset>(
        name, [&cache](const std::string& loaded, std::shared_ptr<TAsset> asset, AssetHandlePtr handle) {
            auto entry = cache.GetData(loaded);
            // A reload replaces the entry's handle, so the previous one is released first, or its
            // load would stay held. If the loader returns the same handle again it must be kept,
            // since the entry goes on using it.
            if (entry->handle && entry->handle != handle) AssetManager::Release(entry->handle);
            entry->asset = std::move(asset);
            entry->handle = std::move(handle);
        });
}

}  // namespace

int AssetProcessImpl::GetFreeSpaceInMb() {
    // With no query installed the space counts as unlimited, which lets the check in Download pass
    // on platforms that cannot tell.
    return freeSpaceQuery_ ? freeSpaceQuery_() : std::numeric_limits<int>::max();
}

// ---- strategy and package set-up ---------------------------------------------------------

Routine AssetProcessImpl::GetPolicy(std::string url, PolicyCallback callback) {
    // The address arrives by value because the coroutine suspends during the request, and a
    // reference could dangle by the time the log lines below use it. Both outcomes call the
    // callback exactly once, with a record only on success.
    AssetHelper::Log_Process("【开始获取策略配置】 url:" + UrlForLog(url));
    Content(Text(LoginTextKey::CheckVersion));
    Progress(0);
    const double start = AssetHelper::Now();
    auto request = platform::engine::WebRequest::Get(url, kPolicyAnswerMaxBytes);
    request->SetTimeout(kPolicyTimeoutSeconds);
    request->SendWebRequest();
    {
        auto awaited1 = platform::engine::WaitFor(request);
        co_await awaited1;
    }
    std::string error;
    std::optional<PolicyData> data;
    if (request->result() != platform::engine::WebRequest::Result::Success) {
        // Some failures carry no message of their own, for example a plain HTTP error status; the
        // status name then stands in, so the player's text is not left without a reason.
        error = request->error().empty() ? platform::engine::HttpStatusName(request->responseCode()) : request->error();
    } else {
        std::string reason;
        data = PolicyData::FromJson(request->text(), &reason);
        if (data && !IsKnownUpdatePolicy(data->app_update_policy)) {
            reason = "strategy answer field app_update_policy has an unknown value " +
                     std::to_string(data->app_update_policy);
            // Dropping the record sends an unknown policy down the same failure path as an
            // unreadable answer, so later steps never have to choose a road for a value they don't
            // know.
            data.reset();
        }
        // An answer that is no strategy record fails like a network error, so the retry rule applies.
        if (!data) error = "策略配置无法解析：" + reason;
    }
    if (!data) {
        Content(Text(LoginTextKey::CheckVersionFailure, {error}));
        AssetHelper::LogError("【获取策略配置失败】" + error + " url：" + UrlForLog(url) + " " + Elapsed(start));
        callback(AsyncOperationStatus::Failed, std::nullopt);
        co_return;
    }
    AssetHelper::Log_Process("【获取策略配置成功】" + AnswerForLog(*data) + " " + Elapsed(start));
    Progress(0.5f);
    callback(AsyncOperationStatus::Succeeded, std::move(data));
}

// Prepares the default package for use and can be run again after a failure: the bundle system is
// initialised once, and an existing package is picked up instead of created. The play mode decides
// which services the package gets.
Routine AssetProcessImpl::InitAssetPackage(StatusCallback callback) {
    AssetHelper::Log_Process("【开始初始化Assets】 ");
    Content(Text(LoginTextKey::CheckVersion));
    const double start = AssetHelper::Now();
    using namespace platform::bundles;
    if (!BundleSystem::IsInitialized()) BundleSystem::Initialize();
    auto& app = platform::engine::Engine::Current().application();
    // The clean-up has to come before the package is created and initialised, so that it starts
    // from an empty sandbox. The app version is then saved and the patch flag reset, because the
    // patch files it spoke of are gone.
    if (VersionUtil::CanCleanSandbox()) {
        AssetHelper::Log_Process("【清理沙盒】 ");
        ClearSandboxOf(owner_.defaultPackage);
        VersionUtil::SetCleanSandbox();
        LocalSaveManager::Instance().common_Version.SetValue(app.version);
        LocalSaveManager::Instance().common_PatchAlready.SetValue(false);
    }
    // A package made by an earlier attempt is reused.
    auto package = BundleSystem::CreatePackage(owner_.defaultPackage);
    if (!package) package = BundleSystem::GetPackage(owner_.defaultPackage);
    BundleSystem::SetDefaultPackage(package);

    GameGlobal* global = GameGlobal::Instance();
    // Player builds on mobile and desktop override the configured mode; elsewhere the value set on
    // GameGlobal is kept.
    if (DefineSymbols::IsMobile() || DefineSymbols::IsStandalone()) global->PlayMode = EPlayMode::HostPlayMode;
    InitializeParameters parameters;
    parameters.playMode = global->PlayMode;
    parameters.buildinRoot = app.streamingAssetsPath;
    parameters.decryptionServices = std::make_shared<BundleDecryptionServices>();
    std::shared_ptr<HandleBase> operation;
    // Host mode needs two more services: one to tell which files ship with the app, and one to
    // build download addresses. Missing addresses become empty bases, with which
    // HostRemoteServices returns bare file names.
    if (parameters.playMode == EPlayMode::HostPlayMode) {
        parameters.buildinQueryServices = std::make_shared<QueryStreamingAssetsFileServices>();
        parameters.remoteServices = std::make_shared<HostRemoteServices>(
            VersionUtil::GetBundlesUrl().value_or(""), VersionUtil::GetBundlesUrlFallback().value_or(""));
        operation = package->InitializeAsync(std::move(parameters));
        // The package operation is already running while the built-in file data is prepared. Both
        // must be over before success is reported: this line waits for the preparation, the wait
        // below for the operation.
        co_await RunOnGlobalRoot(BuildinFilesUtils::Init());
    } else {
        operation = package->InitializeAsync(std::move(parameters));
    }
    {
        auto awaited2 = platform::engine::WaitFor(operation);
        co_await awaited2;
    }
    // Any final status other than Succeed counts as a failure and passes the operation's own error
    // on to the player.
    if (operation->Status() == EOperationStatus::Succeed) {
        AssetHelper::Log_Process("【初始化AssetPackage成功】PackageVersion：" + package->GetPackageVersion() + " " +
                                 Elapsed(start));
        callback(AsyncOperationStatus::Succeeded);
        co_return;
    }
    Content(Text(LoginTextKey::CheckVersionFailure, {operation->LastError()}));
    AssetHelper::LogError("【初始化AssetPackage失败】错误：" + operation->LastError() + " PackageVersion：" +
                          package->GetPackageVersion() + " " + Elapsed(start));
    callback(AsyncOperationStatus::Failed);
}

// ---- completeness and update road ---------------------------------------------------------

Routine AssetProcessImpl::CheckBundlesCompleteness(StatusCallback callback) {
    // Compares local files with the bundles under the completeness tags by asking for a
    // downloader: a count of zero means nothing is missing. Otherwise the missing files are
    // fetched here, and success means the set is complete either way.
    AssetHelper::Log_Process("【开始检查本地Bundles完整性】 ");
    const double start = AssetHelper::Now();
    auto& services = AssetProcessServices::Current();
    auto downloader = services.CreateResourceDownloader(owner_.defaultPackage, services.GetCheckCompletenessTags(),
                                                        kDownloadingMaxNumber, maxRetryTimes);
    if (downloader->TotalDownloadCount() == 0) {
        Progress(1);
        AssetHelper::Log_Process("【检查本地Bundles完整性】完整 " + Elapsed(start));
        callback(AsyncOperationStatus::Succeeded);
        Send("Event_CheckBundlesCompleteness_Empty");
        co_return;
    }
    const int count = downloader->TotalDownloadCount();
    const int64_t total = downloader->TotalDownloadBytes();
    // Shared with the progress handler, so the count stays valid for as long as either the handler
    // or this routine holds it. After a failure it tells how much had arrived.
    auto fetched = std::make_shared<int64_t>(0);
    AssetHelper::LogError("【检查本地Bundles完整性】需下载数量：" + std::to_string(count) + " 大小：" +
                          AssetHelper::Fixed2(Megabytes(total)) + "M");
    Content(Text(LoginTextKey::DownloadProgress, {0.0, double(Megabytes(total))}));
    Progress(0);
    downloader->SetErrorHandler([](const std::string& file, const std::string& error) {
        AssetHelper::LogError("【检查本地Bundles完整性】文件：" + file + " 错误：" + error);
    });
    // Handlers are set before BeginDownload so that no early report is lost.
    downloader->SetProgressHandler([fetched](int, int, int64_t all, int64_t done) {
        *fetched = done;
        Content(Text(LoginTextKey::DownloadProgress, {double(Megabytes(done)), double(Megabytes(all))}));
        Progress(all > 0 ? static_cast<float>(done) / static_cast<float>(all) : 1.0f);
    });
    downloader->BeginDownload();
    {
        auto awaited3 = platform::engine::WaitFor(downloader);
        co_await awaited3;
    }
    const double seconds = AssetHelper::Now() - start;
    // Average rate in kilobytes per second since the step began: 4 MB in 2 seconds is 4096 / 2 =
    // 2048. With no measurable time the rate is 0, which avoids a division by zero.
    const std::string speed = AssetHelper::Fixed2(seconds > 0 ? Kilobytes(*fetched) / seconds : 0);
    if (downloader->Succeeded()) {
        // Shows the full amount once more, since the last progress report need not have reached
        // the total.
        Content(Text(LoginTextKey::DownloadProgress, {double(Megabytes(total)), double(Megabytes(total))}));
        Progress(1);
        AssetHelper::LogError("【检查本地Bundles完整性】下载数量：" + std::to_string(count) + " 大小：" +
                              AssetHelper::Fixed2(Megabytes(total)) + "M " + Elapsed(start));
        callback(AsyncOperationStatus::Succeeded);
        Send("Event_CheckBundlesCompleteness_DownloadOK", {{"total_download", AssetHelper::Fixed2(Kilobytes(total))},
                                                           {"duration", AssetHelper::Fixed2(seconds)},
                                                           {"speed", speed}});
        co_return;
    }
    const std::string error = downloader->Error();
    Content(Text(LoginTextKey::DownloadFailure, {error}));
    AssetHelper::LogError("【检查本地Bundles完整性】下载数量：" + std::to_string(count) + " 大小：" +
                          AssetHelper::Fixed2(Megabytes(total)) + "M 错误：" + error + " " + Elapsed(start));
    callback(AsyncOperationStatus::Failed);
    Send("Event_CheckBundlesCompleteness_DownloadError",
         {{"current_download", AssetHelper::Fixed2(Kilobytes(*fetched))},
          {"total_download", AssetHelper::Fixed2(Kilobytes(total))},
          {"duration", AssetHelper::Fixed2(seconds)},
          {"speed", speed},
          {"error", error}});
}

// Asks for the newest version of the package and hands it to the callback; UpdatePatchManifest
// takes such a version as its input. A failure gives no version at all instead of an old one.
Routine AssetProcessImpl::UpdateStaticVersion(VersionCallback callback) {
    AssetHelper::Log_Process("【开始获取资源版本】 ");
    Content(Text(LoginTextKey::CheckVersion));
    const double start = AssetHelper::Now();
    auto operation = AssetProcessServices::Current().UpdatePackageVersion(owner_.defaultPackage, kUpdateTimeoutSeconds);
    {
        auto awaited4 = platform::engine::WaitFor(operation);
        co_await awaited4;
    }
    if (operation->Succeeded()) {
        std::string version = operation->PackageVersion();
        const std::string forced = DebugUtils::ForceUpdateAssetVersion();
        // A forced version replaces the fetched one only if it starts with 'V'; any other text is
        // ignored and left in place. It is cleared once used, so it acts on a single run, and a
        // failed request does not use it up.
        if (!forced.empty() && forced[0] == 'V') {
            version = forced;
            AssetHelper::Log_Process("执行强制热更新 " + forced);
            DebugUtils::SetForceUpdateAssetVersion("");
        }
        AssetHelper::Log_Process("【获取资源版本成功】Version：" + version + " " + Elapsed(start));
        callback(AsyncOperationStatus::Succeeded, version);
        co_return;
    }
    const std::string error = operation->Error();
    Content(Text(LoginTextKey::CheckVersionFailure, {error}));
    AssetHelper::LogError("【获取资源版本失败】错误：" + error + " " + Elapsed(start));
    callback(AsyncOperationStatus::Failed, std::nullopt);
    Send("Event_UpdateStaticVersionError",
         {{"duration", AssetHelper::Fixed2(AssetHelper::Now() - start)}, {"error", error}});
}

// Brings the package's manifest to the given version. The version is taken by value because the
// coroutine outlives the call. Whether the manifest was new goes only to the log: an unchanged one
// is a success too.
Routine AssetProcessImpl::UpdatePatchManifest(std::string packageVersion, StatusCallback callback) {
    AssetHelper::Log_Process("【开始更新补丁清单】 ");
    Content(Text(LoginTextKey::CheckVersion));
    const double start = AssetHelper::Now();
    auto operation = AssetProcessServices::Current().UpdatePackageManifest(owner_.defaultPackage, packageVersion,
                                                                           kUpdateTimeoutSeconds);
    {
        auto awaited5 = platform::engine::WaitFor(operation);
        co_await awaited5;
    }
    if (operation->Succeeded()) {
        Progress(1);
        AssetHelper::Log_Process(std::string("【更新补丁清单成功】是否有新补丁：") +
                                 (operation->FoundNewManifest() ? "True" : "False") + " " + Elapsed(start));
        callback(AsyncOperationStatus::Succeeded);
        co_return;
    }
    const std::string error = operation->Error();
    Content(Text(LoginTextKey::CheckVersionFailure, {error}));
    AssetHelper::LogError("【更新补丁清单失败】错误：" + error + " " + Elapsed(start));
    callback(AsyncOperationStatus::Failed);
    Send("Event_UpdatePatchManifestError",
         {{"duration", AssetHelper::Fixed2(AssetHelper::Now() - start)}, {"error", error}});
}

// Fetches what the current manifest still lacks and reports how many files that was, with 0 when
// there is nothing to do. It asks for the same tags as CheckBundlesCompleteness, so after a
// manifest update the difference is the patch.
Routine AssetProcessImpl::Download(CountCallback callback) {
    AssetHelper::Log_Process("【开始下载补丁包】 ");
    const double start = AssetHelper::Now();
    auto& services = AssetProcessServices::Current();
    auto downloader = services.CreateResourceDownloader(owner_.defaultPackage, services.GetCheckCompletenessTags(),
                                                        kDownloadingMaxNumber, maxRetryTimes);
    if (downloader->TotalDownloadCount() == 0) {
        Progress(1);
        AssetHelper::Log_Process("【下载补丁包成功】数量：0 " + Elapsed(start));
        callback(AsyncOperationStatus::Succeeded, 0);
        co_return;
    }
    const int count = downloader->TotalDownloadCount();
    const int64_t total = downloader->TotalDownloadBytes();
    struct Progressed {
        int64_t fetched = 0;
        // Negative until the first progress report, which sets the starting time for the speed
        // measurement.
        double firstReport = -1;
        bool speedSent = false;
    };
    auto progressed = std::make_shared<Progressed>();
    AssetHelper::Log_Process("【下载补丁包信息】数量：" + std::to_string(count) + " 大小：" +
                             AssetHelper::Fixed2(Megabytes(total)) + "M");
    Content(Text(LoginTextKey::DownloadProgress, {0.0, double(Megabytes(total))}));
    Progress(0);
    downloader->SetErrorHandler([](const std::string& file, const std::string& error) {
        AssetHelper::LogError("【下载补丁包失败】文件：" + file + " 错误：" + error);
    });
    downloader->SetProgressHandler([progressed](int, int, int64_t all, int64_t done) {
        progressed->fetched = done;
        Content(Text(LoginTextKey::DownloadProgress, {double(Megabytes(done)), double(Megabytes(all))}));
        Progress(all > 0 ? static_cast<float>(done) / static_cast<float>(all) : 1.0f);
        if (progressed->firstReport < 0) progressed->firstReport = AssetHelper::Now();
        // The speed is sent once per download, at the first report beyond 1 MB. Time runs from the
        // first report, so connection set-up does not count. With 3 MB done after 2 seconds, 3072
        // / 2 + 0.5 is cut to 1536 KB/s; adding 0.5 rounds to the nearest whole number.
        if (done > 1048576 && !progressed->speedSent) {
            progressed->speedSent = true;
            const double seconds = AssetHelper::Now() - progressed->firstReport;
            const long speed = seconds > 0 ? static_cast<long>(Kilobytes(done) / seconds + 0.5) : 0;
            Send("Event_DownLoadResSpeed", {{"speed", std::to_string(speed)}});
        }
    });
    const int freeMb = GetFreeSpaceInMb();
    // Asks for 10 MB beyond the download, whose size is first cut to whole megabytes. For 500.9 MB
    // the sum is 510, so 510 MB free is refused and 511 is accepted. The check comes before
    // BeginDownload, so nothing has been fetched when it refuses.
    if (static_cast<int64_t>(total / 1048576) + 10 >= freeMb) {
        PromptBoxRequest request = PromptBoxRequest::OneButton(
            Text(LoginTextKey::Tips), Text(LoginTextKey::download_needMoreSpace), Text(LoginTextKey::Confirm),
            [] { platform::engine::Engine::Current().Quit(); });
        // The box has a single button, and that quits the app. The routine ends on this path
        // without calling the callback, so no status reaches the caller and no retry starts from
        // here.
        owner_.OpenPrompt(std::move(request));
        Send("Event_DownLoadPatchNotEnough",
             {{"current_download", AssetHelper::Fixed2(Kilobytes(progressed->fetched))},
              {"total_download", AssetHelper::Fixed2(Kilobytes(total))},
              {"free_space", AssetHelper::Fixed2(freeMb)},
              {"IsGameStarted", GameGlobal::Instance()->IsGameStarted ? "True" : "False"}});
        co_return;
    }
    downloader->BeginDownload();
    {
        auto awaited6 = platform::engine::WaitFor(downloader);
        co_await awaited6;
    }
    const double seconds = AssetHelper::Now() - start;
    const std::string speed = AssetHelper::Fixed2(seconds > 0 ? Kilobytes(progressed->fetched) / seconds : 0);
    if (downloader->Succeeded()) {
        Content(Text(LoginTextKey::DownloadProgress, {double(Megabytes(total)), double(Megabytes(total))}));
        Progress(1);
        AssetHelper::Log_Process("【下载补丁包成功】数量：" + std::to_string(count) + " 大小：" +
                                 AssetHelper::Fixed2(Megabytes(total)) + "M " + Elapsed(start));
        // The count lets the caller tell a real patch from a run with nothing to fetch, which
        // reports success with 0.
        callback(AsyncOperationStatus::Succeeded, count);
        Send("Event_DownLoadResOK", {{"total_download", AssetHelper::Fixed2(Kilobytes(total))},
                                     {"duration", AssetHelper::Fixed2(seconds)},
                                     {"speed", speed}});
        co_return;
    }
    const std::string error = downloader->Error();
    Content(Text(LoginTextKey::DownloadFailure, {error}));
    AssetHelper::LogError("【下载补丁包失败】数量：" + std::to_string(count) + " 大小：" +
                          AssetHelper::Fixed2(Megabytes(total)) + "M 错误：" + error + " " + Elapsed(start));
    callback(AsyncOperationStatus::Failed, count);
    Send("Event_DownLoadResError", {{"current_download", AssetHelper::Fixed2(Kilobytes(progressed->fetched))},
                                    {"total_download", AssetHelper::Fixed2(Kilobytes(total))},
                                    {"duration", AssetHelper::Fixed2(seconds)},
                                    {"speed", speed},
                                    {"error", error}});
}

// ---- preload, scripts, quiet load -----------------------------------------------------------

Routine AssetProcessImpl::PreLoadAssets() {
    AssetHelper::Log_Process("【开始加载配置】");
    double start = AssetHelper::Now();
    Progress(0);
    // The master list has to be loaded first, because InitLoad supplies the names of the lists
    // loaded in the loop below. Those lists in turn fill the per-category preload names, so the
    // request can only be built after the loop.
    AA_Assets_Load& load = AssetManager::Load();
    AssetLoader::LoadAsset<AssetLoadListScriptableObject>(
        AA_Assets_Load::loadFilePath,
        [&load](const std::string& name, std::shared_ptr<AssetLoadListScriptableObject> list, AssetHandlePtr handle) {
            load.InitLoad(name, std::move(list), std::move(handle));
        });
    // Every list counts as arrived once its synchronous load returned, found or not.
    for (const auto& name : load.GetPreLoadAssetNames()) {
        AssetLoader::LoadAsset<AssetLoadListScriptableObject>(
            name, [this](const std::string& loaded, std::shared_ptr<AssetLoadListScriptableObject> list,
                         AssetHandlePtr handle) { OnLoadListCallback(loaded, std::move(list), std::move(handle)); });
    }
    Content(Text(LoginTextKey::GameInit));
    // The language names must be loaded before they are added to the Json category, and both must
    // happen before its preload names are read below, or the language files would be missing from
    // the batch.
    mLangBridge.SyncLoad();
    AssetManager::Json().AddLangAssetPath(mLangBridge.langNameList);
    AssetHelper::Log_Process("【完成加载配置】 " + Elapsed(start));
    AssetHelper::Log_Process("【开始预加载】");
    start = AssetHelper::Now();
    const bool patchPresent = AssetProcessServices::Current().IsPatchAlready();
    LoadRequest request = {
        {AssetType::Proto, AssetManager::Proto().GetPreLoadAssetNames()},
        {AssetType::Json, AssetManager::Json().GetPreLoadAssetNames()},
        {AssetType::UI_Sprite, AssetManager::UI_Sprite().GetPreLoadAssetNames()},
        {AssetType::SpriteAtlas, AssetManager::SpriteAtlas().GetPreLoadAssetNames()},
        {AssetType::UI_RenderTexture, AssetManager::UI_RenderTexture().GetPreLoadAssetNames()},
        {AssetType::Audio, AssetManager::Audio().GetPreLoadAssetNames()},
        {AssetType::UI_Panel, AssetManager::UI_Panel().GetPreLoadAssetNames()},
        {AssetType::UI_Item, AssetManager::UI_Item().GetPreLoadAssetNames()},
    };
    // Prefabs join the batch only when the patch is present; QuietLoadAssets applies the same
    // condition.
    if (patchPresent) request.emplace_back(AssetType::Prefab, AssetManager::Prefab().GetPreLoadAssetNames());
    co_await RunOnGlobalRoot(DoLoadAssets(std::move(request), true));
    AssetHelper::Log_Process("【完成预加载】 " + Elapsed(start));
    // Must wait for the batch to end: OnLoadJsonCallback reads each text into its table during the
    // load, and only then can the Json assets be given back.
    AssetManager::ReleaseType(AssetType::Json, true);
    mLangBridge.Release();
}

// Registers one load list and lets it mark its assets for preloading. Add comes first, so the list
// can be found by name when SetAssetsPreload runs. A list that was not found is skipped without an
// error.
void AssetProcessImpl::OnLoadListCallback(const std::string& name, std::shared_ptr<AssetLoadListScriptableObject> list,
                                          AssetHandlePtr handle) {
    if (!list) return;
    auto data = std::make_shared<AA_Assets_Load::Data>();
    data->asset = std::move(list);
    data->handle = std::move(handle);
    AssetManager::Load().Add(name, data);
    AssetManager::Load().SetAssetsPreload(name);
}

// Requires the scripts in their listed order, spread over frames so the interface keeps moving.
// The first failing script ends the run, and the names from that script on are kept for the next
// call.
Routine AssetProcessImpl::RequireLuas(StatusCallback callback) {
    AssetHelper::Log_Process("【开始依赖Luas】");
    const double start = AssetHelper::Now();
    // A retry after a failure requires again from the module that failed: the loader drops
    // each script's cache entry once it has run, so the cache no longer names it.
    std::vector<std::string> names = std::move(luaNamesToRequire_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; a leftover name
    // would make the next full run look like a retry.
    luaNamesToRequire_.clear();
    if (names.empty()) {
        names.reserve(1024);
        // The names are copied because the cache loses entries while scripts run, and going
        // through its own list at the same time would not be sound.
        for (const auto& name : AssetManager::Lua().AssetNamesInOrder()) names.push_back(name);
    }
    const size_t number = names.size();
    co_await NextFrame{};
    auto* entrance = KDV::Lua::LuaEntrance::Instance();
    for (size_t index = 0; index < number; ++index) {
        // A script that raises while it is required fails the state (retry rule and prompt).
        std::string error;
        try {
            // A missing Lua environment is turned into an exception so that it takes the same
            // failure path as a script error.
            if (!entrance) throw std::runtime_error("the Lua environment is not there");
            entrance->Require(names[index]);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            AssetHelper::LogError("【依赖Lua失败】" + names[index] + " 错误：" + error + " " + Elapsed(start));
            // The failing script is included. If number 120 of 500 (counted from 0) fails, the 380
            // names from 120 to 499 are kept, and the 120 scripts that already ran are not run
            // twice.
            luaNamesToRequire_.assign(names.begin() + static_cast<std::ptrdiff_t>(index), names.end());
            callback(AsyncOperationStatus::Failed);
            co_return;
        }
        if (index % kRequirePauseEvery == 0) {
            co_await NextFrame{};
            // Continues where the preload left the bar: at index 250 of 1000 it shows
            // normalProcessRate plus a quarter of requireLuasProcessRate. On a retry only the
            // remaining names count, so this part starts over. An empty list never gets here, so
            // there is no division by zero.
            Progress(static_cast<float>(index) / static_cast<float>(number) * requireLuasProcessRate +
                     normalProcessRate);
        }
    }
    Progress(1);
    AssetHelper::Log_Process("【完成依赖Luas】 " + Elapsed(start));
    callback(AsyncOperationStatus::Succeeded);
}

// Loads the assets that can wait until after the scripts, without moving the progress bar. It has
// no status to report: single failures are logged by LoadOne, and the end of the routine means the
// batch is over.
Routine AssetProcessImpl::QuietLoadAssets() {
    AssetHelper::Log_Process("【开始静默加载】");
    const double start = AssetHelper::Now();
    LoadRequest request = {
        {AssetType::UI_Sprite, AssetManager::UI_Sprite().GetQuietLoadAssetNames()},
        {AssetType::SpriteAtlas, AssetManager::SpriteAtlas().GetQuietLoadAssetNames()},
        {AssetType::UI_RenderTexture, AssetManager::UI_RenderTexture().GetQuietLoadAssetNames()},
        {AssetType::Audio, AssetManager::Audio().GetQuietLoadAssetNames()},
        {AssetType::UI_Panel, AssetManager::UI_Panel().GetQuietLoadAssetNames()},
        {AssetType::UI_Item, AssetManager::UI_Item().GetQuietLoadAssetNames()},
    };
    if (AssetProcessServices::Current().IsPatchAlready())
        request.emplace_back(AssetType::Prefab, AssetManager::Prefab().GetQuietLoadAssetNames());
    co_await RunOnGlobalRoot(DoLoadAssets(std::move(request), false));
    AssetHelper::Log_Process("【完成静默加载】 " + Elapsed(start));
}

// Issues the loads in groups per frame, then waits until as many have been counted as are
// expected. The request is taken by value, since the loops refer to it across suspensions.
Routine AssetProcessImpl::DoLoadAssets(LoadRequest typeAssetNames, bool showProgress) {
    int all = 0;
    for (const auto& [type, names] : typeAssetNames) all += static_cast<int>(names.size());
    int done = 0;
    int issued = 0;
    for (const auto& [type, names] : typeAssetNames) {
        for (const auto& listed : names) {
            // Listed names may carry stray white space, which would keep the asset from being
            // found.
            const std::string name = TrimSpaces(listed);
            // With 100 names of which 3 belong to a category that loads nothing, the target falls
            // to 97; without that the wait below would never end. The progress shown uses the
            // target as it stands at that moment.
            if (LoadOne(type, name)) AddLoadCount(showProgress, done, all);
            else --all;  // a category that loads nothing is not waited for
            // Counts every name, loaded or not, so the frame pause follows the position in the
            // list.
            ++issued;
            if (issued % loadCountPerFrame == 0) co_await NextFrame{};
        }
    }
    {
        // The references point to locals in this coroutine's frame, which stays alive while it is
        // suspended here. An empty request passes at once, as 0 >= 0.
        auto awaited7 = WaitUntil{[&done, &all] { return done >= all; }};
        co_await awaited7;
    }
}

// Starts the load that fits the category and tells whether it counts towards the batch. False
// means only that the category has no loader here. A failed load is logged and returns true, so
// one broken asset does not stop the start-up.
bool AssetProcessImpl::LoadOne(AssetType type, const std::string& name) {
    try {
        switch (type) {
            case AssetType::Proto:
                AssetLoader::LoadAsset<platform::engine::TextAsset>(
                    name, [this](const std::string& n, std::shared_ptr<platform::engine::TextAsset> text,
                                 AssetHandlePtr h) { OnLoadProtoCallback(n, std::move(text), true, std::move(h)); });
                return true;
            case AssetType::Json:
                AssetLoader::LoadAsset<platform::engine::TextAsset>(
                    name, [this](const std::string& n, std::shared_ptr<platform::engine::TextAsset> text,
                                 AssetHandlePtr h) { OnLoadJsonCallback(n, std::move(text), std::move(h)); });
                return true;
            case AssetType::SpriteAtlas: LoadIntoCache(AssetManager::SpriteAtlas(), name); return true;
            case AssetType::UI_Sprite: LoadIntoCache(AssetManager::UI_Sprite(), name); return true;
            case AssetType::UI_RenderTexture: LoadIntoCache(AssetManager::UI_RenderTexture(), name); return true;
            case AssetType::UI_Panel: LoadIntoCache(AssetManager::UI_Panel(), name); return true;
            case AssetType::UI_Item: LoadIntoCache(AssetManager::UI_Item(), name); return true;
            case AssetType::Audio: LoadIntoCache(AssetManager::Audio(), name); return true;
            case AssetType::Prefab: LoadIntoCache(AssetManager::Prefab(), name); return true;
            default: return false;
        }
    } catch (const std::exception& e) {
        // Counted all the same, so the batched load always ends.
        AssetHelper::LogError("加载资源失败：" + name + " 错误：" + e.what());
        return true;
    }
}

// Turns a loaded proto text into its cache entry, decrypting it first when asked to. The entry is
// touched only once the text is readable, so a bad reload leaves the earlier content in place.
void AssetProcessImpl::OnLoadProtoCallback(const std::string& name, std::shared_ptr<platform::engine::TextAsset> text,
                                           bool isEncrypt, AssetHandlePtr handle) {
    std::shared_ptr<platform::engine::TextAsset> plain;
    try {
        if (!text) throw std::runtime_error("no text asset");
        plain = isEncrypt ? std::make_shared<platform::engine::TextAsset>(name, MD5Helper::Decrypt(text->text()))
                          : std::move(text);
    } catch (...) {
        // No entry takes the load of a text that cannot be read: it goes back here.
        if (handle) AssetManager::Release(handle);
        // Passes the error on to LoadOne, which logs it with the asset's name and still counts the
        // load.
        throw;
    }
    auto entry = AssetManager::Proto().GetData(name);
    if (entry->handle && entry->handle != handle) AssetManager::Release(entry->handle);
    entry->asset = std::move(plain);
    entry->handle = std::move(handle);
}

// Stores the raw text and has the entry's table read it at once. The handle goes into the entry
// before parsing, so when the table is missing or rejects the text, the entry still owns the load
// and it can be released with the category.
void AssetProcessImpl::OnLoadJsonCallback(const std::string& name, std::shared_ptr<platform::engine::TextAsset> text,
                                          AssetHandlePtr handle) {
    if (!text) throw std::runtime_error("no text asset");
    auto entry = AssetManager::Json().GetData(name);
    if (entry->handle) AssetManager::Release(entry->handle);
    entry->handle = std::move(handle);
    entry->asset = text;
    // The table is not created here; it must already be attached to the entry. Without one the
    // load ends as a logged failure in LoadOne.
    if (!entry->jsonData) throw std::runtime_error("no table reads this text");
    entry->jsonData->SetData(*text);
}

// Raises the caller's own counter through the reference, the one DoLoadAssets waits on, so it must
// run once for each load that counts, with or without progress shown.
void AssetProcessImpl::AddLoadCount(bool showProgress, int& curCount, int allCount) {
    ++curCount;
    if (showProgress) OnPreLoginProcess(curCount, allCount);
}

void AssetProcessImpl::OnPreLoginProcess(int curCount, int allCount) {
    // The preload fills the bar from 0 to normalProcessRate and RequireLuas takes over from there:
    // 30 of 120 assets show a quarter of that rate. The total must not be zero, which holds
    // because a call follows at least one counted load.
    Progress(static_cast<float>(curCount) / static_cast<float>(allCount) * normalProcessRate);
}

// Runs a routine on the GameGlobal object instead of on the caller's component and waits for its
// end. The flag is shared, because either side may finish or be destroyed before the other.
Routine AssetProcessImpl::RunOnGlobalRoot(Routine routine) {
    auto done = std::make_shared<bool>(false);
    platform::engine::Ref<GameGlobal> root(GameGlobal::Instance());
    // The lambda captures nothing on purpose: its closure is a temporary that is gone after this
    // statement, while its coroutine lives on. Parameters are copied or moved into the coroutine's
    // frame, so the inner routine and the flag stay valid.
    root->StartRoutine([](Routine inner, std::shared_ptr<bool> flag) -> Routine {
        co_await inner;
        *flag = true;
    }(std::move(routine), done));
    // The root going away ends the wait too.
    {
        // Both values are captured by copy. The Ref tests false once the object is gone, so the
        // caller continues even though the inner routine may not have finished; the wait ending is
        // therefore no proof of completion.
        auto awaited8 = WaitUntil{[done, root] { return *done || !root; }};
        co_await awaited8;
    }
}

}  // namespace KDV::Asset
