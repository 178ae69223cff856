#pragma once
// OpenGL ES 3.0 declarations, in one place.

#include <GLES3/gl3.h>
