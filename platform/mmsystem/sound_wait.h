#pragma once
// While sndPlaySound holds its caller until the sound has ended, it calls the hook installed here
// about every 20 ms. The window layer installs one that repaints the windows, stops the sound on
// Escape and drops other input; without one (the command-line companions) playback only waits.
// A hook may call sndPlaySound(nullptr, 0) to cut the sound short.

namespace platform {

using SoundWaitHook = void (*)();
void InstallSoundWaitHook(SoundWaitHook hook);

}
