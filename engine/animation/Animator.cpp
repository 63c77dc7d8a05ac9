#include "engine/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "engine/animation/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

// ---- parameters ----------------------------------------------------------------------------

void Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    AnimatorParameter p = AnimatorParameter::Make(std::move(name), type, defaultValue);
    // Before Awake only the own list is filled, since BuildParameters merges it later. Afterwards
    // the parameter is also appended to the live list, which leaves the indices stored by Bind
    // valid. A condition that found no parameter while binding stays unbound until Rebind.
    if (HasAwoken()) params_.push_back(p);
    ownParams_.push_back(std::move(p));
}

bool Animator::HasParameter(std::string_view name) const {
    return std::any_of(params_.begin(), params_.end(), [&](const AnimatorParameter& p) { return p.name == name; });
}

AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type, bool alsoTrigger) {
    // Reuses the const search. Casting the const away is valid because this overload runs only on
    // a non-const animator.
    return const_cast<AnimatorParameter*>(std::as_const(*this).Find(name, type, alsoTrigger));
}

const AnimatorParameter* Animator::Find(std::string_view name, AnimatorParameterType type,
                                        bool alsoTrigger) const {
    for (const AnimatorParameter& p : params_)
        if (p.name == name && (p.type == type || (alsoTrigger && p.type == AnimatorParameterType::TRIGGER)))
            return &p;
    // A wrong type is treated like a missing name: setters then change nothing, and getters return
    // false or 0.
    WarnOnce(name);
    return nullptr;
}

void Animator::WarnOnce(std::string_view name) const {
    // Remembers the names already reported, so a call repeated each frame does not flood the log.
    // The binding code uses the same list.
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.emplace_back(name);
    Log::Warning("Animator on '" + Owner().Name() + "': parameter '" + std::string(name) +
                 "' does not exist or has another type.");
}

// A parameter set to the value it has changes nothing the state machine could do: it only
// shows the pose as it would be, for code that may look at it next.
void Animator::SetBool(std::string_view name, bool value) {
    auto* p = Find(name, AnimatorParameterType::BOOL);
    if (!p) return;
    if (p->boolValue == value) return CatchUpPose();
    p->boolValue = value;
    Stir();
}
bool Animator::GetBool(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::BOOL);
    return p && p->boolValue;
}
void Animator::SetFloat(std::string_view name, float value) {
    auto* p = Find(name, AnimatorParameterType::FLOAT);
    if (!p) return;
    if (p->floatValue == value) return CatchUpPose();
    p->floatValue = value;
    Stir();
}
float Animator::GetFloat(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::FLOAT);
    return p ? p->floatValue : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    auto* p = Find(name, AnimatorParameterType::INT);
    if (!p) return;
    if (p->intValue == value) return CatchUpPose();
    p->intValue = value;
    Stir();
}
int Animator::GetInteger(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::INT);
    return p ? p->intValue : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::TRIGGER)) p->boolValue = true, Stir();
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Find(name, AnimatorParameterType::TRIGGER)) p->boolValue = false, Stir();
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = Find(name, AnimatorParameterType::TRIGGER);
    return p && p->boolValue;
}

void Animator::BuildParameters() {
    params_.clear();
    if (controller) params_ = controller->Parameters();
    // The controller's parameters come first and win over an own one of the same name. The test
    // sees the list as it grows, so of two own parameters with one name only the first is added.
    for (const AnimatorParameter& p : ownParams_)
        if (!HasParameter(p.name)) params_.push_back(p);
    for (AnimatorParameter& p : params_) p.Reset();
}

// ---- bones ---------------------------------------------------------------------------------

void Animator::SetBone(HumanBone bone, Transform* transform) {
    auto i = static_cast<std::size_t>(bone);
    if (i >= bones_.size()) return;
    // Tracks look up their bones while binding, so a bone set later moves nothing until Rebind.
    // Passing null clears the bone.
    bones_[i] = transform ? Ref<SceneObject>(&transform->Owner()) : Ref<SceneObject>();
}

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    auto i = static_cast<std::size_t>(bone);
    if (i >= bones_.size() || !bones_[i]) return nullptr;
    return &bones_[i]->GetTransform();
}

// ---- life ----------------------------------------------------------------------------------

void Animator::Awake() {
    // Parameters come first because Bind stores indices into them.
    BuildParameters();
    Bind();
    EnterState(controller ? controller->entryState : -1);
}

void Animator::OnEnable() { GetWorld().System<AnimatorSystem>().Register(*this); }
void Animator::OnDisable() {
    CatchUpPose();  // left as it would be
    GetWorld().System<AnimatorSystem>().Unregister(*this);
}

