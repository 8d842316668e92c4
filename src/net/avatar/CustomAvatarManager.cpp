/*
 * Brings in avatar pictures from the gallery, the camera or a web address and keeps them as JPEG
 * files. A picked texture goes through the cropper and ends as an event; nothing is stored on that
 * way until SaveInFile or CompressFile is called. GetAvatarSprite reads the stored file or, if
 * there is none, downloads, decodes and stores the picture, and reports through a callback.
 * ResolveAvatarPath comes before the file accesses, and a new access has to go through it too.
 * avatarSize_ starts at 0 and must be set before picking or compressing.
 */
#include "net/avatar/CustomAvatarManager.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "net/avatar/AvatarNativeCall.h"
#include "net/avatar/AvatarTextureUtils.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/io/ImageDecoder.h"
#include "platform/engine/io/JpegCodec.h"
#include "platform/engine/io/WebRequest.h"

namespace fs = std::filesystem;
using platform::engine::EngineLog;
using platform::engine::JpegCodec;
using platform::engine::Routine;
using platform::engine::Texture2D;
using platform::engine::Texture2DPtr;
using platform::engine::WebRequest;

namespace {

// The text must hold both placeholders: for a missing one find gives npos, and replace then throws
// std::out_of_range.
std::string Format2(std::string text, const std::string& first, const std::string& second) {
    text.replace(text.find("{0}"), 3, first);
    text.replace(text.find("{1}"), 3, second);
    return text;
}

bool IsWebUrl(const std::string& url) { return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0; }

// Compares whole path components, not characters: with the root /data/app, /data/app/a.jpg is
// inside but /data/app2/a.jpg is not, although the text begins alike. Both paths must already be
// normalised, since a ".." would be compared as a plain name.
bool IsInside(const fs::path& root, const fs::path& candidate) {
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty()) continue;  // trailing separator of the root
        if (c == candidate.end() || *r != *c) return false;
    }
    return c != candidate.end();  // the folder itself is no file
}

// Avatar pictures are JPEG or PNG; a PNG larger than any avatar is refused before decoding.
constexpr int kMaxAvatarEdge = 4096;
// The first eight bytes choose the decoder, not the file name, so a PNG stored as "a.jpg" still
// loads. Whatever lacks the PNG signature goes to the JPEG decoder, which then reports the error.
Texture2DPtr DecodeAvatar(const std::vector<uint8_t>& bytes, std::string* error) {
    static const uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const bool png = bytes.size() >= sizeof(kPngSignature) &&
                     std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
    if (png)
        return platform::engine::ImageDecoder::DecodePngPixels(std::string(bytes.begin(), bytes.end()), kMaxAvatarEdge,
                                                               error);
    return JpegCodec::Decode(bytes, error);
}

// A file that cannot be opened and an empty one both give an empty result.
std::vector<uint8_t> ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Checks the path twice: first as text, so that "a/../../x" is refused once its ".." parts are
// folded, then with links resolved. weakly_canonical accepts a tail that does not exist yet, which
// lets a file about to be written resolve as well.
std::optional<fs::path> CustomAvatarManager::ResolveAvatarPath(const std::string& path) const {
    const std::string& rootText = platform::engine::Engine::Current().application().persistentDataPath;
    // A NUL would end the path early in the system's file calls, so the name opened would differ
    // from the one checked.
    if (rootText.empty() || path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::absolute(rootText, ec), ec);
    if (ec) return std::nullopt;
    fs::path given(path);
    // An absolute path is not put under the root but taken as it is; it passes only if it already
    // lies inside.
    const fs::path joined = (given.is_absolute() ? given : root / given).lexically_normal();
    if (!IsInside(root, joined)) return std::nullopt;
    // Links inside the folder may not lead out of it either.
    const fs::path real = fs::weakly_canonical(joined, ec);
    if (ec || !IsInside(root, real)) return std::nullopt;
    return real;
}

// The throwing form for the writing methods, which call it first so that a refused path leaves the
// disk untouched.
fs::path CustomAvatarManager::RequirePath(const std::string& path) const {
    auto resolved = ResolveAvatarPath(path);
    if (!resolved) throw std::invalid_argument("avatar path refused (outside the data folder): " + path);
    return *resolved;
}

