#pragma once

namespace engine {

// The world's clock. Scaled time drives gameplay and fixed steps; unscaled time is real time.
class Time {
public:
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // seconds, scaled
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    float TimeScale() const { return timeScale_; }
    float CurrentTime() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled seconds since start
    float UnscaledTime() const { return unscaledTime_; }
    float FixedTime() const { return fixedTime_; }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    int FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }  // -1: as fast as the platform goes
    int VSyncCount() const { return vSyncCount_; }             // 0: off
    bool InFixedStep() const { return inFixedStep_; }

    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0001f ? dt : 0.0001f; }
    void SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void SetVSyncCount(int n) { vSyncCount_ = n; }

private:
    friend class World;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1;
    float time_ = 0;
    float unscaledTime_ = 0;
    float fixedTime_ = 0;
    float maximumDeltaTime_ = 1.0f / 3.0f;  // a long hitch never runs more than this much game time
    int frameCount_ = 0;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    bool inFixedStep_ = false;
};

}  // namespace engine