void Animator::Rebind() {
    RestorePose();
    poseBehind_ = false;  // at rest, as it would be too
    BuildParameters();
    Bind();
    EnterState(controller ? controller->entryState : -1);
    Stir();
}

bool Animator::Culls() const {
    // Skipping the transforms is allowed only when this animator does not move its own object and
    // nobody listens for its events.
    return cullingMode == CullingMode::CULL_UPDATE_TRANSFORMS && !movesOwnObject_ && onAnimationEvent.Empty();
}

void Animator::Stir() {
    closedState_ = -1;
    CatchUpPose();  // parameters do not move the pose: it is the one it would have been
    if (system_ && !busy_ && Culls()) system_->Stir(*this);
}

void Animator::RestorePose() {
    for (Slot& s : slots_) {
        if (!s.object) continue;
        Transform& t = s.object->GetTransform();
        t.SetLocalPosition(s.restPosition);
        t.SetLocalRotation(s.restRotation);
        t.SetLocalScale(s.restScale);
    }
}

void Animator::Bind() {
    slots_.clear();
    tracks_.clear();
    stateTrackStart_.clear();
    conditionParam_.clear();
    transitionConditionStart_.clear();
    transitionOrder_.clear();
    stateTransitionStart_.clear();
    anyStateTransitions_ = 0;
    stateSpeedParam_.clear();
    stateAwaitsExitTime_.clear();
    closedState_ = -1;
    bound_ = controller != nullptr;
    movesOwnObject_ = false;
    if (!controller) return;
    for (const AnimatorState& state : controller->States()) {
        int speedParam = -1;
        if (!state.speedParameter.empty()) {
            auto it = std::find_if(params_.begin(), params_.end(), [&](const AnimatorParameter& p) {
                return p.name == state.speedParameter && p.type == AnimatorParameterType::FLOAT;
            });
            if (it == params_.end()) WarnOnce(state.speedParameter);
            else speedParam = static_cast<int>(it - params_.begin());
        }
        stateSpeedParam_.push_back(speedParam);
        stateTrackStart_.push_back(static_cast<int>(tracks_.size()));
        for (const ClipTrack& track : state.clip.tracks) {
            Transform* t = track.bone ? GetBoneTransform(*track.bone)
                           : track.target.empty() ? &GetTransform()
                                                  : GetTransform().Find(track.target);
            if (!t) {
                Log::Warning("Animator on '" + Owner().Name() + "': clip '" + state.clip.name +
                             "' moves '" + track.target + "', which is missing.");
                continue;
            }
            auto same = [t](const Slot& s) { return s.object.Get() == &t->Owner(); };
            auto it = std::find_if(slots_.begin(), slots_.end(), same);
            if (it == slots_.end()) {
                Slot s;
                s.object = Ref<SceneObject>(&t->Owner());
                s.restPosition = t->LocalPosition();
                s.restRotation = t->LocalRotation();
                s.restScale = t->LocalScale();
                slots_.push_back(s);
                it = slots_.end() - 1;
            }
            tracks_.push_back({TrackSampler(state.clip, track), static_cast<int>(it - slots_.begin())});
            if (&t->Owner() == &Owner()) movesOwnObject_ = true;
        }
    }
    stateTrackStart_.push_back(static_cast<int>(tracks_.size()));
    for (const AnimatorTransition& tr : controller->Transitions()) {
        transitionConditionStart_.push_back(static_cast<int>(conditionParam_.size()));
        for (const AnimatorCondition& c : tr.conditions) {
            auto it = std::find_if(params_.begin(), params_.end(),
                                   [&](const AnimatorParameter& p) { return p.name == c.parameter; });
            if (it == params_.end()) WarnOnce(c.parameter);
            conditionParam_.push_back(it == params_.end() ? -1 : static_cast<int>(it - params_.begin()));
        }
    }
    const auto& transitions = controller->Transitions();
    const int stateCount = static_cast<int>(controller->States().size());
    auto takeable = [&](std::size_t i, int from) {
        return transitions[i].from == from && transitions[i].to >= 0 && transitions[i].to < stateCount;
    };
    for (std::size_t i = 0; i < transitions.size(); ++i)
        if (takeable(i, AnimatorTransition::ANY_STATE)) transitionOrder_.push_back(static_cast<int>(i));
    anyStateTransitions_ = static_cast<int>(transitionOrder_.size());
    for (int state = 0; state < stateCount; ++state) {
        stateTransitionStart_.push_back(static_cast<int>(transitionOrder_.size()));
        for (std::size_t i = 0; i < transitions.size(); ++i)
            if (takeable(i, state)) transitionOrder_.push_back(static_cast<int>(i));
    }
    stateTransitionStart_.push_back(static_cast<int>(transitionOrder_.size()));
    auto awaitsExitTime = [&](int first, int end) {
        for (int k = first; k < end; ++k)
            if (transitions[static_cast<std::size_t>(transitionOrder_[static_cast<std::size_t>(k)])].hasExitTime)
                return true;
        return false;
    };
    const bool anyAwaits = awaitsExitTime(0, anyStateTransitions_);
    for (std::size_t state = 0; state + 1 < stateTransitionStart_.size(); ++state)
        stateAwaitsExitTime_.push_back(anyAwaits ||
                                       awaitsExitTime(stateTransitionStart_[state], stateTransitionStart_[state + 1]));
}