// Not a pure test: it also creates the missing folders above the file, so "a/b/c.jpg" makes a and
// a/b. The result is false as well when a folder cannot be created. The file itself need not
// exist.
bool CustomAvatarManager::CheckPath(const std::string& path) const {
    auto resolved = ResolveAvatarPath(path);
    if (!resolved) {
        EngineLog::Error("avatar path refused (outside the data folder): " + path);
        return false;
    }
    std::error_code ec;
    const fs::path folder = resolved->parent_path();
    if (!fs::exists(folder, ec)) fs::create_directories(folder, ec);
    if (ec) EngineLog::Error("cannot create avatar folder: " + ec.message());
    return !ec;
}

bool CustomAvatarManager::IsFileExists(const std::string& path) const {
    auto resolved = ResolveAvatarPath(path);
    std::error_code ec;
    // A folder of that name does not count as an existing avatar.
    return resolved && fs::is_regular_file(*resolved, ec);
}

void CustomAvatarManager::WriteJpeg(const fs::path& file, const Texture2D& tex) {
    const std::vector<uint8_t> bytes = JpegCodec::Encode(tex, JpegCodec::DefaultQuality);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only at this point, as on a full
    // disk, still shows in the stream state tested next.
    out.close();
    if (!out) throw std::runtime_error("cannot write avatar file " + file.filename().string());
}

void CustomAvatarManager::SaveInFile(const std::string& path, const Texture2D& tex) {
    const fs::path file = RequirePath(path);
    // Called for the folder it creates; its result is not needed, because a folder that is still
    // missing makes WriteJpeg throw.
    CheckPath(path);
    std::error_code ec;
    fs::remove(file, ec);
    WriteJpeg(file, tex);
}

void CustomAvatarManager::SetSpriteWithTexture(platform::engine::SpriteRenderer& spriteRenderer,
                                               Texture2DPtr tex) const {
    // The rect comes from avatarSize_, not from the texture. With avatarSize 256 a 256 x 256
    // texture is shown whole, while a 512 x 512 one shows only its lower left quarter.
    const auto size = static_cast<float>(avatarSize_);
    AvatarTextureUtils::SetSpriteWithTexture(spriteRenderer, std::move(tex), {0, 0, size, size}, {0.5f, 0.5f});
}

// Scales to avatarSize_ on both sides without keeping the proportions, so a 400 x 200 picture is
// stretched into the square. The returned texture is the scaled one from memory, not a reload of
// the JPEG, and so has no compression loss.
Texture2DPtr CustomAvatarManager::CompressFile(const std::string& path, Texture2DPtr tex) {
    if (!tex) throw std::invalid_argument("CompressFile: no texture");
    if (avatarSize_ <= 0) throw std::invalid_argument("CompressFile: avatarSize is not set");
    const fs::path file = RequirePath(path);
    CheckPath(path);
    std::error_code ec;
    fs::remove(file, ec);
    Texture2DPtr scaled =
        AvatarTextureUtils::ScaleTexture(*tex, static_cast<float>(avatarSize_), static_cast<float>(avatarSize_));
    WriteJpeg(file, *scaled);
    return scaled;  // the caller's texture is released with its last reference
}

// Hands out the stored bytes as they are, without decoding them or checking that they are a
// picture.
std::vector<uint8_t> CustomAvatarManager::GetFileData(const std::string& file) const {
    auto resolved = ResolveAvatarPath(file);
    if (!resolved) {
        EngineLog::Error("avatar path refused (outside the data folder): " + file);
        return {};
    }
    return ReadAll(*resolved);
}

// Uses the same encoder and quality as WriteJpeg, but needs no file.
std::vector<uint8_t> CustomAvatarManager::GetTextureData(const Texture2D& tex) {
    return JpegCodec::Encode(tex, JpegCodec::DefaultQuality);
}

