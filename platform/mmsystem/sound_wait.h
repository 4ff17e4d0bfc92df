#pragma once
// While sndPlaySound holds its caller until the sound has ended, windows must still repaint. The
// window layer installs a hook here that handles pending paint work; playback calls it about every
// 20 ms until the sound ends. Without a hook (the command-line companions) playback only waits.
// The hook may call sndPlaySound(nullptr, 0) to cut the sound short.

namespace platform {

using SoundWaitHook = void (*)();
void InstallSoundWaitHook(SoundWaitHook hook);

}
