#include "engine/render/RenderScene.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
}  // namespace

RenderScene::RenderScene(World& world) : world_(world) {
    cameras_.reserve(8);
    renderers_.reserve(512);
    lights_.reserve(8);
    particles_.reserve(64);
}

void RenderScene::Add(Camera& c) { AddOnce(cameras_, c); }
void RenderScene::Remove(Camera& c) { std::erase(cameras_, &c); }
void RenderScene::Add(Renderer& r) { AddOnce(renderers_, r); }
void RenderScene::Remove(Renderer& r) { std::erase(renderers_, &r); }
void RenderScene::Add(Light& l) { AddOnce(lights_, l); }
void RenderScene::Remove(Light& l) { std::erase(lights_, &l); }
void RenderScene::Add(ParticleSystem& p) { AddOnce(particles_, p); }
void RenderScene::Remove(ParticleSystem& p) { std::erase(particles_, &p); }

void RenderScene::AfterLateUpdate() {
    if (!world_.IsSeen()) return;  // particles are only looked at: unseen, they wait
    const Time& time = world_.GetTime();
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        ParticleSystem* p = particles_[i];
        if (!p->IsAlive()) continue;  // most effects wait for their moment: no call for them
        p->Simulate(p->useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
    }
}

}  // namespace engine
