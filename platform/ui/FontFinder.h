#pragma once
// Finds installed font files through fontconfig.
#include <string>

namespace eng {

struct FontFile {
    std::string path;
    int faceIndex = 0;  // for collections (.ttc)
    bool Found() const { return !path.empty(); }
};

// The best installed file for a fontconfig pattern such as "sans-serif".
FontFile FindFont(const std::string& pattern);

// A font that really covers Chinese (pattern ":lang=zh"). fontconfig's best
// match for a bare language pattern may be a Latin font, so the candidates
// are checked for the language and for a common Chinese character.
FontFile FindChineseFont();

}  // namespace eng