// Cuts a window out of the source at one source pixel per target pixel; nothing is enlarged or
// reduced. Sizes are rounded up, so 99.2 gives 100 pixels. The source needs at least one column
// and one row, because std::clamp requires ordered bounds.
Texture2DPtr CustomAvatarManager::ScaleTextureCutOut(const Texture2D& source, int offsetX, int offsetY,
                                                     float originalWidth, float originalHeight) {
    const int w = static_cast<int>(std::ceil(originalWidth));
    const int h = static_cast<int>(std::ceil(originalHeight));
    if (w <= 0 || h <= 0) throw std::invalid_argument("ScaleTextureCutOut: size must be at least 1 pixel");
    auto result = std::make_shared<Texture2D>(w, h, platform::engine::TextureFormat::RGBA32, true);
    const int lastColumn = source.width() - 1;
    const int lastRow = source.height() - 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float sx = static_cast<float>(x + offsetX);
            const float sy = static_cast<float>(y + offsetY);
            // Positions before the source's start read its first column and row.
            const int x0 = std::clamp(static_cast<int>(std::floor(sx)), 0, lastColumn);
            const int y0 = std::clamp(static_cast<int>(std::floor(sy)), 0, lastRow);
            const int x1 = std::min(x0 + 1, lastColumn);
            const int y1 = std::min(y0 + 1, lastRow);
            // The clamp makes positions outside the source repeat its edge. With 10 columns, sx =
            // 12 gives x0 = x1 = 9 and a weight cut from 3 to 1, thus column 9; sx = -3 gives x0 =
            // 0 and weight 0, thus column 0.
            const float tx = std::clamp(sx - x0, 0.0f, 1.0f);
            const float ty = std::clamp(sy - y0, 0.0f, 1.0f);
            auto mix = [](const platform::engine::Color& a, const platform::engine::Color& b, float t) {
                return platform::engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                               a.a + (b.a - a.a) * t};
            };
            platform::engine::Color c = mix(mix(source.GetPixel(x0, y0), source.GetPixel(x1, y0), tx),
                                            mix(source.GetPixel(x0, y1), source.GetPixel(x1, y1), tx), ty);
            c = {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
                 std::clamp(c.a, 0.f, 1.f)};
            result->SetPixel(x, y, c);
        }
    }
    result->SetAnisoLevel(2);
    result->Apply();
    return result;
}

void CustomAvatarManager::SelectFromAlbum() {
    platform::engine::Ref<CustomAvatarManager> self(this);
    // The lambda's parameter type selects the texture overload of OpenPhoto over the path one. The
    // manager is looked up through the Ref when the picture arrives, and a picture that finds no
    // manager is dropped.
    AvatarNativeCall::OpenPhoto(
        [self](Texture2DPtr picked) {
            if (CustomAvatarManager* m = self.Get()) m->OnPicked(std::move(picked));
        },
        true);
}

void CustomAvatarManager::SelectFromCamera() {
    platform::engine::Ref<CustomAvatarManager> self(this);
    AvatarNativeCall::OpenCamera(
        [self](Texture2DPtr picked) {
            if (CustomAvatarManager* m = self.Get()) m->OnPicked(std::move(picked));
        },
        true);
}

void CustomAvatarManager::OnPicked(Texture2DPtr picked) {
    if (!picked) return;
    // Tested before the cropper opens, because the crop size below is taken from avatarSize_.
    if (avatarSize_ <= 0) {
        EngineLog::Error("avatarSize is not set; the picked avatar is dropped");
        return;
    }
    platform::device::ImageCropper* cropper = AvatarCropper::Instance();
    if (!cropper) {
        EngineLog::Error(std::string("the image cropper cannot be loaded: ") + AvatarCropper::kTemplateAsset);
        return;
    }
    platform::engine::Ref<CustomAvatarManager> self(this);
    // The picked and a refused cropped texture are dropped with the callback's references.
    cropper->Show(
        std::move(picked),
        [self](bool result, Texture2DPtr, Texture2DPtr cropped) {
            CustomAvatarManager* manager = self.Get();
            // A cancelled crop raises no event. The std::any holds a Texture2DPtr, and a listener
            // must cast to exactly that type.
            if (result && cropped && manager && manager->onEvent_)
                manager->onEvent_(SelectedAvatarImage, std::any(std::move(cropped)));
        },
        cropperSetting,
        [self](int& width, int& height) {
            // The size is read when the cropper asks for it, so a change of avatarSize_ made after
            // Show still counts.
            if (CustomAvatarManager* manager = self.Get()) width = height = manager->avatarSize_;
        });
}

