#pragma once
// A live Engine on the simulated clock with one running scene, for the core tests.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"

namespace engine::testing {

inline constexpr float Frame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        scene = Scene::create();
        engine.runWithScene(scene);
        engine.step(Frame);  // the scene runs from here on
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.step(Frame);
    }
    /// Steps until `done` holds; returns how many steps that took (or `limit` + 1).
    int stepsUntil(const std::function<bool()>& done, int limit = 100000) {
        for (int n = 1; n <= limit; ++n) {
            engine.step(Frame);
            if (done()) return n;
        }
        return limit + 1;
    }
    /// A plain node in the running scene, owned by the scene.
    Node* addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node.get();
    }

    Engine engine;
    RefPtr<Scene> scene;
};

}  // namespace engine::testing
