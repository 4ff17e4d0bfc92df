#pragma once
// The user's quick phrases, the things said every day, in the user's own order. The file is a RIFF
// form "PHRS" holding an "INFO" chunk with the phrase count as decimal text and its NUL, then one
// chunk per phrase, P000 to P999, each the phrase text and its NUL.

#include "platform/windef.h"

#include <string>
#include <vector>

constexpr int PHRASE_MAX_COUNT = 1000;
// The longest phrase; its chunk holds it with its NUL.
constexpr int PHRASE_MAX_LENGTH = 255;

using PhraseList = std::vector<std::string>;

// The phrases file, "parlox.phr" in the dictionary's folder: the data folder for the default.
// path holds PATH_SIZE bytes.
void PhrasesPath(LPSTR path);

// What a fresh account starts with.
const PhraseList& FirstPhrases();

// Reads every phrase of the file, in file order, into phrases. A file that does not exist yet is a
// fresh account: phrases gets FirstPhrases, without a message. A damaged file is reported at the
// chunk concerned and leaves in phrases those read before it; the result is then 0.
short LoadPhrases(HWND owner, LPCSTR path, PhraseList* phrases);

// Writes the phrases as the file. It is written beside itself and takes the old one's place only
// when complete, so a failed save leaves the file as it was. A list the file cannot hold (too many
// phrases, one too long) is refused with its reason before anything is written.
short SavePhrases(HWND owner, LPCSTR path, const PhraseList& phrases);

// Saves over a phrases file that exists but could not be read whole, as only the user's yes
// allows: the old file is first kept whole as NAME.bak.
short SavePhrasesOverDamaged(HWND owner, LPCSTR path, const PhraseList& phrases);

// Whether a phrases file that failed to load holds something a save would lose: it exists.
BOOL PhrasesFileExists(LPCSTR path);
