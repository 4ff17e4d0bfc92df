#pragma once
// Inside the window layer: the program's Windows-1252 text and Qt's strings.

#include "platform/text_codec.h"
#include "platform/windef.h"

#include <QString>

#include <string>

namespace platform {

inline QString QtText(LPCSTR ansi) { return ansi ? QString::fromStdString(Utf8FromAnsi(ansi)) : QString(); }
inline std::string AnsiText(const QString& text) { return AnsiFromUtf8(text.toStdString()); }

// Copies text into buffer as GetWindowText does: at most size - 1 characters, terminated;
// returns the number copied.
int CopyToBuffer(const std::string& text, LPSTR buffer, int size);

// The text without its mnemonic marks: "&&" stands for "&", a single "&" is dropped.
QString WithoutMnemonic(const QString& text);

}
