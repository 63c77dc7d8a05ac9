#pragma once

namespace engine {

// The world's clock. Scaled time drives gameplay and fixed steps; unscaled time is real time.
class Time {
public:
    float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }  // seconds, scaled
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }  // real time: runs while paused
    // Unscaled time of play: deaf to slow motion, but 0 while the game is paused, so that the
    // timers of play that ignore the time scale stop with the game.
    float PlayDeltaTime() const { return paused_ ? 0 : unscaledDeltaTime_; }
    float FixedDeltaTime() const { return fixedDeltaTime_; }
    // 0 while the game is paused; the scale set meanwhile (by slow motion) holds after it.
    float TimeScale() const { return paused_ ? 0 : timeScale_; }
    float CurrentTime() const { return inFixedStep_ ? fixedTime_ : time_; }  // scaled seconds since start
    float UnscaledTime() const { return unscaledTime_; }
    float FixedTime() const { return fixedTime_; }
    float MaximumDeltaTime() const { return maximumDeltaTime_; }
    int FrameCount() const { return frameCount_; }
    int TargetFrameRate() const { return targetFrameRate_; }  // -1: as fast as the platform goes
    int VSyncCount() const { return vSyncCount_; }             // 0: off
    bool InFixedStep() const { return inFixedStep_; }
    // A paused game: no scaled time, no fixed steps, no unscaled timers of play; only real
    // time (the interface, sound, input) goes on.
    bool IsPaused() const { return paused_; }

    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0.0001f ? dt : 0.0001f; }
    void SetMaximumDeltaTime(float dt) { maximumDeltaTime_ = dt; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void SetVSyncCount(int n) { vSyncCount_ = n; }
    void SetPaused(bool paused) { paused_ = paused; }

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
    bool paused_ = false;
};

}  // namespace engine
