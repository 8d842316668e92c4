/*
 * Holds what the players of one animation share: a material per variant, the matrix texture and a
 * culling group with one sphere per player. A player's index is the same in the player list, the
 * sphere list and the culling events, so both lists have to change together. Update refreshes the
 * spheres and the requested variant's material, while UpdatePlayingData writes one player's values
 * into its own property block. Culling results flow back to the players as visibility and mesh
 * choice.
 */
#include "arena/skinning/GPUSkinningPlayerResources.h"

#include <algorithm>
#include <string>

#include "arena/skinning/GPUSkinningPlayerMono.h"
#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/Transform.h"

using namespace platform::engine;

// Without a current engine there is no frame count to compare, so the work is allowed on every
// call.
bool GPUSkinningExecuteOncePerFrame::CanBeExecute() const {
    return !Engine::HasCurrent() || frameCount != Engine::Current().time().frameCount;
}

void GPUSkinningExecuteOncePerFrame::MarkAsExecuted() {
    if (Engine::HasCurrent()) frameCount = Engine::Current().time().frameCount;
}

void GPUSkinningPlayerResources::InitMaterial(const Material& src, int hideFlags) {
    // Runs on every registration, so this return keeps the existing materials, and the pointers
    // handed out to them, in place.
    if (!mtrls.empty()) return;
    const int count = static_cast<int>(GPUSkinningMaterialState::Count);
    mtrls.resize(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        auto material = std::make_shared<KeywordMaterial>(src);
        material->name = std::string(kGPUSkinningKeywords[static_cast<std::size_t>(k)]);
        material->hideFlags = hideFlags;
        material->enableInstancing = true;
        // The source may arrive with some of these keywords on, so each one is set explicitly: the
        // material at index 1 ends up with keyword 1 enabled and the others disabled.
        for (int j = 0; j < count; ++j) {
            const std::string keyword(kGPUSkinningKeywords[static_cast<std::size_t>(j)]);
            if (j == k) material->EnableKeyword(keyword);
            else material->DisableKeyword(keyword);
        }
        mtrls[static_cast<std::size_t>(k)].material = std::move(material);
    }
}

GPUSkinningMaterial* GPUSkinningPlayerResources::GetMaterial(int index) {
    if (index < 0 || index >= static_cast<int>(mtrls.size())) return nullptr;
    return &mtrls[static_cast<std::size_t>(index)];
}

bool GPUSkinningPlayerResources::Contains(const GPUSkinningPlayerMono* player) const {
    return std::find(players.begin(), players.end(), player) != players.end();
}

// The new sphere is only a placeholder that keeps the indices aligned; the next refresh in Update
// gives it the player's position and radius.
void GPUSkinningPlayerResources::AddPlayer(GPUSkinningPlayerMono* player) {
    if (!cullingGroup) CreateCullingGroup();
    players.push_back(player);
    cullingBounds.Add(BoundingSphere{});
    HandOverSpheres();
}

// Removes the same index from both lists, so later players move down together: after taking out
// index 1 of 3, the former index 2 is 1 in both. The false result lets the registry go on
// searching other resources.
bool GPUSkinningPlayerResources::RemovePlayer(GPUSkinningPlayerMono* player) {
    auto it = std::find(players.begin(), players.end(), player);
    if (it == players.end()) return false;
    const int index = static_cast<int>(it - players.begin());
    players.erase(it);
    cullingBounds.RemoveAt(index);
    HandOverSpheres();
    return true;
}

// The distance bands are read from the animation only here, so it must be set before the first
// player is added.
void GPUSkinningPlayerResources::CreateCullingGroup() {
    cullingGroup = std::make_unique<CullingGroup>();
    if (anim) cullingGroup->SetBoundingDistances(anim->lodDistances);
    if (Camera* camera = Camera::main()) cullingGroup->SetDistanceReferencePoint(camera->transform().position());
    // Capturing this is sound because the group is owned by this object, which the registry keeps
    // at a fixed address behind a unique_ptr.
    cullingGroup->onStateChanged = [this](const CullingGroupEvent& e) { OnCullingStateChanged(e); };
}

// The buffer may have moved when the list grew, so the group gets it again on every change.
void GPUSkinningPlayerResources::HandOverSpheres() {
    if (!cullingGroup) return;
    cullingGroup->SetBoundingSpheres(cullingBounds.buffer.get());
    // The count comes from the player list, so both lists must already be updated when this runs.
    cullingGroup->SetBoundingSphereCount(static_cast<int>(players.size()));
}

void GPUSkinningPlayerResources::OnCullingStateChanged(const CullingGroupEvent& e) {
    if (e.index < 0 || e.index >= static_cast<int>(players.size())) return;
    GPUSkinningPlayer* player = players[static_cast<std::size_t>(e.index)]->Player();
    // A component registers before it makes its player, so an entry can briefly have none.
    if (!player) return;
    if (e.isVisible) {
        // The mesh is chosen before the player turns visible, so it does not reappear with the
        // mesh of an earlier distance.
        player->SetLODMesh(MeshForBand(e.currentDistance));
        player->SetVisible(true);
    } else {
        player->SetVisible(false);
    }
}

