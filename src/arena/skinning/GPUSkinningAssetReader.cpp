/*
 * Turns the bytes of a baked animation into a GPUSkinningAnimation, or into a null pointer and an
 * error text. ReadFile checks the size and loads the bytes, Read runs the parse, and ReadAnimation
 * walks the record from front to back with one ByteCursor, whose position is the whole state of
 * the parse. Bones have to be read before clips, because the byte size of a frame depends on the
 * bone count. A failed check throws BadFile from wherever it is found; Read turns it into the
 * error text, and the half-filled animation goes away with its shared_ptr.
 */
#include "arena/skinning/GPUSkinningAssetReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Refusal of the file with the reason; caught once at the top.
struct BadFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads typed values one after another from bytes it does not own, so the span's storage must
// outlive the cursor. All reads end up in Take, which keeps at_ at or below the size; remaining()
// therefore cannot wrap below zero.
class ByteCursor {
public:
    explicit ByteCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return at_; }
    std::size_t remaining() const { return bytes_.size() - at_; }

    void Take(void* out, std::size_t n) {
        // Checked before the copy, and at_ moves after it, so a refused read leaves the position
        // where the missing value starts and the message can name it.
        if (n > remaining()) throw BadFile("truncated at byte " + std::to_string(at_));
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
    }
    std::uint8_t U8() {
        std::uint8_t v = 0;
        Take(&v, 1);
        return v;
    }
    std::uint32_t U32() {
        std::uint8_t b[4];
        Take(b, 4);
        // Built by shifts, so the result does not depend on the host's byte order. The casts come
        // first because a byte of 128 or more shifted by 24 would not fit a signed int.
        return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
               static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    float F32() {
        const std::uint32_t raw = U32();
        float v = 0;
        std::memcpy(&v, &raw, 4);
        // at_ already stands behind the value here, so 4 is taken off to report where the number
        // begins. Refusing NaN and infinity in this one place covers lengths, matrices and
        // quaternions alike.
        if (!std::isfinite(v)) throw BadFile("non-finite number at byte " + std::to_string(at_ - 4));
        return v;
    }
    bool Flag() {
        const std::uint8_t v = U8();
        if (v > 1) throw BadFile("flag is neither 0 nor 1 at byte " + std::to_string(at_ - 1));
        return v == 1;
    }
    // A count whose elements take at least `minBytes` each: a count the rest of the file
    // cannot hold is refused before anything is allocated for it.
    std::size_t Count(std::size_t minBytes) {
        const std::size_t at = at_;
        const std::uint32_t n = U32();
        // Dividing the remaining bytes instead of multiplying the count avoids overflow. With 100
        // bytes left and 27 per element, 3 is the largest count accepted.
        if (minBytes > 0 && n > remaining() / minBytes)
            throw BadFile("count " + std::to_string(n) + " at byte " + std::to_string(at) + " exceeds the file");
        return n;
    }
    std::string Text() {
        const std::size_t n = Count(1);
        std::string s(n, '\0');
        Take(s.data(), n);
        return s;
    }
    glm::mat4 Matrix() {
        glm::mat4 m;
        // glm indexes the column first, so the outer loop over c matches the column order of the
        // file.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = F32();
        return m;
    }
    glm::quat Quaternion() {
        // Read into named variables because the order in which function arguments are evaluated is
        // unspecified. The file stores w last, while the glm constructor takes it first.
        const float x = F32(), y = F32(), z = F32(), w = F32();
        return glm::quat(w, x, y, z);
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

constexpr std::size_t kMatrixBytes = 64;
// Bytes behind a frame's matrices: a quaternion, a float and another quaternion, 36 together. A
// frame for 2 bones thus takes 2 * 64 + 36 = 164 bytes.
constexpr std::size_t kFrameTailBytes = 16 + 4 + 16;
constexpr int kMaxFramesPerClip = 10'000'000;

void ReadHeader(ByteCursor& in) {
    char magic[8];
    in.Take(magic, sizeof magic);
    if (std::memcmp(magic, GPUSkinningAssetReader::kMagic, sizeof magic) != 0)
        throw BadFile("not a baked animation file");
    const std::uint32_t version = in.U32();
    if (version != GPUSkinningAssetReader::kVersion) throw BadFile("unsupported version " + std::to_string(version));
}

void ReadBones(ByteCursor& in, GPUSkinningAnimation& anim) {
    // Smallest possible bone: two empty texts (a length each), the flag, the parent, an empty
    // child list and the matrix, 81 bytes. A field added to the record has to be added here too.
    const std::size_t count = in.Count(4 + 4 + 1 + 4 + 4 + kMatrixBytes);
    anim.bones.resize(count);
    // Signed and 64 bits wide, so the int indices below compare correctly, including negative
    // ones.
    const auto n = static_cast<std::int64_t>(count);
    for (std::size_t i = 0; i < count; ++i) {
        GPUSkinningBone& bone = anim.bones[i];
        bone.name = in.Text();
        bone.guid = in.Text();
        bone.isExposed = in.Flag();
        bone.parentBoneIndex = in.I32();
        // -1 marks a bone without a parent; otherwise the index must name a bone of this list. A
        // parent may stand later in the list than its child.
        if (bone.parentBoneIndex < -1 || bone.parentBoneIndex >= n)
            throw BadFile("bone " + std::to_string(i) + ": parent index " + std::to_string(bone.parentBoneIndex) +
                          " out of range");
        bone.childrenBonesIndices.resize(in.Count(4));
        for (int& child : bone.childrenBonesIndices) {
            child = in.I32();
            if (child < 0 || child >= n)
                throw BadFile("bone " + std::to_string(i) + ": child index " + std::to_string(child) + " out of range");
        }
        bone.bindpose = in.Matrix();
    }
    // The root index was read before the bones, so it can be checked only now that their number is
    // known. An animation without bones must carry 0.
    if (count == 0 ? anim.rootBoneIndex != 0 : (anim.rootBoneIndex < 0 || anim.rootBoneIndex >= n))
        throw BadFile("root bone index " + std::to_string(anim.rootBoneIndex) + " out of range");
}

void ReadFrames(ByteCursor& in, GPUSkinningClip& clip, std::size_t boneCount, const std::string& where) {
    // Same float arithmetic as GPUSkinningClip::frameCount(), so both cut off the same fraction:
    // 1.55 s at 30 fps gives 46 frames. A clip of length 0 carries no frames here, although
    // frameCount() reports 1.
    const float product = clip.length * static_cast<float>(clip.fps);
    // Tested while still a float, since converting a value too large for the integer type would be
    // undefined.
    if (product > kMaxFramesPerClip)
        throw BadFile(where + ": more than " + std::to_string(kMaxFramesPerClip) + " frames");
    const std::int64_t expected = static_cast<std::int64_t>(product);
    const std::size_t count = in.Count(boneCount * kMatrixBytes + kFrameTailBytes);
    if (static_cast<std::int64_t>(count) != expected)
        throw BadFile(where + ": " + std::to_string(count) + " frames, its length and rate make " +
                      std::to_string(expected));
    clip.frames.resize(count);
    for (GPUSkinningFrame& frame : clip.frames) {
        frame.matrices.resize(boneCount);
        for (glm::mat4& m : frame.matrices) m = in.Matrix();
        frame.rootMotionDeltaPositionQ = in.Quaternion();
        frame.rootMotionDeltaPositionL = in.F32();
        frame.rootMotionDeltaRotation = in.Quaternion();
    }
}

void ReadClips(ByteCursor& in, GPUSkinningAnimation& anim) {
    // Smallest possible clip, with an empty name, no events and no frames: 27 bytes.
    const std::size_t count = in.Count(4 + 4 + 4 + 1 + 4 + 1 + 1 + 4 + 4);
    anim.clips.resize(count);
    // Widened before multiplying, because a texture of 65536 x 65536 pixels already exceeds a
    // 32-bit int.
    const std::int64_t texturePixels = static_cast<std::int64_t>(anim.textureWidth) * anim.textureHeight;
    const std::int64_t pixelsPerFrame = anim.NumPixelsPerFrame();
    for (std::size_t i = 0; i < count; ++i) {
        GPUSkinningClip& clip = anim.clips[i];
        clip.name = in.Text();
        const std::string where = "clip " + std::to_string(i) + " '" + clip.name + "'";
        clip.length = in.F32();
        clip.fps = in.I32();
        if (clip.length < 0 || clip.fps <= 0) throw BadFile(where + ": length and rate must be positive");
        const std::uint8_t wrap = in.U8();
        if (wrap > 1) throw BadFile(where + ": unknown wrap mode " + std::to_string(wrap));
        clip.wrapMode = wrap == 0 ? GPUSkinningWrapMode::Once : GPUSkinningWrapMode::Loop;
        clip.pixelSegmentation = in.I32();
        if (clip.pixelSegmentation < 0) throw BadFile(where + ": negative first pixel");
        clip.rootMotionEnabled = in.Flag();
        clip.individualDifferenceEnabled = in.Flag();
        clip.events.resize(in.Count(8));
        for (GPUSkinningAnimEvent& e : clip.events) {
            e.frameIndex = in.I32();
            e.eventId = in.I32();
        }
        ReadFrames(in, clip, anim.bones.size(), where);
        // One past the clip's last pixel, so being equal to texturePixels still fits. The sum is
        // done in 64 bits like the product.
        const std::int64_t lastPixel =
            clip.pixelSegmentation + static_cast<std::int64_t>(clip.frames.size()) * pixelsPerFrame;
        if (lastPixel > texturePixels) throw BadFile(where + ": its pixels do not fit the matrix texture");
    }
}

std::shared_ptr<GPUSkinningAnimation> ReadAnimation(ByteCursor& in) {
    ReadHeader(in);
    auto anim = std::make_shared<GPUSkinningAnimation>();
    anim->guid = in.Text();
    anim->name = in.Text();
    anim->rootBoneIndex = in.I32();
    anim->textureWidth = in.I32();
    anim->textureHeight = in.I32();
    if (anim->textureWidth < 0 || anim->textureHeight < 0) throw BadFile("negative texture size");
    anim->sphereRadius = in.F32();
    anim->lodDistances.resize(in.Count(4));
    for (float& d : anim->lodDistances) d = in.F32();
    ReadBones(in, *anim);
    ReadClips(in, *anim);
    // Bytes left over mean that the data and this layout disagree, so the result is refused even
    // though every field was readable.
    if (in.remaining() != 0)
        throw BadFile(std::to_string(in.remaining()) + " bytes past the end at byte " + std::to_string(in.offset()));
    return anim;
}

// Callers may pass a null error when they don't want the text.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::shared_ptr<GPUSkinningAnimation> GPUSkinningAssetReader::Read(std::span<const std::uint8_t> bytes,
                                                                   std::string* error) {
    try {
        ByteCursor in(bytes);
        auto anim = ReadAnimation(in);
        SetError(error, "");
        return anim;
    } catch (const BadFile& e) {
        SetError(error, std::string("baked animation refused: ") + e.what());
    } catch (const std::bad_alloc&) {
        SetError(error, "baked animation refused: too large to hold");
    }
    return nullptr;
}

std::shared_ptr<GPUSkinningAnimation> GPUSkinningAssetReader::ReadFile(const std::filesystem::path& path,
                                                                       std::string* error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        SetError(error, "baked animation file cannot be read: " + ec.message());
        return nullptr;
    }
    // Tested before the buffer is allocated, so the limit also bounds the memory taken for the
    // file.
    if (size > kMaxFileBytes) {
        SetError(error, "baked animation file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream file(path, std::ios::binary);
    // A short read sets the stream's fail state, so a file that shrank after it was measured is
    // refused here.
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        SetError(error, "baked animation file cannot be read");
        return nullptr;
    }
    return Read(bytes, error);
}
