#pragma once
// Open TrueType fonts by file and pixel size, shared by every label; SDL2_ttf starts on first use.

#include <string>

typedef struct _TTF_Font TTF_Font;

namespace fp::detail {

// The default font when `file` is empty. Null (logged once per file) when it cannot be opened.
TTF_Font* font(const std::string& file, int px, bool bold);

}  // namespace fp::detail