// ---- state machine -------------------------------------------------------------------------

float Animator::StateSpeed(int state) const {
    const auto i = static_cast<std::size_t>(state);
    const int p = stateSpeedParam_[i];
    // The parameter is read on each call, so a new value changes the playback speed from the next
    // step on.
    const float byParameter = p < 0 ? 1.0f : params_[static_cast<std::size_t>(p)].floatValue;
    return controller->States()[i].speed * byParameter;
}

void Animator::EnterState(int state) {
    int count = controller ? static_cast<int>(controller->States().size()) : 0;
    current_ = (state >= 0 && state < count) ? state : (count > 0 ? 0 : -1);
    next_ = -1;
    stateTime_ = nextTime_ = fadeTime_ = fadeDuration_ = 0;
    entered_ = true;
    closedState_ = -1;
}

void Animator::Play(std::string_view stateName) {
    if (!controller) return;
    int s = controller->FindState(stateName);
    if (s < 0) return;
    CatchUpPose();  // shown as it would be until the next step
    EnterState(s);
    Stir();
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || current_ < 0) return {};
    return controller->States()[static_cast<std::size_t>(current_)].name;
}

// A transition passes when its exit time is reached and all its conditions hold; without either it
// passes at once.
bool Animator::Passes(std::size_t index) const {
    const AnimatorTransition& tr = controller->Transitions()[index];
    if (tr.hasExitTime) {
        const AnimationClip& clip = controller->States()[static_cast<std::size_t>(current_)].clip;
        // Exit time counts in plays: 0.75 of a clip of length 2 is reached at 1.5 s. The value is
        // not wrapped for loops, so it stays reached in later laps.
        if (clip.NormalizedTime(stateTime_) < tr.exitTime) return false;
    }
    auto start = static_cast<std::size_t>(transitionConditionStart_[index]);
    for (std::size_t c = 0; c < tr.conditions.size(); ++c) {
        int pi = conditionParam_[start + c];
        if (pi < 0) return false;
        const AnimatorParameter& p = params_[static_cast<std::size_t>(pi)];
        float value = p.type == AnimatorParameterType::INT ? static_cast<float>(p.intValue) : p.floatValue;
        float th = tr.conditions[c].threshold;
        bool ok = false;
        switch (tr.conditions[c].mode) {
            case AnimatorConditionMode::IF: ok = p.boolValue; break;
            case AnimatorConditionMode::IF_NOT: ok = !p.boolValue; break;
            case AnimatorConditionMode::GREATER: ok = value > th; break;
            case AnimatorConditionMode::LESS: ok = value < th; break;
            // The threshold is cut to a whole number, so 2.7 compares as 2.
            case AnimatorConditionMode::EQUALS: ok = p.intValue == static_cast<int>(th); break;
            case AnimatorConditionMode::NOT_EQUAL: ok = p.intValue != static_cast<int>(th); break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ChooseTransition() {
    if (current_ == closedState_) return;
    const auto& transitions = controller->Transitions();
    // Transitions from any state take precedence over those of the current state.
    const auto state = static_cast<std::size_t>(current_);
    const std::size_t ends[2] = {static_cast<std::size_t>(anyStateTransitions_),
                                 static_cast<std::size_t>(stateTransitionStart_[state + 1])};
    std::size_t k = 0;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) k = static_cast<std::size_t>(stateTransitionStart_[state]);
        for (; k < ends[pass]; ++k) {
            const auto i = static_cast<std::size_t>(transitionOrder_[k]);
            const AnimatorTransition& tr = transitions[i];
            if (pass == 0 && tr.to == current_ && !tr.canTransitionToSelf) continue;
            if (!Passes(i)) continue;
            closedState_ = -1;  // its triggers are spent: parameters change
            // A trigger is spent by the transition that used it.
            auto start = static_cast<std::size_t>(transitionConditionStart_[i]);
            for (std::size_t c = 0; c < tr.conditions.size(); ++c) {
                int pi = conditionParam_[start + c];
                auto& p = params_[static_cast<std::size_t>(pi)];
                if (p.type == AnimatorParameterType::TRIGGER) p.boolValue = false;
            }
            if (tr.duration <= 0) {
                current_ = tr.to;
                stateTime_ = 0;
            } else {
                next_ = tr.to;
                nextTime_ = 0;
                fadeTime_ = 0;
                fadeDuration_ = tr.duration;
            }
            return;
        }
    }
    if (!stateAwaitsExitTime_[state]) closedState_ = current_;
}

bool Animator::Step(float dt, bool pose) {
    if (!bound_ || current_ < 0) return false;
    dt *= speed;
    const int currentBefore = current_, nextBefore = next_;
    const float timeBefore = stateTime_, nextTimeBefore = nextTime_;
    const bool entered = std::exchange(entered_, false);  // placed by Play or Rebind since the last step
    stateTime_ += dt * StateSpeed(current_);
    if (next_ >= 0) {
        nextTime_ += dt * StateSpeed(next_);
        fadeTime_ += dt;
        if (fadeTime_ >= fadeDuration_) {
            current_ = next_;
            stateTime_ = nextTime_;
            next_ = -1;
        }
    }
    if (next_ < 0) ChooseTransition();
    if (pose) ApplyPose();
    else poseBehind_ = true;
    // Events from the time each playing clip had at the last step (or just before 0 for a
    // clip that has just started).
    constexpr float kJustBeforeStart = -1e-6f;
    float from = kJustBeforeStart;
    if (current_ == currentBefore && stateTime_ >= timeBefore && !entered)
        from = timeBefore;
    else if (current_ == nextBefore)
        from = nextTimeBefore;
    FireEvents(current_, from, stateTime_);
    if (next_ >= 0) FireEvents(next_, next_ == nextBefore ? nextTimeBefore : kJustBeforeStart, nextTime_);
    return entered || next_ >= 0 || current_ != currentBefore || nextBefore >= 0;
}

void Animator::FireEvents(int state, float from, float to) {
    if (onAnimationEvent.Empty()) return;
    const AnimationClip& clip = controller->States()[static_cast<std::size_t>(state)].clip;
    for (const AnimationEvent& e : clip.events) {
        int n = clip.Crossings(e.time, from, to);
        // A long frame over a short loop announces an event once, not once per lap.
        if (n > 0) World::Guard([&] { onAnimationEvent.Invoke(e.action); });
    }
}

void Animator::Accumulate(int state, float time, float weight) {
    if (weight <= 0) return;
    const auto i = static_cast<std::size_t>(state);
    const auto end = static_cast<std::size_t>(stateTrackStart_[i + 1]);
    for (auto k = static_cast<std::size_t>(stateTrackStart_[i]); k < end; ++k) {
        const BoundTrack& track = tracks_[k];
        Slot& s = slots_[static_cast<std::size_t>(track.slot)];
        if (weight >= 1) {  // the common case: one clip playing, nothing to blend
            // Adding a zero offset, turning by no rotation or scaling by one changes nothing:
            // only the part the track moves is composed.
            track.sampler.ComposeFull(time, s.position, s.rotation, s.scale);
            continue;
        }
        const PoseDelta d = track.sampler.Sample(time);
        s.position += d.offset * weight;
        s.rotation = s.rotation * math::Slerp(math::Identity(), d.rotation, weight);
        s.scale *= Vec3(1) + (d.scale - Vec3(1)) * weight;
    }
}

void Animator::CatchUpPose() {
    // Only what is drawn looks at a pose culled for being unseen: a world nobody sees skips it.
    if (poseBehind_ && CullsPose() && GetWorld().IsSeen()) ApplyPose();
}

void Animator::ApplyPose() {
    poseBehind_ = false;
    for (Slot& s : slots_) {
        s.position = s.restPosition;
        s.rotation = s.restRotation;
        s.scale = s.restScale;
    }
    float w = next_ >= 0 ? math::Clamp01(fadeTime_ / fadeDuration_) : 0.0f;
    Accumulate(current_, stateTime_, 1.0f - w);
    if (next_ >= 0) Accumulate(next_, nextTime_, w);
    for (Slot& s : slots_) {
        if (!s.object) continue;
        // Parts that the clips leave alone this frame are not touched, nor is anything below.
        s.object->GetTransform().SetLocalPose(s.position, s.rotation, s.scale);
    }
}

}  // namespace engine
