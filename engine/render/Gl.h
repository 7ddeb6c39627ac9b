#pragma once
// OpenGL ES 3.0 only: the same calls run on Mesa, under the offscreen driver and on phones.
#include <GLES3/gl3.h>
