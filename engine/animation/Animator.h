#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorParameter.h"
#include "engine/animation/HumanBone.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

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
class Animator : public Component {
public:
    enum class UpdateMode { NORMAL, UNSCALED_TIME };

    const AnimatorController* controller = nullptr;  // shared description; may be none
    float speed = 1;                                  // playback multiplier, 0 freezes
    UpdateMode updateMode = UpdateMode::NORMAL;       // scaled or real time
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
    void Evaluate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Slot {
        Ref<SceneObject> object;
        Vec3 restPosition{0};
        Quat restRotation{1, 0, 0, 0};
        Vec3 restScale{1};
        Vec3 offset{0};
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
    void Accumulate(int state, float time, float weight);
    void ApplyPose();
    void FireEvents(int state, float from, float to);

    std::vector<AnimatorParameter> ownParams_;  // declared on this animator
    std::vector<AnimatorParameter> params_;     // the controller's, then this animator's
    mutable std::vector<std::string> warned_;
    std::array<Ref<SceneObject>, static_cast<std::size_t>(HumanBone::LAST_BONE)> bones_{};

    std::vector<Slot> slots_;
    std::vector<int> trackSlot_;        // per state and track: slot index, -1 when unbound
    std::vector<int> stateTrackStart_;  // first entry of each state in trackSlot_
    std::vector<int> conditionParam_;   // per transition and condition: parameter index or -1
    std::vector<int> transitionConditionStart_;
    std::vector<int> stateSpeedParam_;  // per state: index of its speed parameter, or -1

    int current_ = -1;
    int next_ = -1;
    float stateTime_ = 0;
    float nextTime_ = 0;
    float fadeTime_ = 0;
    float fadeDuration_ = 0;
    bool bound_ = false;
    bool entered_ = false;
};

}  // namespace engine
