#pragma once
// Which of the two user volumes a sound control changes.
enum class SoundType { Sfx = 0, Music = 1 };
