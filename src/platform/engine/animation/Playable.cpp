/*
 * Builds and edits the nodes of a playable graph through shared handles. A node keeps its inputs
 * and weights in two parallel lists, which must always have the same length because one index
 * check serves both.
 */
#include "platform/engine/animation/Playable.h"

namespace platform::engine {

Playable Playable::GetInput(int index) const {
    if (!node_ || index < 0 || index >= GetInputCount()) return {};
    return node_->inputs[static_cast<size_t>(index)];
}

float Playable::GetInputWeight(int index) const {
    if (!node_ || index < 0 || index >= GetInputCount()) return 0;
    return node_->weights[static_cast<size_t>(index)];
}

void Playable::ConnectInput(int index, const Playable& input, float weight) {
    if (!node_ || index < 0) return;
    // Connecting past the end grows both lists: index 3 on a node with one input gives four slots,
    // with 1 and 2 left null at weight 0.
    if (index >= GetInputCount()) {
        node_->inputs.resize(static_cast<size_t>(index) + 1);
        node_->weights.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    node_->inputs[static_cast<size_t>(index)] = input;
    node_->weights[static_cast<size_t>(index)] = weight;
}

void Playable::SetInputWeight(int index, float weight) {
    if (node_ && index >= 0 && index < GetInputCount()) node_->weights[static_cast<size_t>(index)] = weight;
}

Playable PlayableGraph::Create(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount) {
    Playable playable;
    playable.node_ = std::make_shared<Playable::Node>();
    playable.node_->graph = this;
    playable.node_->behaviour = std::move(behaviour);
    const size_t count = inputCount > 0 ? static_cast<size_t>(inputCount) : 0;
    playable.node_->inputs.resize(count);
    playable.node_->weights.resize(count, 0.0f);
    nodes_.push_back(playable);
    // Called last, so the behaviour receives a node that already has its graph and input slots and
    // is held by the graph.
    if (playable.node_->behaviour) playable.node_->behaviour->OnPlayableCreate(playable);
    return playable;
}

}  // namespace platform::engine