// Band 0 is the base mesh and band n takes entry n - 1, held at the last one: with two detail
// meshes, band 1 gives entry 0 and band 4 gives entry 1. An empty entry falls back to the base
// mesh.
MeshPtr GPUSkinningPlayerResources::MeshForBand(int band) const {
    if (band <= 0 || !anim || anim->lodMeshes.empty()) return mesh;
    const int count = static_cast<int>(anim->lodMeshes.size());
    const MeshPtr& lod = anim->lodMeshes[static_cast<std::size_t>(std::min(band - 1, count - 1))];
    return lod ? lod : mesh;
}

void GPUSkinningPlayerResources::LODSettingChanged(GPUSkinningPlayerMono* player) {
    GPUSkinningPlayer* p = player ? player->Player() : nullptr;
    if (!p) return;
    if (!p->lodEnabled) {
        p->SetLODMesh(mesh);
        return;
    }
    auto it = std::find(players.begin(), players.end(), player);
    if (it == players.end() || !cullingGroup) return;
    // Switching detail on does not move the sphere to another band, so the current band is asked
    // for here instead of waiting for a culling event.
    p->SetLODMesh(MeshForBand(cullingGroup->GetDistance(static_cast<int>(it - players.begin()))));
}

void GPUSkinningPlayerResources::Update(float /*deltaTime*/, int variant) {
    // The first caller in a frame refreshes the spheres for all players; the rest skip to the
    // material part. Positions and the reference point are set before Evaluate so that it works on
    // this frame's values.
    if (executeOncePerFrame.CanBeExecute()) {
        executeOncePerFrame.MarkAsExecuted();
        const float radius = anim ? anim->sphereRadius : 1.0f;
        for (int i = 0; i < static_cast<int>(players.size()); ++i)
            cullingBounds[i] = BoundingSphere{players[static_cast<std::size_t>(i)]->transform().position(), radius};
        if (cullingGroup) {
            if (Camera* camera = Camera::main())
                cullingGroup->SetDistanceReferencePoint(camera->transform().position());
            cullingGroup->Evaluate();
        }
    }
    GPUSkinningMaterial* m = GetMaterial(variant);
    // Each variant has its own once-per-frame guard, so two players needing different variants in
    // one frame both get their material filled, while a second player of the same variant returns
    // here.
    if (!m || !m->material || !m->executeOncePerFrame.CanBeExecute()) return;
    m->executeOncePerFrame.MarkAsExecuted();
    m->material->SetTexture(std::string(GPUSkinningShaderProperty::TextureMatrix), texture);
    const float pixels = anim ? static_cast<float>(anim->NumPixelsPerFrame()) : 0.0f;
    const float w = anim ? static_cast<float>(anim->textureWidth) : 0.0f;
    const float h = anim ? static_cast<float>(anim->textureHeight) : 0.0f;
    m->material->SetVector(std::string(GPUSkinningShaderProperty::TextureSizeNumPixelsPerFrame),
                           Vector4(w, h, pixels, 0));
}

// Values that differ between players go into the block because the materials are shared; writing
// them there would make all players of a variant show the same frame.
void GPUSkinningPlayerResources::UpdatePlayingData(MaterialPropertyBlock& mpb, const GPUSkinningClip& clip,
                                                   int frameIndex, bool rootMotionEnabled,
                                                   const GPUSkinningClip* lastPlayedClip, int lastFrameIndex,
                                                   float crossFadeTime, float crossFadeProgress) const {
    mpb.SetVector(std::string(GPUSkinningShaderProperty::FrameIndexPixelSegmentation),
                  Vector4(static_cast<float>(frameIndex), static_cast<float>(clip.pixelSegmentation), 0, 0));
    const int rootBone = anim ? anim->rootBoneIndex : 0;
    if (rootMotionEnabled) {
        // A frame index without a frame record leaves the block's matrix as it was.
        if (const GPUSkinningFrame* frame = clip.FrameAt(frameIndex))
            mpb.SetMatrix(std::string(GPUSkinningShaderProperty::RootMotion), frame->RootMotionInv(rootBone));
    }
    // The outgoing clip is dereferenced below without a further check, so this test has to be
    // false for a null clip.
    if (GPUSkinningBlend::IsCrossFadeBlending(lastPlayedClip, crossFadeTime, crossFadeProgress)) {
        // Decided by the outgoing clip's own flag, not by the rootMotionEnabled argument, which
        // covers the current clip.
        if (lastPlayedClip->rootMotionEnabled) {
            if (const GPUSkinningFrame* frame = lastPlayedClip->FrameAt(lastFrameIndex))
                mpb.SetMatrix(std::string(GPUSkinningShaderProperty::RootMotionCrossFade),
                              frame->RootMotionInv(rootBone));
        }
        mpb.SetVector(std::string(GPUSkinningShaderProperty::FrameIndexPixelSegmentationBlendCrossFade),
                      Vector4(static_cast<float>(lastFrameIndex), static_cast<float>(lastPlayedClip->pixelSegmentation),
                              GPUSkinningBlend::CrossFadeBlendFactor(crossFadeProgress, crossFadeTime), 0));
    }
}

// Gives up this object's share of the animation, mesh and texture, which live on while others hold
// them. The players are not owned, so clearing the list only forgets them.
void GPUSkinningPlayerResources::Destroy() {
    anim.reset();
    mesh.reset();
    cullingBounds.Release();
    if (cullingGroup) cullingGroup->Dispose();
    cullingGroup.reset();
    for (GPUSkinningMaterial& m : mtrls) m.Destroy();
    mtrls.clear();
    texture.reset();
    players.clear();
}
