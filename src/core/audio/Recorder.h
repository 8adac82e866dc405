#pragma once

#include <QString>

class MediaPlayer;

// The guarded sound operations of the program, on the one player the main
// window owns. Each shows its fixed message in an "Error" box when a step
// fails instead of letting the failure through, except where noted.

// Close, open FileName, play it whole. "Media device initializa failed!"
void PlayFile(MediaPlayer& player, const QString& FileName);
// Close, write an empty 8-bit mono 11025 Hz WAV header to FileName (which
// fixes the recording format), open it and start recording.
// "Media device initializa failed!"
void RecordToFile(MediaPlayer& player, const QString& FileName);
// Stop, close. "Error while stop player!"
void StopPlaying(MediaPlayer& player);
// Stop, save into the open file name, close. "Error while save file!"
void StopRecording(MediaPlayer& player);
// Length equals Position. Not guarded: with nothing open it throws.
bool IsPlayEnd(MediaPlayer& player);
// Creates or replaces FileName with the 44-byte header of a PCM WAV file that
// holds no samples yet. Not guarded: throws AppError when it cannot write.
void WriteWaveHeader(int Channels, int BitsPerSample, int SamplesPerSec, const QString& FileName);

// Plays a whole file when one exists at path, and does nothing otherwise. Not
// guarded: a file the device cannot open throws AppError with its text. A
// recording in progress is saved first (the player's Open does it).
void PlayMediaFile(MediaPlayer& player, const QString& path);

// Plays the sound file of a tone-marked syllable (Sound\<name>.mp3 under the
// program folder, whatever the case of its name on disk); a syllable without
// a sound file plays nothing and shows nothing.
void PlaySpell(MediaPlayer& player, const QString& Syllable);
