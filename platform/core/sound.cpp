/*
 * Playing a source passes its `sound` to whatever Sound() returns.
 */
#include "platform/sound.h"

namespace platform {

void SoundSource::Emit() { Sound().Emit(sound); }

}  // namespace platform
