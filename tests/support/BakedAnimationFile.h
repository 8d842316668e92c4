/*
 * Turns an animation into one flat run of bytes and supplies a small soldier to feed it. The
 * record is written in a fixed order: header, bones, then clips, each with its events and frames
 * nested inside. Every value goes through the writer, which appends to a single buffer without
 * padding, so the order of the calls is the file format. Moving or adding one shifts everything
 * after it.
 */
#pragma once
// Writes baked animation records in the baking tool's file layout, so reader tests (and the
// fuzz seeds) start from real files.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "arena/skinning/GPUSkinningAnimation.h"
#include "arena/skinning/GPUSkinningAssetReader.h"

#include <glm/gtc/matrix_transform.hpp>

namespace bakedfile {

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U32(std::uint32_t v) {
        // The lowest byte goes first whatever the host's own byte order: 0x01020304 is stored as
        // 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void F32(float v) {
        std::uint32_t raw = 0;
        // Copies the bit pattern rather than converting the value, so 1.0f becomes 0x3F800000.
        std::memcpy(&raw, &v, 4);
        U32(raw);
    }
    void Text(const std::string& s) {
        // The length counts bytes and no terminator follows: "walk" takes 4 + 4 = 8 bytes.
        U32(static_cast<std::uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Matrix(const glm::mat4& m) {
        // glm indexes the column first, so whole columns follow one another and a translation
        // lands in the last four of the 16 floats.
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) F32(m[c][r]);
    }
    void Quaternion(const glm::quat& q) {
        // The order x, y, z, w is spelled out because glm's constructor takes w first and its
        // memory layout depends on build settings.
        F32(q.x);
        F32(q.y);
        F32(q.z);
        F32(q.w);
    }
};

inline std::vector<std::uint8_t> Write(const GPUSkinningAnimation& a) {
    Writer w;
    for (char c : GPUSkinningAssetReader::kMagic) w.U8(static_cast<std::uint8_t>(c));
    w.U32(GPUSkinningAssetReader::kVersion);
    w.Text(a.guid);
    w.Text(a.name);
    w.I32(a.rootBoneIndex);
    w.I32(a.textureWidth);
    w.I32(a.textureHeight);
    w.F32(a.sphereRadius);
    w.U32(static_cast<std::uint32_t>(a.lodDistances.size()));
    for (float d : a.lodDistances) w.F32(d);
    w.U32(static_cast<std::uint32_t>(a.bones.size()));
    for (const GPUSkinningBone& b : a.bones) {
        w.Text(b.name);
        w.Text(b.guid);
        w.U8(b.isExposed ? 1 : 0);
        w.I32(b.parentBoneIndex);
        w.U32(static_cast<std::uint32_t>(b.childrenBonesIndices.size()));
        for (int c : b.childrenBonesIndices) w.I32(c);
        w.Matrix(b.bindpose);
    }
    w.U32(static_cast<std::uint32_t>(a.clips.size()));
    for (const GPUSkinningClip& c : a.clips) {
        w.Text(c.name);
        w.F32(c.length);
        w.I32(c.fps);
        // One byte holds the mode: 0 for Once, 1 for whatever else.
        w.U8(c.wrapMode == GPUSkinningWrapMode::Once ? 0 : 1);
        w.I32(c.pixelSegmentation);
        w.U8(c.rootMotionEnabled ? 1 : 0);
        w.U8(c.individualDifferenceEnabled ? 1 : 0);
        w.U32(static_cast<std::uint32_t>(c.events.size()));
        for (const GPUSkinningAnimEvent& e : c.events) {
            w.I32(e.frameIndex);
            w.I32(e.eventId);
        }
        w.U32(static_cast<std::uint32_t>(c.frames.size()));
        for (const GPUSkinningFrame& f : c.frames) {
            // Unlike the other lists, the matrices get no count of their own, so a frame must hold
            // exactly one per bone for the record to stay in step with its bone count.
            for (const glm::mat4& m : f.matrices) w.Matrix(m);
            // Root motion is written even for clips that have it switched off, which keeps frames
            // equal in size: with three bones, 3 x 64 + 16 + 4 + 16 = 228 bytes.
            w.Quaternion(f.rootMotionDeltaPositionQ);
            w.F32(f.rootMotionDeltaPositionL);
            w.Quaternion(f.rootMotionDeltaRotation);
        }
    }
    return w.bytes;
}

// A three-bone soldier: "Hips" (root), exposed "Hand" and "Head". Frame f moves the root
// and the hand by f along x, the hand sits 2 above (its bind pose puts it 1 below) and the
// head is turned 90 degrees about y. "walk" loops 4 frames with root motion and an event on
// frame 2; "attack" plays 2 frames once; both fit an 8 x 8 matrix texture.
inline GPUSkinningAnimation Soldier() {
    GPUSkinningAnimation a;
    a.guid = "soldier-0001";
    a.name = "Soldier";
    a.rootBoneIndex = 0;
    a.textureWidth = 8;
    a.textureHeight = 8;
    a.sphereRadius = 1.5f;
    a.lodDistances = {10, 30};
    a.bones.resize(3);
    const char* names[] = {"Hips", "Hand", "Head"};
    const char* guids[] = {"g-hips", "g-hand", "g-head"};
    for (int b = 0; b < 3; ++b) {
        a.bones[b].name = names[b];
        a.bones[b].guid = guids[b];
        a.bones[b].isExposed = b > 0;
        // A parent of -1 marks the root; the other two hang directly from it, matching the child
        // list set below.
        a.bones[b].parentBoneIndex = b == 0 ? -1 : 0;
    }
    a.bones[0].childrenBonesIndices = {1, 2};
    a.bones[1].bindpose = glm::translate(glm::mat4(1), glm::vec3(0, -1, 0));
    auto frame = [](int f) {
        GPUSkinningFrame fr;
        const glm::mat4 shift = glm::translate(glm::mat4(1), glm::vec3(float(f), 0, 0));
        // These matrices already include the bind pose: the hand's height of 2 less the 1 of its
        // bind pose gives the 1 here. The head turns before it is shifted, so its translation
        // stays (f, 0, 0).
        fr.matrices = {shift, glm::translate(glm::mat4(1), glm::vec3(float(f), 1, 0)),
                       glm::rotate(shift, glm::radians(90.0f), glm::vec3(0, 1, 0))};
        fr.rootMotionDeltaPositionL = 0.1f;
        return fr;
    };
    // Length times fps must match the frames pushed: 1.0 x 4 = 4 here, and 0.5 x 4 = 2 for the
    // attack.
    GPUSkinningClip walk("walk", 1.0f, 4, GPUSkinningWrapMode::Loop);
    walk.rootMotionEnabled = true;
    walk.events = {{2, 7}};
    for (int f = 0; f < 4; ++f) walk.frames.push_back(frame(f));
    GPUSkinningClip attack("attack", 0.5f, 4, GPUSkinningWrapMode::Once);
    // The attack's pixels start right after the walk's: 4 frames x 3 bones x 3 pixels = 36. Its
    // own 18 end at 54, within the texture's 64.
    attack.pixelSegmentation = 36;
    // The offset of 10 puts the attack at x 10 and 11, so its frames can't be mistaken for the
    // walk's 0 to 3.
    for (int f = 0; f < 2; ++f) attack.frames.push_back(frame(f + 10));
    a.clips = {walk, attack};
    return a;
}

}  // namespace bakedfile
