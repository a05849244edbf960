/*
 * Ties a sound effect to the life of an action: starting the action plays the file and keeps the
 * id the player returns, and stopping it passes that id back, so the cue ends its own effect.
 */
#include "bridges/sound_action.h"

#include "engine/services/audio.h"

engine::RefPtr<SoundAction> SoundAction::create(const std::string& fileName, float duration) {
    return engine::makeRefIf(new SoundAction(),
                             [&](SoundAction& cue) { return cue.init(fileName, duration); });
}

SoundAction::~SoundAction() = default;

bool SoundAction::init(const std::string& file, float duration) {
    if (!initWithDuration(duration)) return false;
    fileName = file;
    return true;
}

engine::RefPtr<engine::Action> SoundAction::clone() const {
    // Only the file and the duration carry over; the copy's soundId is 0 until it is started
    // itself.
    return create(fileName, getDuration());
}

engine::RefPtr<engine::Action> SoundAction::reverse() const {
    return clone();
}

void SoundAction::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    soundId = engine::Audio::current()->playEffect(fileName, false, 1.0f, 0.0f, 1.0f);
}

void SoundAction::stop() {
    ActionInterval::stop();
    engine::Audio::current()->stopEffect(soundId);
}

// The cue only marks its span on the timeline; the sound plays by itself.
void SoundAction::update(float) {}
