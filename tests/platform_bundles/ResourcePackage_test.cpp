/*
 * Runs a resource package against packed test bundles: initialisation, loads of many asset kinds,
 * handle counts and unloading, and the cache of downloaded bundles. The fixture supplies a
 * built-in folder, a server folder with the files to download, and a sandbox that takes what was
 * admitted. Offline tests read the built-in files, while host tests first bring a bundle from the
 * server folder into the sandbox. Asynchronous loads move forward as the test steps frames, so
 * those tests start a load, step, and then look at the handle. The cache tests change files on
 * disk between loads to see when content is hashed again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "BundleTestSupport.h"
#include "PumpUntil.h"
#include "platform/bundles/AssetTypes.h"
#include "platform/engine/scene/SceneObject.h"

namespace fs = std::filesystem;
using namespace platform::bundles;
using platform::engine::TextAsset;

namespace {
// Loads need an initialised package, so a test calls one of the Init helpers first unless
// initialisation is what it examines. The decryption service in both helpers answers 32, the
// offset at which the encrypted "lua" bundle opens.
class PackageTest : public ::testing::Test, public kdvtest::BundleFixture {
protected:
    void InitOffline() {
        std::string error;
        ASSERT_TRUE(package->Initialize(
            Parameters(EPlayMode::OfflinePlayMode, std::make_shared<kdvtest::FixedOffsetDecryption>(32)), &error))
            << error;
    }
    // Unlike offline mode, this one also opens bundles that are not built in, once they have been
    // admitted to the sandbox.
    void InitHost() {
        std::string error;
        ASSERT_TRUE(package->Initialize(
            Parameters(EPlayMode::HostPlayMode, std::make_shared<kdvtest::FixedOffsetDecryption>(32)), &error))
            << error;
    }
    // Puts the server copy of a bundle into the sandbox the only allowed way.
    void CacheFromServer(const std::string& bundle) {
        const BundleInfo& info = Bundle(bundle);
        fs::create_directories(sandbox);
        const fs::path part = sandbox / (info.fileName + ".part");
        // `copy_file` throws if the target exists, so no part file of this name may be left over.
        fs::copy_file(server / info.fileName, part);
        std::string error;
        // `Admit` compares the file with the manifest's entry and records the result. Copying
        // straight into the cache folder would leave the bundle unverified.
        ASSERT_TRUE(package->sandbox().Admit(part, info, &error)) << error;
    }
};

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// just like an empty one.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(PackageTest, InitialisesFromTheBuiltInFolder) {
    InitOffline();
    EXPECT_EQ(package->GetPackageVersion(), "1.2.3");
    EXPECT_TRUE(package->CheckLocationValid("Text/Hello.txt"));
    EXPECT_FALSE(package->CheckLocationValid("Text/Nope.txt"));
    EXPECT_TRUE(fs::exists(buildin / "BuildinFilesList.bytes"));
    EXPECT_FALSE(fs::exists(buildin / Bundle("remote").fileName));  // server only
}

TEST_F(PackageTest, AsyncInitialisationFinishesInALaterFrame) {
    auto op = package->InitializeAsync(Parameters(EPlayMode::OfflinePlayMode, nullptr));
    // Asked before a frame has run: the call itself must not finish the work.
    EXPECT_FALSE(op->IsDone());
    Step();
    Step();
    ASSERT_EQ(op->Status(), EOperationStatus::Succeed) << op->LastError();
    EXPECT_TRUE(package->IsInitialized());
}

TEST_F(PackageTest, SyncLoadsOfEveryKind) {
    InitOffline();
    auto text = package->LoadAssetSync("Text/Hello.txt");
    ASSERT_EQ(text->Status(), EOperationStatus::Succeed) << text->LastError();
    EXPECT_EQ(text->GetAssetObject<TextAsset>()->text(), "hello bundles");

    auto panel = package->LoadAssetSync("UI/Panel/TestPanel.prefab");  // needs "art" too
    ASSERT_TRUE(panel->GetAssetObject<TemplateAsset>()) << panel->LastError();
    // The manifest lists "art" as a dependency of "ui", so loading the panel alone opens both
    // bundles.
    EXPECT_TRUE(package->IsBundleOpen("art"));
    auto* copy = panel->GetAssetObject<TemplateAsset>()->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().childCount(), 2);

    auto sprite = package->LoadAssetSync("Art/Icon.sprite");
    EXPECT_EQ(sprite->GetAssetObject<Sprite>()->width, 64);
    auto atlas = package->LoadAssetSync("Art/Main.spriteatlas");
    ASSERT_TRUE(atlas->GetAssetObject<SpriteAtlas>());
    EXPECT_EQ(atlas->GetAssetObject<SpriteAtlas>()->GetSprite("b")->width, 16);
    // The handle is a temporary that lives to the end of the full expression, so the object is
    // read while a handle still exists.
    EXPECT_EQ(package->LoadAssetSync("Art/Minimap.rendertexture")->GetAssetObject<RenderTexture>()->depth, 24);
    EXPECT_EQ(package->LoadAssetSync("Art/Main.font")->GetAssetObject<Font>()->fontSize, 24);
    EXPECT_FLOAT_EQ(package->LoadAssetSync("Art/Glow.mat")->GetAssetObject<Material>()->floats.at("_Power"), 2.5f);
    EXPECT_EQ(
        package->LoadAssetSync("Art/Emoji.spriteasset")->GetAssetObject<RichTextSpriteAsset>()->spriteNames.size(), 2u);
    EXPECT_FLOAT_EQ(package->LoadAssetSync("Audio/Click.audio")->GetAssetObject<AudioClip>()->length, 1.25f);
    EXPECT_EQ(package->LoadAssetSync("Load/Load.asset")->GetAssetObject<LoadListAsset>()->assetNames.size(), 5u);
    EXPECT_EQ(package->LoadAssetSync("Raw/data.bin")->GetAssetObject<RawAsset>()->bytes(), "RAW bytes for copying");
    EXPECT_EQ(package->LoadAssetSync("Scene/Login.scene")->GetAssetObject<SceneAsset>()->sceneName(), "Login");
}

TEST_F(PackageTest, ScriptsAreStoredEncryptedInTheOffsetBundle) {
    InitOffline();
    auto lua = package->LoadAssetSync("Lua/Main.lua.txt");
    ASSERT_EQ(lua->Status(), EOperationStatus::Succeed) << lua->LastError();
    const std::string& text = lua->GetAssetObject<TextAsset>()->text();
    // Loading undoes the offset of the bundle but not the encoding of the script: the text asset
    // holds the stored form, and whoever runs the script has to decode it.
    EXPECT_EQ(text.find("LuaStart"), std::string::npos);
    EXPECT_EQ(text.size() % 4, 0u);  // Base64
    EXPECT_TRUE(Bundle("lua").encrypted);
    // The manifest's size covers the whole file, including the bytes in front of the archive.
    EXPECT_EQ(Bundle("lua").fileSize, static_cast<int64_t>(fs::file_size(buildin / Bundle("lua").fileName)));
}

TEST_F(PackageTest, EncryptedBundleAtTheWrongOffsetFailsCleanly) {
    // The archive starts at 32. 31 and 33 miss it by one byte on either side, 0 is the start of
    // the file, and 1 << 40 lies about a terabyte in, far past its end.
    for (uint64_t offset : {uint64_t{0}, uint64_t{31}, uint64_t{33}, uint64_t{1} << 40}) {
        // Each offset gets a new package, so no bundle or service from the round before can affect
        // the result.
        BundleSystem::Destroy();
        package = BundleSystem::CreatePackage("T1");
        std::string error;
        ASSERT_TRUE(package->Initialize(
            Parameters(EPlayMode::OfflinePlayMode, std::make_shared<kdvtest::FixedOffsetDecryption>(offset)), &error));
        auto h = package->LoadAssetSync("Lua/Main.lua.txt");
        EXPECT_EQ(h->Status(), EOperationStatus::Failed) << offset;
        EXPECT_NE(h->LastError().find("offset"), std::string::npos) << h->LastError();
        EXPECT_EQ(h->AssetObject(), nullptr);
        // A failed open must not leave the bundle registered as open, or a later load would take
        // it for usable.
        EXPECT_FALSE(package->IsBundleOpen("lua"));
        h->Release();
    }
    // No decryption service at all.
    BundleSystem::Destroy();
    package = BundleSystem::CreatePackage("T1");
    // Initialisation passes without a service; the lack of one shows when an encrypted bundle is
    // to be opened.
    ASSERT_TRUE(package->Initialize(Parameters(EPlayMode::OfflinePlayMode, nullptr), nullptr));
    EXPECT_EQ(package->LoadAssetSync("Lua/Main.lua.txt")->Status(), EOperationStatus::Failed);
}

TEST_F(PackageTest, PlainBundleOpenedAtAnOffsetFails) {
    InitOffline();
    // Pretend "text" is encrypted: the service's 32 lands inside the archive.
    auto manifest = *package->manifest();
    // The flag is set in a copy, which is then activated in place of the current manifest. The
    // file on disk stays a plain archive, so the offset alone makes the load fail.
    for (auto& b : manifest.bundles)
        if (b.bundleName == "text") b.encrypted = true;
    package->ActivateManifest(manifest);
    EXPECT_EQ(package->LoadAssetSync("Text/Hello.txt")->Status(), EOperationStatus::Failed);
}

TEST_F(PackageTest, MissingAssetsAndBundlesGiveFailedHandles) {
    InitOffline();
    auto missing = package->LoadAssetSync("Text/Nope.txt");
    EXPECT_EQ(missing->Status(), EOperationStatus::Failed);
    EXPECT_NE(missing->LastError().find("not found"), std::string::npos);
    // Removed after initialisation, so the manifest still lists the bundle and the load gets as
    // far as its file.
    fs::remove(buildin / Bundle("audio").fileName);
    auto noBundle = package->LoadAssetSync("Audio/Click.audio");
    EXPECT_EQ(noBundle->Status(), EOperationStatus::Failed);
    // The bundle file damaged: a failed handle too, not a crash.
    std::ofstream(buildin / Bundle("scenes").fileName, std::ios::trunc) << "PK\x03\x04 garbage";
    EXPECT_EQ(package->LoadAssetSync("Scene/Login.scene")->Status(), EOperationStatus::Failed);
    // A path that climbs out, an absolute path and an empty name end like an unknown asset: the
    // caller gets a handle with a status, not a null pointer.
    for (const char* bad : {"../T1.version", "/etc/passwd", ""})
        EXPECT_EQ(package->LoadAssetSync(bad)->Status(), EOperationStatus::Failed) << bad;
    // Created but never initialised, so it has no manifest to look in.
    auto uninitialised = BundleSystem::CreatePackage("other");
    EXPECT_EQ(uninitialised->LoadAssetSync("Text/Hello.txt")->Status(), EOperationStatus::Failed);
}

TEST_F(PackageTest, OneLoadedAssetIsOneEngineObject) {
    InitOffline();
    auto a = package->LoadAssetSync("Text/Hello.txt");
    auto b = package->LoadAssetSync("Text/Hello.txt");
    EXPECT_EQ(a->AssetObject(), b->AssetObject());
    EXPECT_EQ(package->LoadedAssetCount(), 1);
    // Does not keep the object alive. It has to turn false after the unload below, which shows
    // that the object is really gone and not just uncounted.
    platform::engine::Ref<platform::engine::AssetObject> weak(a->AssetObject());
    a->Release();
    a->Release();  // idempotent: counts once
    // Two handles less one release leaves 1. Counting the second release as well would give 0 and
    // let the unload free the object that b still uses.
    EXPECT_EQ(package->LiveHandleCount(), 1);
    EXPECT_EQ(package->UnloadUnusedAssets(), 0);  // b still holds it
    b->Release();
    EXPECT_EQ(package->LiveHandleCount(), 0);
    // Releasing the last handle frees nothing by itself. The asset waits for this call, which
    // returns how many assets it dropped and also closes bundles that are no longer needed.
    EXPECT_EQ(package->UnloadUnusedAssets(), 1);
    EXPECT_FALSE(weak);
    EXPECT_EQ(package->LoadedAssetCount(), 0);
    EXPECT_EQ(package->OpenBundleCount(), 0);
    auto c = package->LoadAssetSync("Text/Hello.txt");
    EXPECT_NE(c->AssetObject(), nullptr);
    EXPECT_NE(c->AssetObject()->GetInstanceID(), weak.Get() ? weak->GetInstanceID() : -1);
}

TEST_F(PackageTest, HandleCountsAfterReleaseAndUnload) {
    InitOffline();
    std::vector<std::shared_ptr<AssetHandle>> handles;
    for (const char* name : {"Text/Hello.txt", "UI/Panel/TestPanel.prefab", "Art/Icon.sprite", "Nope/Missing.txt"})
        handles.push_back(package->LoadAssetSync(name));
    // Four handles but three assets: the missing name takes a handle and loads nothing.
    EXPECT_EQ(package->LiveHandleCount(), 4);  // failed handles count until released too
    EXPECT_EQ(package->LoadedAssetCount(), 3);
    handles[1]->Release();
    package->UnloadUnusedAssets();
    // Only the panel, handles[1], was free to go; the text and the sprite are still held.
    EXPECT_EQ(package->LoadedAssetCount(), 2);
    // "art" was needed twice, by the panel through its dependency and by the sprite directly. It
    // stays open until the last of them is gone, while "ui" had the panel alone.
    EXPECT_TRUE(package->IsBundleOpen("art"));  // the sprite still holds it
    EXPECT_FALSE(package->IsBundleOpen("ui"));
    // Releases handles[1] a second time, which must not push the count below zero.
    for (auto& h : handles) h->Release();
    EXPECT_EQ(package->LiveHandleCount(), 0);
    package->UnloadUnusedAssets();
    EXPECT_EQ(package->LoadedAssetCount(), 0);
    EXPECT_EQ(package->OpenBundleCount(), 0);
}

TEST_F(PackageTest, AsyncLoadCompletesInALaterFrame) {
    InitOffline();
    auto h = package->LoadAssetAsync("Text/Hello.txt");
    // Until it is done the handle reports Processing and gives no object, so callers have to check
    // the status first.
    EXPECT_EQ(h->Status(), EOperationStatus::Processing);
    EXPECT_EQ(h->AssetObject(), nullptr);
    Step();
    Step();
    ASSERT_EQ(h->Status(), EOperationStatus::Succeed);
    EXPECT_EQ(h->GetAssetObject<TextAsset>()->text(), "hello bundles");
    auto missing = package->LoadAssetAsync("No/Such.txt");
    Step(2);
    EXPECT_EQ(missing->Status(), EOperationStatus::Failed);
    // Released before it finished: it ends failed and holds nothing.
    auto early = package->LoadAssetAsync("Art/Icon.sprite");
    early->Release();
    Step(2);
    EXPECT_EQ(early->AssetObject(), nullptr);
    // A load whose handle was given up must not leave its bundle open, as no later release would
    // let it go.
    EXPECT_FALSE(package->IsBundleOpen("art"));
}

TEST_F(PackageTest, SceneLoadReportsProgressAndActivatesTheScene) {
    InitOffline();
    auto h = package->LoadSceneAsync("Scene/Login.scene");
    std::vector<float> progress;
    // Ten frames at most, so a load that never ends fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 10 && !h->IsDone(); ++i) {
        Step();
        progress.push_back(h->Progress());
    }
    ASSERT_EQ(h->Status(), EOperationStatus::Succeed) << h->LastError();
    // Two readings or more, the first below 1, mean that a loading screen has something to show
    // before the scene is there.
    EXPECT_GE(progress.size(), 2u);
    EXPECT_LT(progress.front(), 1.0f);
    // No separate call activates the scene: the finished load has already made it the active one.
    EXPECT_EQ(engine->activeScene()->name(), "Login");
    EXPECT_NE(platform::engine::SceneObject::Find("LoginRoot"), nullptr);
    EXPECT_NE(platform::engine::SceneObject::Find("LoginLight"), nullptr);
    // The asset exists but is not a scene, so the handle has to fail on its kind, not on its name.
    auto bad = package->LoadSceneAsync("Text/Hello.txt");
    Step(3);
    EXPECT_EQ(bad->Status(), EOperationStatus::Failed);
}

TEST_F(PackageTest, RawFileIsCopiedOnlyIntoTheSandbox) {
    InitOffline();
    // The test makes no "raw" folder; the copy has to create it.
    const fs::path target = sandbox / "raw" / "data.bin";
    auto h = package->LoadRawFileAsync("Raw/data.bin", target.string());
    Step(2);
    ASSERT_EQ(h->Status(), EOperationStatus::Succeed) << h->LastError();
    EXPECT_EQ(ReadAll(target), "RAW bytes for copying");
    // The second path begins with the sandbox folder and leaves it through "..", so comparing the
    // start of the text would let it pass. The path has to be resolved before it is compared.
    for (const fs::path& outside :
         {dir.path() / "escaped.bin", sandbox / ".." / "escaped.bin", fs::path("/tmp/escaped.bin")}) {
        auto refused = package->LoadRawFileAsync("Raw/data.bin", outside.string());
        // The refusal is there at once, before a frame has run. The steps that follow make sure
        // that nothing is written late.
        EXPECT_EQ(refused->Status(), EOperationStatus::Failed) << outside;
        Step(2);
        EXPECT_FALSE(fs::exists(outside));
    }
}

TEST_F(PackageTest, HostModeOpensOnlyVerifiedCachedBundles) {
    InitHost();
    auto notCached = package->LoadAssetSync("Remote/Extra.txt");
    EXPECT_EQ(notCached->Status(), EOperationStatus::Failed);
    EXPECT_NE(notCached->LastError().find("download"), std::string::npos);
    notCached->Release();

    // A file dropped into the cache by hand, without verification, is never opened.
    const BundleInfo& info = Bundle("remote");
    fs::create_directories(package->sandbox().CacheFolder());
    // The bytes equal the server's copy, so what gets the file refused is the missing verification
    // record and not its content.
    fs::copy_file(server / info.fileName, package->sandbox().CacheFolder() / info.fileName);
    EXPECT_EQ(package->LoadAssetSync("Remote/Extra.txt")->Status(), EOperationStatus::Failed);
    // Taken away again, so that the success below can come from the admission alone.
    fs::remove(package->sandbox().CacheFolder() / info.fileName);

    CacheFromServer("remote");
    auto cached = package->LoadAssetSync("Remote/Extra.txt");
    ASSERT_EQ(cached->Status(), EOperationStatus::Succeed) << cached->LastError();
    EXPECT_EQ(cached->GetAssetObject<TextAsset>()->text(), "remote only");
    // Built-in bundles still load in host mode.
    EXPECT_EQ(package->LoadAssetSync("Text/Hello.txt")->Status(), EOperationStatus::Succeed);
}

TEST_F(PackageTest, CachedBundleChangedAfterVerificationIsRefused) {
    InitHost();
    CacheFromServer("remote");
    const fs::path cachedFile = package->sandbox().CacheFolder() / Bundle("remote").fileName;
    // Same size, one byte flipped.
    std::string bytes = ReadAll(cachedFile);
    // XOR with a value other than zero changes the byte whatever it was, so the content is certain
    // to differ while the size stays the same.
    bytes[bytes.size() / 2] ^= 0x5a;
    std::ofstream(cachedFile, std::ios::binary | std::ios::trunc) << bytes;
    auto h = package->LoadAssetSync("Remote/Extra.txt");
    EXPECT_EQ(h->Status(), EOperationStatus::Failed);
    EXPECT_NE(h->LastError().find("changed after verification"), std::string::npos) << h->LastError();
    // Another size: not even taken as verified.
    std::ofstream(cachedFile, std::ios::binary | std::ios::app) << "x";
    // A different size shows in `IsVerified` itself, without a load.
    EXPECT_FALSE(package->sandbox().IsVerified(Bundle("remote")));
}

TEST_F(PackageTest, AdmitRefusesFilesThatDoNotMatchTheManifest) {
    InitHost();
    const BundleInfo& info = Bundle("remote");
    fs::create_directories(sandbox);
    const fs::path part = sandbox / "x.part";
    std::ofstream(part, std::ios::binary) << "not the bundle";
    std::string error;
    // 14 bytes were written, which is not the size in the manifest. The message names the size, so
    // that is compared before the hash.
    EXPECT_FALSE(package->sandbox().Admit(part, info, &error));
    EXPECT_NE(error.find("size"), std::string::npos);
    // A refused part file is deleted, so a broken download is not picked up again.
    EXPECT_FALSE(fs::exists(part));
    // Right size, wrong content.
    std::ofstream(part, std::ios::binary) << std::string(static_cast<size_t>(info.fileSize), 'z');
    // Filled to exactly the size in the manifest, so the size passes and the hash has to catch it.
    EXPECT_FALSE(package->sandbox().Admit(part, info, &error));
    EXPECT_NE(error.find("sha256"), std::string::npos);
    EXPECT_FALSE(fs::exists(package->sandbox().CacheFolder() / info.fileName));
    // A manifest whose file name leaves the cache.
    BundleInfo evil = info;
    evil.fileName = "../evil.bundle";
    // This time the content is right, leaving the file name as the reason to refuse. The copy also
    // depends on the refusal before having deleted the part file, since `copy_file` does not
    // overwrite.
    fs::copy_file(server / info.fileName, part);
    EXPECT_FALSE(package->sandbox().Admit(part, evil, &error));
    // The cache folder lies directly inside the sandbox, so "../evil.bundle" would end up here.
    EXPECT_FALSE(fs::exists(sandbox / "evil.bundle"));
}

TEST_F(PackageTest, ClearSandboxEmptiesTheDownloadFolder) {
    InitHost();
    CacheFromServer("remote");
    package->ClearSandbox();
    EXPECT_FALSE(package->sandbox().IsVerified(Bundle("remote")));
    // The folder itself stays; only what was in it goes.
    EXPECT_TRUE(fs::exists(sandbox));
}

namespace {
// Gives a file a modification time an hour back: its stamp has settled.
void AgeFile(const fs::path& file, std::chrono::minutes back = std::chrono::minutes(60)) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - back);
}

// Changes the archive's "version made by" byte, which only a content hash notices (the archive
// still opens and reads), and keeps the file's time.
void TouchArchiveKeepingTheTime(const fs::path& file) {
    // Read before the file is written, because writing gives it a new time.
    const auto time = fs::last_write_time(file);
    std::string bytes = ReadAll(file);
    const size_t central = bytes.find("PK\x01\x02");
    ASSERT_NE(central, std::string::npos);
    // The four signature bytes of a ZIP central directory entry come first, so the field changed
    // here starts at offset 4.
    bytes[central + 4] ^= 0x01;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    // Has to follow the write. The temporary stream above closes at the end of its statement, so
    // no later flush can change the time again.
    fs::last_write_time(file, time);
}
}  // namespace

TEST_F(PackageTest, ACachedBundleIsHashedOncePerRunWhileItsSizeAndTimeHold) {
    InitHost();
    CacheFromServer("remote");
    const fs::path cachedFile = package->sandbox().CacheFolder() / Bundle("remote").fileName;
    // Done before the first load, because the result of that load's check is tied to the size and
    // time the file has then.
    AgeFile(cachedFile);
    auto first = package->LoadAssetSync("Remote/Extra.txt");
    ASSERT_EQ(first->Status(), EOperationStatus::Succeed) << first->LastError();
    first->Release();
    // The bundle has to be closed here, or the next load would use the open one and never look at
    // the file.
    ASSERT_EQ(package->UnloadUnusedAssets(), 1);
    ASSERT_FALSE(package->IsBundleOpen("remote"));

    // Same size and time: the check of this run holds, the file is not hashed again.
    TouchArchiveKeepingTheTime(cachedFile);
    auto again = package->LoadAssetSync("Remote/Extra.txt");
    // Success shows that hashing was skipped: the content no longer matches the manifest's sha256,
    // and the load passed on size and time.
    EXPECT_EQ(again->Status(), EOperationStatus::Succeed) << again->LastError();
    again->Release();
    package->UnloadUnusedAssets();

    // Another time: hashed again, and refused.
    AgeFile(cachedFile, std::chrono::minutes(30));
    auto touched = package->LoadAssetSync("Remote/Extra.txt");
    // Nothing but the time changed since the load that passed, from 60 to 30 minutes back. That is
    // enough to drop the remembered check, and the new hash finds the changed byte.
    EXPECT_EQ(touched->Status(), EOperationStatus::Failed);
    EXPECT_NE(touched->LastError().find("changed after verification"), std::string::npos) << touched->LastError();

    // A new run checks once more.
    auto nextRun = std::make_shared<ResourcePackage>("T1");
    std::string error;
    ASSERT_TRUE(nextRun->Initialize(
        Parameters(EPlayMode::HostPlayMode, std::make_shared<kdvtest::FixedOffsetDecryption>(32)), &error))
        << error;
    // A second package on the same sandbox plays the next run. It finds the stored record but has
    // not hashed the file yet, so it has to do that before opening it.
    auto fresh = nextRun->LoadAssetSync("Remote/Extra.txt");
    EXPECT_EQ(fresh->Status(), EOperationStatus::Failed);
    EXPECT_NE(fresh->LastError().find("changed after verification"), std::string::npos) << fresh->LastError();
}

TEST_F(PackageTest, AsynchronousLoadsCheckCachedContentBeforeTheyOpen) {
    InitHost();
    CacheFromServer("remote");
    const fs::path cachedFile = package->sandbox().CacheFolder() / Bundle("remote").fileName;
    AgeFile(cachedFile);
    auto good = package->LoadAssetAsync("Remote/Extra.txt");
    // How many frames the content check takes is not fixed, so the test pumps until the handle is
    // done and does not count steps.
    ASSERT_TRUE(kdvtest::PumpUntil(*this, [&] { return good->IsDone(); }));
    ASSERT_EQ(good->Status(), EOperationStatus::Succeed) << good->LastError();
    EXPECT_EQ(good->GetAssetObject<TextAsset>()->text(), "remote only");
    good->Release();
    package->UnloadUnusedAssets();

    // Changed after verification (and its time with it): the asynchronous check refuses it too.
    TouchArchiveKeepingTheTime(cachedFile);
    // Needed because the change kept the file's time. With the old time the check made for the
    // first load would still hold, and the file would not be hashed.
    AgeFile(cachedFile, std::chrono::minutes(30));
    auto bad = package->LoadAssetAsync("Remote/Extra.txt");
    // A copy of a raw file, despite the variable's name. It runs beside the other load of the same
    // bundle, and both have to end failed.
    auto scene = package->LoadRawFileAsync("Remote/Extra.txt", (sandbox / "out" / "extra.txt").string());
    ASSERT_TRUE(kdvtest::PumpUntil(*this, [&] { return bad->IsDone() && scene->IsDone(); }));
    EXPECT_EQ(bad->Status(), EOperationStatus::Failed);
    EXPECT_NE(bad->LastError().find("changed after verification"), std::string::npos) << bad->LastError();
    EXPECT_EQ(scene->Status(), EOperationStatus::Failed);
    // The target must not appear at all: the check comes before the first byte is copied out.
    EXPECT_FALSE(fs::exists(sandbox / "out" / "extra.txt"));
}

TEST_F(PackageTest, VerificationRecordsLiveInOneStoreTheNextRunReads) {
    InitHost();
    CacheFromServer("remote");
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(package->sandbox().CacheFolder()))
        names.push_back(entry.path().filename().string());
    // `rfind` with position 0 tests for a prefix, so the store may have companion files such as
    // "-wal" and "-shm" beside it. A record file per bundle would fail here.
    for (const auto& name : names)
        EXPECT_TRUE(name == Bundle("remote").fileName || name.rfind(SandboxCache::kRecordFileName, 0) == 0) << name;
    // The loop above would also pass with no bundle file in the folder, so its presence is checked
    // separately.
    EXPECT_NE(std::find(names.begin(), names.end(), Bundle("remote").fileName), names.end());

    // Each call builds a new package on the same sandbox, so what it reports as verified was read
    // from disk. It gets no decryption service, since these packages never open a bundle.
    auto nextRun = [&] {
        auto p = std::make_shared<ResourcePackage>("T1");
        std::string error;
        EXPECT_TRUE(p->Initialize(Parameters(EPlayMode::HostPlayMode, nullptr), &error)) << error;
        return p;
    };
    EXPECT_TRUE(nextRun()->sandbox().IsVerified(Bundle("remote")));

    // A manifest naming a bundle file after the record store cannot overwrite it.
    BundleInfo evil = Bundle("remote");
    evil.fileName = SandboxCache::kRecordFileName;
    const fs::path part = sandbox / "evil.part";
    fs::copy_file(server / Bundle("remote").fileName, part);
    std::string error;
    EXPECT_FALSE(package->sandbox().Admit(part, evil, &error));
    EXPECT_NE(error.find("unsafe bundle file name"), std::string::npos) << error;
    // The refused admission must leave the store as it was, with the earlier record still
    // readable.
    EXPECT_TRUE(nextRun()->sandbox().IsVerified(Bundle("remote")));

    package->sandbox().Remove(Bundle("remote"));
    // The removal reached the disk too, since a package that never saw the call no longer knows
    // the bundle.
    EXPECT_FALSE(nextRun()->sandbox().IsVerified(Bundle("remote")));

    // A damaged store verifies nothing and is started afresh by the next admission.
    const BundleInfo info = Bundle("remote");
    const fs::path store = sandbox / "CacheFiles" / SandboxCache::kRecordFileName;
    // The companion files go first, so that nothing beside the store can bring its old content
    // back.
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(store.string() + suffix);
    std::ofstream(store, std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
    auto damaged = nextRun();
    // `nextRun` also expects initialisation to succeed, so a damaged store costs the records but
    // does not stop the package from starting.
    EXPECT_FALSE(damaged->sandbox().IsVerified(info));
    // A part file may still be lying here from the refused admission above, hence the overwrite.
    fs::copy_file(server / info.fileName, part, fs::copy_options::overwrite_existing);
    EXPECT_TRUE(damaged->sandbox().Admit(part, info, &error)) << error;
    // Read by yet another package, so the fresh store was written to disk and is not just held in
    // memory.
    EXPECT_TRUE(nextRun()->sandbox().IsVerified(info));
}
