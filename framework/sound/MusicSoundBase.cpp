/*
 * Creates and deletes the base sound here, where ZSound is a complete type, as unique_ptr needs
 * for deletion.
 */
#include "framework/sound/MusicSoundBase.h"

#include "engine/sound/ZSound.h"

namespace Ruba {

MusicSoundBase::MusicSoundBase() : baseSound_(std::make_unique<ZSound>()) {}

MusicSoundBase::~MusicSoundBase() = default;

} // namespace Ruba
