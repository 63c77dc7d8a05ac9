#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/HumanBone.h"
#include "engine/animation/TrackSampler.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class AnimatorSystem;
class SceneObject;
class Transform;

// Plays an AnimatorController on its scene object: keeps the parameter values, runs the
// state machine and poses the transforms its clips name. The animator system evaluates
// every enabled animator once a frame, after Update and before LateUpdate, so LateUpdate
// code sees (and may override) this frame's pose.
//
// Transforms that a clip moves belong to the animator while it runs: each frame they are
// set to their rest pose (captured when bound) plus the clips' deltas, so nothing drifts.
// A disabled animator leaves them where they are.
//
// Setting or reading a parameter that is not declared (or has another type) logs a
// warning once per name and is otherwise ignored.
//
// An animator that culls its updates poses its transforms only while the main camera may
// see them (within `boundsRadius` of the object, inside the view and within the system's
// culling distance; beyond the system's detail distance, every other frame). Out of view its
// state machine rests; when it is seen again, or a
// parameter or state is set, it catches up at once with the time that passed, so its clips
// stay where they would have been. Meant for motion that is only seen, never felt: it is
// ignored (the animator always animates) when a clip moves the animator's own object, or
// while anyone listens to its events.
//
// An animator that culls its pose runs its state machine every frame, as one that always
// animates does, but poses its transforms only while the main camera may see them (within
// `boundsRadius` of the object or of the line `boundsDrop` below it, inside the view): for
// things that move, like the racers. It
// is tested where it stands every frame, before LateUpdate and again once the camera has
// moved for the frame, so the picture drawn always shows it as it would be. Whenever it is
// posed it shows exactly the pose it would have had; so does it when a parameter or state
// is set from outside (code that sets one may look at the pose next) and when disabled.
// It may move its own object. While anyone listens to its events it always animates. In a
// world nobody sees (World::IsSeen) it is never posed: its state machine runs all the same.
class Animator : public Component {
public:
    enum class UpdateMode { NORMAL, UNSCALED_TIME };
    enum class CullingMode { ALWAYS_ANIMATE, CULL_UPDATE_TRANSFORMS, CULL_POSE };

    const AnimatorController* controller = nullptr;  // shared description; may be none
    float speed = 1;                                  // playback multiplier, 0 freezes
    UpdateMode updateMode = UpdateMode::NORMAL;       // scaled or real time
    CullingMode cullingMode = CullingMode::ALWAYS_ANIMATE;
    float boundsRadius = 1;  // metres around the object that its clips stay within (culling)
    // Metres straight down from the object that the bounds reach too, for what the moved parts
    // cast below them (a shadow on the ground); for animators culling their pose only.
    float boundsDrop = 0;
    // The clips' events, with their action names, as playback passes them (after the
    // frame's pose is applied). Clips fading in or out announce theirs too.
    CallbackList<const std::string&> onAnimationEvent;

    // A parameter of this animator only, besides the controller's.
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    bool HasParameter(std::string_view name) const;
    const std::vector<AnimatorParameter>& Parameters() const { return params_; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Every parameter back to its default, the state machine back to its entry state, and
    // the bound transforms back to their rest pose; bindings are made anew (bones set
    // since are picked up).
    void Rebind();

    void SetBone(HumanBone bone, Transform* transform);
    // The transform mapped to `bone`, or null when the rig lacks it (or it was destroyed).
    Transform* GetBoneTransform(HumanBone bone) const;

    // Jumps to a state at once, without a crossfade. Unknown names are ignored.
    void Play(std::string_view stateName);
    int CurrentStateIndex() const { return current_; }
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view name) const { return CurrentStateName() == name; }
    bool IsInTransition() const { return next_ >= 0; }
    int NextStateIndex() const { return next_; }
    float StateTime() const { return stateTime_; }  // seconds in the current state

    // One step of `dt` seconds (before `speed`); the animator system calls it.
    void Evaluate(float dt) { Step(dt, true); }
    // Whether the animator system may leave this animator unposed, its state machine resting,
    // while it is unseen.
    bool Culls() const;
    // Whether the animator system may leave this animator unposed while it is unseen, its
    // state machine stepped every frame all the same.
    bool CullsPose() const { return cullingMode == CullingMode::CULL_POSE && onAnimationEvent.Empty(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Slot {
        Ref<SceneObject> object;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        // The pose being built: the rest pose, then each track's delta composed on it.
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };

    AnimatorParameter* Find(std::string_view name, AnimatorParameterType type, bool alsoTrigger = false);
    const AnimatorParameter* Find(std::string_view name, AnimatorParameterType type,
                                  bool alsoTrigger = false) const;
    void WarnOnce(std::string_view name) const;
    void BuildParameters();
    void Bind();
    void RestorePose();
    void EnterState(int state);
    bool Passes(std::size_t transition) const;
    void ChooseTransition();
    float StateSpeed(int state) const;
    // Steps the state machine by `dt`, posing the transforms when `pose` is set. True when
    // the state or a crossfade changed, or one is still running.
    bool Step(float dt, bool pose);
    void Stir();  // a parameter or the state was set from outside
    void Accumulate(int state, float time, float weight);
    void ApplyPose();
    void CatchUpPose();  // poses an animator that culls its pose, if its pose is behind
    void FireEvents(int state, float from, float to);

    std::vector<AnimatorParameter> ownParams_;  // declared on this animator
    std::vector<AnimatorParameter> params_;     // the controller's, then this animator's
    mutable std::vector<std::string> warned_;
    std::array<Ref<SceneObject>, static_cast<std::size_t>(HumanBone::LAST_BONE)> bones_{};

    struct BoundTrack {
        TrackSampler sampler;
        int slot;
    };

    std::vector<Slot> slots_;
    // The tracks that found their transform, state by state; stateTrackStart_ has one entry
    // per state (its first track) and one more.
    std::vector<BoundTrack> tracks_;
    std::vector<int> stateTrackStart_;
    std::vector<int> conditionParam_;   // per transition and condition: parameter index or -1
    std::vector<int> transitionConditionStart_;
    // Transitions that can be taken, by where they start: from any state first, then each
    // state's own in state order; stateTransitionStart_ has one entry per state and one more.
    std::vector<int> transitionOrder_;
    std::vector<int> stateTransitionStart_;
    int anyStateTransitions_ = 0;
    std::vector<int> stateSpeedParam_;  // per state: index of its speed parameter, or -1
    // Per state: whether a transition it may take waits for an exit time, so that time alone
    // can make it pass.
    std::vector<char> stateAwaitsExitTime_;
    // The state whose transitions were last found closed, while no parameter has been set
    // since (they depend on nothing else then); -1 when they must be checked.
    int closedState_ = -1;

    int current_ = -1;
    int next_ = -1;
    float stateTime_ = 0;
    float nextTime_ = 0;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    bool bound_ = false;
    bool entered_ = false;
    bool movesOwnObject_ = false;  // a clip moves the animator's own transform

    // Kept by the animator system.
    AnimatorSystem* system_ = nullptr;
    double steppedAt_ = 0;        // the system's clock (scaled or real) at the last step
    unsigned steppedFrame_ = 0;   // frame of the last step, so that none steps twice a frame
    bool busy_ = false;           // unseen but stepped every frame until it settles
    bool unsettled_ = false;      // its last step changed the state or is crossfading
    bool poseBehind_ = false;     // stepped since the transforms were last posed
};

}  // namespace engine
