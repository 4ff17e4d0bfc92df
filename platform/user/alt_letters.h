#pragma once

namespace platform {

// Keeps Alt with a letter that no mnemonic takes from typing the letter into an edit.
void InstallAltLetterFilter();

}