// A stored file wins and url is then not used, so a changed picture at the same path is not
// noticed. A refused path is reported from inside this call, before it returns.
void CustomAvatarManager::GetAvatarSprite(const std::string& path, const std::string& url, AvatarCallback callback) {
    if (!CheckPath(path)) {
        if (callback) callback(false, "", nullptr);
        return;
    }
    if (IsFileExists(path)) {
        StartRoutine(LoadTextureFromLocal(path, std::move(callback)));
    } else {
        StartRoutine(LoadTextureFromUrl(url, path, std::move(callback)));
    }
}

// The parameters are taken by value so that they live in the coroutine and stay valid after it is
// suspended.
Routine CustomAvatarManager::LoadTextureFromLocal(std::string path, AvatarCallback callback) {
    // Puts the callback at least one frame after the start, so the caller can finish its own
    // set-up first.
    co_await platform::engine::NextFrame{};
    std::string error;
    Texture2DPtr texture;
    auto resolved = ResolveAvatarPath(path);
    if (!resolved) {
        error = "path refused";
    } else {
        const std::vector<uint8_t> bytes = ReadAll(*resolved);
        texture = bytes.empty() ? nullptr : DecodeAvatar(bytes, &error);
        if (bytes.empty()) error = "cannot read file";
    }
    if (!texture) {
        EngineLog::Warning(Format2("从本地加载头像资源失败: {0}, {1}", error, path));
        if (callback) callback(false, "", nullptr);
        co_return;
    }
    // Reports the path as the caller gave it, not the resolved one.
    if (callback) callback(true, path, texture);
}

Routine CustomAvatarManager::LoadTextureFromUrl(std::string url, std::string savePath, AvatarCallback callback) {
    // Removing the file here means that the next GetAvatarSprite finds none and tries the download
    // again. The captures are references into the coroutine's own state, which outlives its
    // suspensions.
    auto fail = [&](const std::string& error) {
        EngineLog::Warning(Format2("下载头像资源失败: {0}, {1}", error, url));
        if (auto file = ResolveAvatarPath(savePath)) {
            std::error_code ec;
            fs::remove(*file, ec);
        }
        if (callback) callback(false, "", nullptr);
    };
    if (!IsWebUrl(url)) {
        fail("not an http or https address");
        co_return;
    }
    auto file = ResolveAvatarPath(savePath);
    if (!file) {
        EngineLog::Warning(Format2("下载头像资源失败: {0}, {1}", "save path refused", url));
        if (callback) callback(false, "", nullptr);
        co_return;
    }
    // An avatar picture is a few hundred kilobytes; the limit leaves room for a large photo.
    auto request = WebRequest::Get(url, 8 * WebRequest::MiB);
    // Creates the folder for WriteJpeg below.
    CheckPath(savePath);
    request->SetTimeout(timedOut_);
    request->SendWebRequest();
    co_await platform::engine::WaitFor(request);
    if (request->result() != WebRequest::Result::Success) {
        fail(request->error());
        co_return;
    }
    const std::string& body = request->text();
    std::string error;
    // Decoded before anything is written, so an error page sent in place of a picture never
    // reaches the disk.
    Texture2DPtr texture = DecodeAvatar(std::vector<uint8_t>(body.begin(), body.end()), &error);
    if (!texture) {
        fail("not a JPEG or PNG image: " + error);
        co_return;
    }
    try {
        std::error_code ec;
        fs::remove(*file, ec);
        // The download is encoded anew, so a PNG is stored as JPEG and loses its transparency. The
        // callback still gets the texture decoded from the download; later loads get the JPEG.
        WriteJpeg(*file, *texture);
    } catch (const std::exception& e) {
        EngineLog::Error(std::string("avatar download not stored: ") + e.what());
        co_return;
    }
    if (callback) callback(true, savePath, texture);
}
