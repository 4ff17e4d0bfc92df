#pragma once
// The texts the user has said, newest first, for saying one again without typing it again. The
// file, "parlox.said" in the dictionary's folder, holds one text a line, newest first; it is
// rewritten whole beside itself and takes the old one's place only when complete.

#include "platform/windef.h"

#include <string>
#include <vector>

constexpr int RECALL_MOST = 100;

// path holds PATH_SIZE bytes.
void RecallPath(LPSTR path);

// The texts of the file, newest first; none when it does not exist yet.
std::vector<std::string> LoadRecall(LPCSTR path);

// Puts the text first, moving it up when it was said before, and keeps the newest RECALL_MOST;
// 1 when the file holds it. A text's line breaks are kept as blanks.
short RememberText(HWND owner, LPCSTR path, LPCSTR text);
