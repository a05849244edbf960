#pragma once
// A sound cue that takes part in action timelines: it plays an effect when it
// starts on a node and stops that effect when its time is up (or when the
// sequence or group holding it moves past it or is stopped). Nothing happens
// in between.

#include <cstdint>
#include <string>

#include "engine/core/action.h"

class SoundAction : public engine::ActionInterval {
public:
    /// Null when the initialisation fails.
    static engine::RefPtr<SoundAction> create(const std::string& fileName, float duration);
    ~SoundAction() override;

    /// A new cue with the same file and duration.
    engine::RefPtr<engine::Action> clone() const override;
    /// A cue plays forwards only: the same as the copy.
    engine::RefPtr<engine::Action> reverse() const override;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

    const std::string& getFileName() const { return fileName; }
    /// The id the audio player gave the playing effect; 0 until the cue has started.
    std::uint32_t getID() const { return soundId; }
    bool init(const std::string& file, float duration);

protected:
    SoundAction() = default;

private:
    std::string fileName;
    std::uint32_t soundId = 0;
};
