/* stb_image's code for the web build (the desktop links Debian's libstb). Only the formats the
   downloaded pictures may have. */
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
