#pragma once
#include <memory>
#include <vector>

namespace platform::engine {

class Object;
class PlayableBehaviour;
class PlayableDirector;
class PlayableGraph;

// What one evaluation hands to a behaviour.
struct FrameData {
    double deltaTime = 0;
    float weight = 1;
};

// A handle to one node of a playable graph: its behaviour and its weighted inputs. Copies share
// the node; a default handle is null.
class Playable {
public:
    Playable() = default;

    bool IsNull() const { return !node_; }
    PlayableGraph* GetGraph() const { return node_ ? node_->graph : nullptr; }
    PlayableBehaviour* GetBehaviour() const { return node_ ? node_->behaviour.get() : nullptr; }
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(GetBehaviour());
    }
    int GetInputCount() const { return node_ ? static_cast<int>(node_->inputs.size()) : 0; }
    Playable GetInput(int index) const;
    float GetInputWeight(int index) const;
    void ConnectInput(int index, const Playable& input, float weight);
    void SetInputWeight(int index, float weight);

    friend bool operator==(const Playable& a, const Playable& b) { return a.node_ == b.node_; }

private:
    friend class PlayableGraph;
    struct Node {
        PlayableGraph* graph = nullptr;
        std::shared_ptr<PlayableBehaviour> behaviour;
        std::vector<Playable> inputs;
        std::vector<float> weights;
    };
    std::shared_ptr<Node> node_;
};

// The user code of a playable; the graph calls it as the timeline is evaluated.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;
    virtual void OnPlayableCreate(Playable&) {}
    virtual void OnBehaviourPlay(Playable&, const FrameData&) {}
    virtual void OnBehaviourPause(Playable&, const FrameData&) {}
    // playerData: the object the track's output is bound to (none when unbound).
    virtual void ProcessFrame(Playable&, const FrameData&, Object* playerData) { (void)playerData; }
};

// Owns the playables of one director's timeline; its resolver is that director.
class PlayableGraph {
public:
    explicit PlayableGraph(PlayableDirector* resolver) : resolver_(resolver) {}
    PlayableGraph(const PlayableGraph&) = delete;
    PlayableGraph& operator=(const PlayableGraph&) = delete;

    PlayableDirector* GetResolver() const { return resolver_; }
    // A node with `inputCount` empty inputs around the behaviour; OnPlayableCreate runs at once.
    Playable Create(std::shared_ptr<PlayableBehaviour> behaviour, int inputCount);

private:
    PlayableDirector* resolver_;
    std::vector<Playable> nodes_;
};

// Playables of a behaviour type, made from a copy of a template behaviour.
template <class T>
struct ScriptPlayable {
    static Playable Create(PlayableGraph& graph, const T& templ, int inputCount = 0) {
        return graph.Create(std::make_shared<T>(templ), inputCount);
    }
    static Playable Create(PlayableGraph& graph, int inputCount = 0) { return Create(graph, T{}, inputCount); }
};

}  // namespace platform::engine
